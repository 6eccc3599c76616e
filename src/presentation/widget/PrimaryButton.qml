import QtQuick
import Tindaro

// The full-width button. Disabled, it is grey whatever its colour and ignores taps.
Item {
    id: button

    property string title
    property color color: Theme.primary
    property url leftIcon
    property int padding: 12
    property color textColor: "white"

    signal tapped

    implicitWidth: parent ? parent.width : 200
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.name: button.title
    Accessible.onPressAction: if (button.enabled) button.tapped()

    Rectangle {
        objectName: "buttonBackground"
        anchors.fill: parent
        radius: 8
        color: button.enabled ? button.color : Theme.disabled
    }

    Row {
        anchors.centerIn: parent
        spacing: 8

        Image {
            visible: String(button.leftIcon) !== ""
            source: button.leftIcon
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
            anchors.verticalCenter: parent.verticalCenter
        }

        Text {
            text: button.title
            color: button.textColor
            font: Theme.bold(16)
            // A long caption in a narrow button gets smaller before it is cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            elide: Text.ElideRight
            width: Math.min(implicitWidth, button.width - 2 * button.padding)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
