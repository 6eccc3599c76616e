import QtQuick
import Tindaro

// A 44-high white title bar: the close button on the left and the title in the middle.
Rectangle {
    id: bar

    property string title

    signal closeTapped

    height: 44
    color: "white"

    IconButton {
        objectName: "closeButton"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/tindaro/image/ic_close.png"
        name: qsTrId("a11y_close")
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
