import QtQuick
import Tindaro

// A white circle with the back arrow.
Item {
    id: button

    signal tapped

    width: 40
    height: 40
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("a11y_back")
    Accessible.onPressAction: button.tapped()

    Rectangle {
        x: 0
        y: 2
        width: 40
        height: 40
        radius: 20
        color: "#1F000000"
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: "white"

        Image {
            anchors.centerIn: parent
            source: "image://tindaro/ic_back.png"
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
