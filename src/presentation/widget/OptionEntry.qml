import QtQuick
import Tindaro

// One entry of the booking panel's options row: an icon and a label in capitals, the whole
// entry one tap target. With `shown` false the entry keeps its room and draws nothing.
Item {
    id: entry

    property string icon
    property int iconSize: 20
    property string label
    property color labelColor: Theme.navy
    property bool shown: true

    signal tapped

    height: 40
    Accessible.role: Accessible.Button
    Accessible.name: entry.label
    Accessible.onPressAction: if (entry.shown) entry.tapped()

    Row {
        visible: entry.shown
        anchors.centerIn: parent
        width: Math.min(implicitWidth, entry.width - 8)
        spacing: 6

        Image {
            id: image
            visible: entry.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: entry.iconSize
            height: entry.iconSize
            source: entry.icon
            sourceSize.width: entry.iconSize
            sourceSize.height: entry.iconSize
            asynchronous: true
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, entry.width - 8 - (image.visible ? image.width + 6 : 0))
            text: entry.label
            font: Theme.semiBold(12)
            color: entry.labelColor
            elide: Text.ElideRight
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: entry.shown
        onClicked: entry.tapped()
    }
}
