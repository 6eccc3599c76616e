import QtQuick
import Tindaro

// The toast layer: draws the overlay's current toast and lets every tap through.
Item {
    id: layer

    required property ToastOverlay overlay

    Rectangle {
        id: shadow
        x: box.x
        y: box.y + 2
        width: box.width
        height: box.height
        radius: box.radius
        color: "#22000000"
        opacity: box.opacity
        visible: box.visible
    }

    Rectangle {
        id: box
        objectName: "toast"
        visible: opacity > 0
        opacity: layer.overlay.showing ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: layer.overlay.fadeMs
            }
        }
        color: layer.overlay.background
        radius: 8
        width: Math.min(content.implicitWidth + 32, layer.width - 48)
        height: content.implicitHeight + 24
        anchors.horizontalCenter: parent.horizontalCenter
        y: layer.overlay.position === ToastOverlay.Top ? 56
         : layer.overlay.position === ToastOverlay.Center ? (layer.height - height) / 2
         : layer.height - height - 72

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8

            Image {
                objectName: "toastIcon"
                visible: layer.overlay.icon !== ""
                source: layer.overlay.icon
                width: 24
                height: 24
                sourceSize.width: 24
                sourceSize.height: 24
                anchors.verticalCenter: parent.verticalCenter
            }

            Text {
                objectName: "toastText"
                text: layer.overlay.text
                color: Theme.toastText
                font: Theme.medium(14)
                wrapMode: Text.Wrap
                width: Math.min(implicitWidth, layer.width - 80 - (layer.overlay.icon !== "" ? 32 : 0))
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
