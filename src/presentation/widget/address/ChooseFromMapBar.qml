import QtQuick
import Tindaro

// The bar at the bottom of the address screens that opens the map picker.
Rectangle {
    id: bar

    signal tapped

    height: 48
    color: "white"
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("choose_from_map")
    Accessible.onPressAction: bar.tapped()

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.divider
    }

    Row {
        anchors.centerIn: parent
        spacing: 8

        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "image://tindaro/ic_pick_on_map.png"
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("choose_from_map")
            font: Theme.semiBold(14)
            color: Theme.navy
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: bar.tapped()
    }
}
