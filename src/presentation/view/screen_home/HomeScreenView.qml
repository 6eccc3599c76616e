pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// The home screen: draws the controller's lists and forwards every tap to it.
Rectangle {
    id: page

    required property HomeScreen screen

    color: Theme.pageBackground

    Flickable {
        id: scroller
        objectName: "homeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            width: scroller.width
            spacing: 16

            // Header: tag lines and the back button on the left, the picture on the right.
            Rectangle {
                width: parent.width
                height: Math.max(headerText.implicitHeight + 32, 150)
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.headerGreen }
                    GradientStop { position: 1; color: "#00D8F5E3" }
                }

                Column {
                    id: headerText
                    x: 16
                    y: 16
                    width: (parent.width - 32) * 2 / 3
                    spacing: 8

                    RoundBackButton {
                        objectName: "homeBackButton"
                        onTapped: page.screen.onBackTap()
                    }

                    Text {
                        objectName: "homeTitle"
                        width: parent.width
                        text: qsTrId("home_tag_line_1")
                        font: Theme.bold(22)
                        color: Theme.navy
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    Text {
                        width: parent.width
                        text: qsTrId("home_tag_line_2")
                        font: Theme.medium(14)
                        color: Theme.textGrey
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }

                Image {
                    source: "image://tindaro/ic_ride_header.png"
                    width: Math.min((parent.width - 32) / 3, 120)
                    height: width
                    sourceSize.width: 120
                    sourceSize.height: 120
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.bottom: parent.bottom
                }
            }

            // Where to?
            Rectangle {
                objectName: "destinationBox"
                x: 16
                width: parent.width - 32
                height: 64
                radius: 12
                color: Theme.background
                border.width: 1
                border.color: Theme.divider
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("home_destination_question")
                Accessible.onPressAction: page.screen.onDestinationBoxTap()

                Image {
                    id: destinationIcon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    source: "image://tindaro/ic_destination.png"
                    width: 24
                    height: 24
                    sourceSize.width: 24
                    sourceSize.height: 24
                }

                Text {
                    anchors.left: destinationIcon.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("home_destination_question")
                    font: Theme.semiBold(16)
                    color: Theme.navy
                    elide: Text.ElideRight
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: page.screen.onDestinationBoxTap()
                }
            }

            // The newest recent stops.
            Column {
                x: 16
                width: parent.width - 32

                Repeater {
                    model: page.screen.recentStops

                    Item {
                        id: recentRow

                        required property var modelData
                        required property int index

                        objectName: "recentStop_" + index
                        width: parent.width
                        height: 64
                        Accessible.role: Accessible.Button
                        Accessible.name: recentRow.modelData.title + ", " + recentRow.modelData.address
                        Accessible.onPressAction: page.screen.onRecentStopTap(recentRow.index)

                        Image {
                            id: recentIcon
                            anchors.verticalCenter: parent.verticalCenter
                            source: "image://tindaro/ic_recent_place.png"
                            width: 24
                            height: 24
                            sourceSize.width: 24
                            sourceSize.height: 24
                        }

                        Column {
                            anchors.left: recentIcon.right
                            anchors.leftMargin: 12
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2

                            Text {
                                objectName: "recentStopTitle_" + recentRow.index
                                width: parent.width
                                text: recentRow.modelData.title
                                font: Theme.bold(15)
                                color: Theme.textGrey
                                elide: Text.ElideRight
                            }

                            Text {
                                width: parent.width
                                text: recentRow.modelData.address
                                font: Theme.medium(13)
                                color: Theme.textGrey
                                elide: Text.ElideRight
                            }
                        }

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Theme.divider
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.screen.onRecentStopTap(recentRow.index)
                        }
                    }
                }
            }

            // Saved places: header, then one item per place and the add buttons.
            Item {
                objectName: "savedPlacesHeader"
                x: 16
                width: parent.width - 32
                height: 32
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("home_saved_place")
                Accessible.onPressAction: page.screen.onSavedPlacesHeaderTap()

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("home_saved_place")
                    font: Theme.bold(18)
                    color: Theme.navy
                }

                Image {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    source: "image://tindaro/ic_arrow_right.png"
                    width: 24
                    height: 24
                    sourceSize.width: 24
                    sourceSize.height: 24
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: page.screen.onSavedPlacesHeaderTap()
                }
            }

            ListView {
                objectName: "savedPlaceRow"
                x: 16
                width: parent.width - 16
                height: 114
                orientation: ListView.Horizontal
                spacing: 12
                clip: true
                model: page.screen.savePlaces.length + page.screen.addButtons.length

                delegate: Item {
                    id: placeItem

                    required property int index
                    readonly property bool isPlace: index < page.screen.savePlaces.length
                    readonly property var entry: isPlace ? page.screen.savePlaces[index]
                                                         : page.screen.addButtons[index - page.screen.savePlaces.length]

                    objectName: isPlace ? "savePlace_" + index
                                        : "addSavePlace_" + (index - page.screen.savePlaces.length)
                    width: 64
                    height: 114
                    Accessible.role: Accessible.Button
                    Accessible.name: !placeItem.entry ? "" : placeItem.isPlace ? placeItem.entry.name
                                                                              : placeItem.entry.title
                    Accessible.onPressAction: placeItem.isPlace
                                              ? page.screen.onSavePlaceTap(placeItem.index)
                                              : page.screen.onAddSavePlaceTap(placeItem.index - page.screen.savePlaces.length)

                    Rectangle {
                        id: badge
                        y: 16
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 40
                        height: 40
                        radius: 20
                        color: Theme.badge

                        Image {
                            objectName: "savePlaceIcon"
                            anchors.centerIn: parent
                            source: placeItem.entry ? placeItem.entry.icon : ""
                            width: 24
                            height: 24
                            sourceSize.width: 24
                            sourceSize.height: 24
                        }

                        Image {
                            visible: !placeItem.isPlace
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.rightMargin: -2
                            anchors.bottomMargin: -2
                            source: "image://tindaro/ic_plus_orange.png"
                            width: 16
                            height: 16
                            sourceSize.width: 16
                            sourceSize.height: 16
                        }
                    }

                    Text {
                        objectName: "savePlaceName"
                        anchors.top: badge.bottom
                        anchors.topMargin: 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 60
                        horizontalAlignment: Text.AlignHCenter
                        // The model's count and the two lists change together, but not in one
                        // step: a delegate may briefly look past the end of a list.
                        text: !placeItem.entry ? "" : placeItem.isPlace ? placeItem.entry.name
                                                                         : placeItem.entry.title
                        font: Theme.medium(12)
                        color: Theme.navy
                        elide: Text.ElideRight
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: placeItem.isPlace
                                   ? page.screen.onSavePlaceTap(placeItem.index)
                                   : page.screen.onAddSavePlaceTap(placeItem.index - page.screen.savePlaces.length)
                    }
                }
            }

            // The order the user composed earlier and did not place.
            Column {
                objectName: "pendingOrderSection"
                visible: page.screen.hasPendingOrder
                x: 16
                width: parent.width - 32
                spacing: 12

                Text {
                    text: qsTrId("ready_to_book")
                    font: Theme.bold(18)
                    color: Theme.navy
                }

                Item {
                    width: parent.width
                    height: card.height + 4

                    Rectangle {
                        x: 0
                        y: 3
                        width: card.width
                        height: card.height
                        radius: card.radius
                        color: "#14000000"
                    }

                    Rectangle {
                        id: card
                        objectName: "pendingOrderCard"
                        width: parent.width
                        height: cardContent.implicitHeight
                        radius: 12
                        color: "white"
                        border.width: 1
                        border.color: Theme.divider
                        clip: true
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTrId("considering") + ", " + page.screen.pendingOrderService
                                         + ", " + page.screen.pendingOrderPrice
                        Accessible.onPressAction: page.screen.onPendingOrderTap()

                        Column {
                            id: cardContent
                            width: parent.width

                            Text {
                                x: 16
                                width: parent.width - 32
                                topPadding: 12
                                bottomPadding: 12
                                text: qsTrId("considering")
                                font: Theme.semiBold(14)
                                color: Theme.navy
                                wrapMode: Text.Wrap
                            }

                            Rectangle {
                                width: parent.width
                                height: 1
                                color: Theme.divider
                            }

                            RouteStopsWidget {
                                x: 16
                                width: parent.width - 32
                                topPadding: 8
                                bottomPadding: 8
                                rows: page.screen.pendingOrderStops
                                onStopTapped: page.screen.onPendingOrderTap()
                            }

                            Rectangle {
                                width: parent.width
                                height: 44
                                color: Theme.background

                                Text {
                                    objectName: "pendingOrderService"
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width / 2 - 16
                                    text: page.screen.pendingOrderService
                                    font: Theme.medium(14)
                                    color: Theme.textGrey
                                    elide: Text.ElideRight
                                }

                                Text {
                                    objectName: "pendingOrderPrice"
                                    anchors.right: parent.right
                                    anchors.rightMargin: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: page.screen.pendingOrderPrice
                                    font: Theme.bold(16)
                                    color: Theme.primary
                                }
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            z: -1
                            onClicked: page.screen.onPendingOrderTap()
                        }
                    }
                }
            }
        }
    }
}
