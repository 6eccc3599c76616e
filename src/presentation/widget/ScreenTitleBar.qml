import QtQuick
import Tindaro

// A 44-high white title bar: the close (or back) button on the left and the title in the
// middle.
Rectangle {
    id: bar

    property string title
    property string closeIcon: "image://tindaro/ic_close.png"
    property string closeName: qsTrId("a11y_close")

    signal closeTapped

    height: 44
    color: "white"

    IconButton {
        objectName: "closeButton"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        source: bar.closeIcon
        name: bar.closeName
        onTapped: bar.closeTapped()
    }

    Text {
        objectName: "screenTitle"
        anchors.centerIn: parent
        width: parent.width - 2 * 56
        horizontalAlignment: Text.AlignHCenter
        text: bar.title
        font: Theme.bold(16)
        color: Theme.navy
        elide: Text.ElideRight
    }
}
