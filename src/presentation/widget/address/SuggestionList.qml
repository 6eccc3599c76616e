pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.qmlmodels
import Tindaro

// The suggestion area of an address screen: one flat list of the controller's rows, each
// kind drawn by its own reused delegate. Reports taps by row index and the rider's drags.
ListView {
    id: list

    signal rowTapped(int index)
    signal arrowTapped(int index)
    signal dragged

    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    // Only a move the rider's finger makes: the list moving by itself drops nothing.
    onContentYChanged: if (dragging) list.dragged()

    component Divider: Rectangle {
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        height: 1
        color: Theme.divider
    }

    delegate: DelegateChooser {
        role: "kind"

        DelegateChoice {
            roleValue: "address"

            Item {
                id: addressRow

                required property int index
                required property string icon
                required property string title
                required property string subtitle
                required property string trailingImage
                required property string rowName
                required property bool tappable

                objectName: rowName
                width: ListView.view.width
                height: 60
                Accessible.role: Accessible.Button
                Accessible.name: title + (subtitle.length > 0 ? ", " + subtitle : "")
                Accessible.onPressAction: list.rowTapped(index)

                Image {
                    id: addressIcon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    source: addressRow.icon
                    width: 24
                    height: 24
                    sourceSize.width: 24
                    sourceSize.height: 24
                }

                Column {
                    anchors.left: addressIcon.right
                    anchors.leftMargin: 16
                    anchors.right: logo.visible ? logo.left : parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: addressRow.title
                        font: Theme.bold(14)
                        color: Theme.navy
                        elide: Text.ElideRight
                    }

                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: addressRow.subtitle
                        font: Theme.medium(12)
                        color: Theme.textGrey
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                Image {
                    id: logo
                    visible: addressRow.trailingImage.length > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    source: addressRow.trailingImage
                    width: 47
                    height: 16
                    sourceSize.width: 47
                    sourceSize.height: 16
                }

                Divider {
                    anchors.left: parent.left
                    anchors.leftMargin: 56
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: addressRow.tappable
                    onClicked: list.rowTapped(addressRow.index)
                }
            }
        }

        DelegateChoice {
            roleValue: "gap"

            Rectangle {
                required property int rowHeight

                width: ListView.view.width
                height: rowHeight
                color: Theme.gap
            }
        }

        DelegateChoice {
            roleValue: "header"

            Item {
                id: header

                required property int index
                required property string title
                required property string action
                required property string rowName
                required property bool tappable

                objectName: rowName
                width: ListView.view.width
                height: 44

                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 - actionText.width
                    text: header.title
                    font: Theme.bold(16)
                    color: Theme.navy
                    elide: Text.ElideRight
                }

                Text {
                    id: actionText
                    objectName: "headerAction"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    visible: header.action.length > 0
                    text: header.action
                    font: Theme.semiBold(14)
                    color: Theme.primary
                    Accessible.role: Accessible.Button
                    Accessible.name: header.action
                    Accessible.onPressAction: list.rowTapped(header.index)
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: header.tappable
                    onClicked: list.rowTapped(header.index)
                }
            }
        }

        DelegateChoice {
            roleValue: "entranceHeader"

            Item {
                id: place

                required property int index
                required property string icon
                required property string title
                required property string subtitle
                required property string rowName
                required property bool tappable
                required property bool expanded

                objectName: rowName
                width: ListView.view.width
                height: 60
                Accessible.role: Accessible.Button
                Accessible.name: title + (subtitle.length > 0 ? ", " + subtitle : "")
                Accessible.onPressAction: if (place.tappable) list.rowTapped(index)

                Image {
                    id: placeIcon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    source: place.icon
                    width: 24
                    height: 24
                    sourceSize.width: 24
                    sourceSize.height: 24
                }

                Column {
                    anchors.left: placeIcon.right
                    anchors.leftMargin: 16
                    anchors.right: arrow.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: place.title
                        font: Theme.bold(14)
                        color: Theme.navy
                        elide: Text.ElideRight
                    }

                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: place.subtitle
                        font: Theme.medium(12)
                        color: Theme.textGrey
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: place.tappable
                    onClicked: list.rowTapped(place.index)
                }

                IconButton {
                    id: arrow
                    objectName: "entranceArrow"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    source: place.expanded ? "image://tindaro/ic_dropdown_expanding.png"
                                           : "image://tindaro/ic_dropdown.png"
                    name: qsTrId("a11y_expand_place")
                    onTapped: list.arrowTapped(place.index)
                }

                Divider {
                    anchors.left: parent.left
                    anchors.leftMargin: 56
                }
            }
        }

        DelegateChoice {
            roleValue: "entrance"

            Item {
                id: entrance

                required property int index
                required property string title
                required property string rowName

                objectName: rowName
                width: ListView.view.width
                height: 44
                Accessible.role: Accessible.Button
                Accessible.name: title
                Accessible.onPressAction: list.rowTapped(index)

                Rectangle {
                    id: dot
                    x: 56
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: Theme.primary
                }

                Text {
                    anchors.left: dot.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: entrance.title
                    font: Theme.medium(14)
                    color: Theme.navy
                    elide: Text.ElideRight
                }

                Divider {
                    anchors.left: parent.left
                    anchors.leftMargin: 56
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: list.rowTapped(entrance.index)
                }
            }
        }

        DelegateChoice {
            roleValue: "entranceToggle"

            Item {
                id: toggle

                required property int index
                required property string title
                required property string rowName
                required property bool expanded

                objectName: rowName
                width: ListView.view.width
                height: 44
                Accessible.role: Accessible.Button
                Accessible.name: title
                Accessible.onPressAction: list.rowTapped(index)

                Row {
                    x: 56
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: toggle.title
                        font: Theme.semiBold(14)
                        color: Theme.accentBlue
                    }

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        source: toggle.expanded ? "image://tindaro/ic_dropdown_blue_expanding.png"
                                                : "image://tindaro/ic_dropdown_blue.png"
                        width: 24
                        height: 24
                        sourceSize.width: 24
                        sourceSize.height: 24
                    }
                }

                Divider {
                    anchors.left: parent.left
                    anchors.leftMargin: 56
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: list.rowTapped(toggle.index)
                }
            }
        }

        DelegateChoice {
            roleValue: "attribution"

            Item {
                width: ListView.view.width
                height: 44

                Image {
                    objectName: "searchByGoogleAttribution"
                    anchors.centerIn: parent
                    source: "image://tindaro/ic_search_by_google.png"
                    width: 117
                    height: 20
                    sourceSize.width: 117
                    sourceSize.height: 20
                }
            }
        }
    }
}
