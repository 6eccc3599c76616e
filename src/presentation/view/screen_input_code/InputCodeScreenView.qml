pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// The driver's code: four boxes over one hidden field, the server's reason in red, and the
// order that will go to the driver. Draws the controller's state and forwards every edit and
// tap to it.
Rectangle {
    id: page

    required property InputCodeScreen screen

    color: "white"

    MouseArea {
        anchors.fill: parent
        onClicked: page.forceActiveFocus()
    }

    Connections {
        target: page.screen
        function onCodeReset() {
            codeInput.text = ""
            codeInput.forceActiveFocus()
        }
    }

    ScreenTitleBar {
        id: titleBar
        width: parent.width
        title: qsTrId("enter_code")
        onCloseTapped: page.screen.onCloseTap()
    }

    Column {
        anchors.top: titleBar.bottom
        anchors.topMargin: 24
        width: parent.width
        spacing: 20

        Text {
            x: 24
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("enter_code_title")
            font: Theme.semiBold(16)
            color: Theme.navy
            wrapMode: Text.Wrap
        }

        // The field the keyboard and a paste go to; the boxes only show its characters.
        Item {
            id: codeField
            objectName: "codeField"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 212
            height: 56
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTrId("enter_code")

            TextInput {
                id: codeInput
                objectName: "codeInput"
                anchors.fill: parent
                // Drawn by the boxes: its own text and cursor stay unseen.
                color: "transparent"
                selectionColor: "transparent"
                selectedTextColor: "transparent"
                cursorDelegate: Item {}
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                focus: true
                Component.onCompleted: forceActiveFocus()
                onTextEdited: {
                    const kept = page.screen.onCodeEdited(text)
                    if (kept !== text) {
                        text = kept
                        cursorPosition = kept.length
                    }
                }
            }

            Row {
                spacing: 12

                Repeater {
                    model: page.screen.codeLength

                    Rectangle {
                        id: box
                        required property int index
                        objectName: "codeBox_" + index
                        width: 44
                        height: 56
                        radius: 8
                        color: "white"
                        border.width: codeInput.activeFocus && index === Math.min(
                                          page.screen.code.length, page.screen.codeLength - 1)
                                      ? 2 : 1
                        border.color: page.screen.description.length > 0
                                      ? Theme.errorText
                                      : (codeInput.activeFocus && border.width === 2
                                         ? Theme.primary : Theme.disabled)

                        Text {
                            anchors.centerIn: parent
                            text: page.screen.code.charAt(box.index)
                            font: Theme.bold(24)
                            color: Theme.navy
                        }
                    }
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: codeInput.forceActiveFocus()
                onPressAndHold: {
                    codeInput.forceActiveFocus()
                    codeInput.paste()
                }
            }
        }

        Text {
            objectName: "codeError"
            x: 24
            width: parent.width - 48
            visible: page.screen.description.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: page.screen.description
            color: Theme.errorText
            font: Theme.medium(14)
            wrapMode: Text.Wrap
        }
    }

    // The order the driver will take.
    Rectangle {
        objectName: "orderSummary"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        x: 16
        width: parent.width - 32
        height: summary.height + 2
        radius: 12
        color: "white"
        border.width: 1
        border.color: Theme.divider

        Column {
            id: summary
            x: 1
            y: 1
            width: parent.width - 2

            Row {
                x: 16
                height: 60
                spacing: 12

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    source: page.screen.serviceIcon
                    visible: page.screen.serviceIcon.length > 0 && status !== Image.Error
                    asynchronous: true
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.screen.serviceName
                    font: Theme.bold(16)
                    color: Theme.navy
                }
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
                rows: page.screen.routeRows
            }

            // The grey footer follows the card's rounded lower corners.
            Rectangle {
                width: parent.width
                height: 48
                radius: 12
                color: Theme.gap

                Rectangle {
                    width: parent.width
                    height: parent.radius
                    color: parent.color
                }

                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        source: page.screen.paymentIcon
                        visible: page.screen.paymentIcon.length > 0 && status !== Image.Error
                        asynchronous: true
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.screen.paymentName
                        font: Theme.semiBold(14)
                        color: Theme.navy
                    }
                }

                Text {
                    objectName: "orderPrice"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.screen.priceText
                    font: Theme.bold(16)
                    color: "#FE5F00"
                }
            }
        }
    }
}
