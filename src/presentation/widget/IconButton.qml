import QtQuick
import Tindaro

// An image that is a button: a larger touch area than the picture, and a spoken name.
Item {
    id: button

    property string source
    property int iconSize: 24
    property string name

    signal tapped

    width: iconSize
    height: iconSize
    Accessible.role: Accessible.Button
    Accessible.name: button.name
    Accessible.onPressAction: button.tapped()

    Image {
        anchors.fill: parent
        source: button.source
        sourceSize.width: button.iconSize
        sourceSize.height: button.iconSize
    }

    MouseArea {
        anchors.fill: parent
        anchors.margins: Math.min(0, (button.iconSize - 44) / 2)
        onClicked: button.tapped()
    }
}
