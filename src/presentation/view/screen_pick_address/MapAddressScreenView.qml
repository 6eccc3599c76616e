pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tindaro

// The map address screens: the map under a fixed pin, the panel with the address under it,
// the entrance wheel, the note and the confirm button. Draws the controller's properties and
// forwards every tap and edit to it.
Rectangle {
    id: page

    required property MapAddressScreen screen

    color: Theme.background

    MapWidgetView {
        anchors.fill: parent
        widget: page.screen.mapWidget

        header: Item {
            implicitHeight: 72

            RoundBackButton {
                objectName: "mapBackButton"
                x: 16
                y: 16
                onTapped: page.screen.onBackTap()
            }

            BusyIndicator {
                objectName: "mapLoading"
                anchors.right: parent.right
                anchors.rightMargin: 16
                y: 16
                width: 40
                height: 40
                running: page.screen.loading
                visible: page.screen.loading
            }
        }

        actionMenu: Item {
            implicitHeight: 72

            Rectangle {
                objectName: "myLocationButton"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                width: 40
                height: 40
                radius: 20
                color: "white"
                border.width: 1
                border.color: Theme.divider
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("a11y_my_location")
                Accessible.onPressAction: page.screen.onMyLocationTap()

                Image {
                    anchors.centerIn: parent
                    source: "image://tindaro/ic_my_location.png"
                    width: 20
                    height: 20
                    sourceSize.width: 20
                    sourceSize.height: 20
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: page.screen.onMyLocationTap()
                }
            }
        }

        // The pin's tip marks the centre of the map.
        overlay: Item {
            Image {
                objectName: "mapPin"
                source: page.screen.pinIcon
                width: 40
                height: 40
                sourceSize.width: 40
                sourceSize.height: 40
                x: (parent.width - width) / 2
                y: parent.height / 2 - height
            }
        }

        panel: Rectangle {
            color: Theme.background
            implicitHeight: panelColumn.implicitHeight + 32

            Column {
                id: panelColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8

                Text {
                    objectName: "mapTitle"
                    width: parent.width
                    text: page.screen.title
                    font: Theme.bold(page.screen.titleSize)
                    color: Theme.navy
                    wrapMode: Text.Wrap
                }

                Item {
                    width: parent.width
                    height: Math.max(targetName.implicitHeight, changeButton.visible ? 32 : 0)

                    Text {
                        id: targetName
                        objectName: "targetName"
                        anchors.left: parent.left
                        anchors.right: changeButton.visible ? changeButton.left : parent.right
                        anchors.rightMargin: changeButton.visible ? 8 : 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.screen.targetName
                        font: Theme.bold(16)
                        color: Theme.navy
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    Text {
                        id: changeButton
                        objectName: "changeButton"
                        visible: page.screen.showChangeButton
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("change")
                        font: Theme.semiBold(14)
                        color: page.screen.changeEnabled ? Theme.primary : Theme.disabled
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTrId("change")
                        Accessible.onPressAction: page.screen.onChangeTapped()

                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -8
                            enabled: page.screen.changeEnabled
                            onClicked: page.screen.onChangeTapped()
                        }
                    }
                }

                Text {
                    objectName: "targetAddress"
                    width: parent.width
                    text: page.screen.targetAddress
                    font: Theme.medium(14)
                    color: Theme.textGrey
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }

                // The entrances: the chosen one dark on a light band, the others grey.
                Item {
                    width: parent.width
                    height: 124
                    visible: page.screen.showEntranceWheel

                    Rectangle {
                        width: parent.width
                        height: 44
                        anchors.verticalCenter: parent.verticalCenter
                        radius: 8
                        color: "#F2F4F5"
                    }

                    Tumbler {
                        id: wheel
                        objectName: "entranceWheel"
                        anchors.fill: parent
                        visibleItemCount: 3
                        wrap: false
                        model: page.screen.entrances
                        currentIndex: page.screen.entranceIndex
                        Accessible.name: qsTrId("a11y_entrance_wheel")
                        onCurrentIndexChanged: {
                            if (currentIndex >= 0 && currentIndex !== page.screen.entranceIndex)
                                page.screen.onEntranceWheelMoved(currentIndex)
                        }

                        delegate: Text {
                            id: entry
                            required property string modelData
                            required property int index
                            text: modelData
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: index === wheel.currentIndex ? Theme.semiBold(14)
                                                               : Theme.medium(12)
                            color: index === wheel.currentIndex ? Theme.navy : Theme.textGrey
                            elide: Text.ElideRight
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.divider
                    visible: page.screen.showNote
                }

                Row {
                    width: parent.width
                    height: 44
                    spacing: 8
                    visible: page.screen.showNote

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "image://tindaro/ic_note.png"
                        width: 24
                        height: 24
                        sourceSize.width: 24
                        sourceSize.height: 24
                    }

                    TextField {
                        objectName: "noteField"
                        width: parent.width - 32
                        anchors.verticalCenter: parent.verticalCenter
                        placeholderText: qsTrId("add_stop_note")
                        maximumLength: 100
                        font: Theme.medium(14)
                        color: Theme.navy
                        background: null
                        text: page.screen.note
                        Accessible.name: qsTrId("add_stop_note")
                        onTextEdited: page.screen.note = text
                    }
                }

                PrimaryButton {
                    objectName: "confirmButton"
                    width: parent.width
                    title: page.screen.confirmTitle
                    enabled: page.screen.confirmEnabled
                    onTapped: page.screen.onConfirmTapped()
                }
            }
        }
    }
}
