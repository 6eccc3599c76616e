import QtQuick
import Tindaro

// The message dialog over a dimmed page. A tap on the dimmed part asks the route, which
// closes only a dismissible dialog.
Item {
    id: popup

    required property PrimaryDialog dialog
    required property Route route

    MouseArea {
        objectName: "dialogBarrier"
        anchors.fill: parent
        onClicked: popup.route.onBarrierTap()

        Rectangle {
            anchors.fill: parent
            color: "#80000000"
        }
    }

    Rectangle {
        id: card
        objectName: "dialogCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        height: column.implicitHeight + 48
        radius: 16
        color: Theme.pageBackground

        // Taps on the card are the card's own.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column
            x: 24
            y: 24
            width: card.width - 48
            spacing: 12

            Image {
                objectName: "dialogHeaderImage"
                visible: popup.dialog.headerImage !== ""
                source: popup.dialog.headerImage
                width: parent.width
                height: visible ? Math.min(240, implicitHeight * width / Math.max(1, implicitWidth)) : 0
                fillMode: Image.PreserveAspectFit
            }

            Text {
                objectName: "dialogTitle"
                visible: popup.dialog.title !== ""
                text: popup.dialog.title
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.navy
                font: Theme.bold(18)
            }

            Text {
                objectName: "dialogMessage"
                text: popup.dialog.message
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.textGrey
                font: Theme.medium(14)
            }

            Row {
                width: parent.width
                spacing: 12

                PrimaryButton {
                    objectName: "dialogNegativeButton"
                    visible: popup.dialog.hasNegative
                    width: (parent.width - parent.spacing) / 2
                    title: popup.dialog.negativeTitle
                    color: Theme.secondaryButton
                    textColor: Theme.secondaryButtonText
                    onTapped: popup.dialog.onNegativeTap()
                }

                PrimaryButton {
                    objectName: "dialogPositiveButton"
                    width: popup.dialog.hasNegative ? (parent.width - parent.spacing) / 2 : parent.width
                    title: popup.dialog.positiveTitle
                    onTapped: popup.dialog.onPositiveTap()
                }
            }
        }
    }
}
