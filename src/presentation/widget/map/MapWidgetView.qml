import QtQuick
import Tindaro

// A map screen's layout: the map with a header at its top, an action menu at its bottom and
// an overlay over it, above a panel at the bottom of the screen. Until the widget says the
// map may be created, a plain surface stands in for it.
Item {
    id: root

    required property MapWidget widget
    property Component header
    property Component actionMenu
    property Component overlay
    property Component panel

    Item {
        id: mapArea
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: panelLoader.top
        clip: true

        Rectangle {
            anchors.fill: parent
            color: "#EEEEEE"
            visible: mapLoader.status !== Loader.Ready
        }

        Loader {
            id: mapLoader
            anchors.fill: parent
            active: root.widget.mapReady
            sourceComponent: Component {
                MapView {
                    objectName: "mapView"
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTrId("a11y_map")
                    Component.onCompleted: root.widget.attach(this)
                }
            }
        }

        Text {
            objectName: "mapAttribution"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 4
            visible: mapLoader.status === Loader.Ready && text !== ""
            text: root.widget.attribution
            font: Theme.medium(10)
            color: "#99000000"
        }

        Loader {
            anchors.fill: parent
            sourceComponent: root.overlay
        }

        Loader {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            sourceComponent: root.header
        }

        Loader {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            sourceComponent: root.actionMenu
        }
    }

    Loader {
        id: panelLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: root.panel
    }

    Component.onCompleted: root.widget.viewBuilt()
}
