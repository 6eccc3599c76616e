import QtQuick
import Tindaro

// A map screen's layout: the map with a header at its top, an action menu at its bottom and
// an overlay over it, above a panel at the bottom of the screen. The screen makes those four
// items; the layout places them. Until the widget says the map may be created, a plain surface
// stands in for it.
Item {
    id: root

    required property MapWidget widget
    property Item header
    property Item actionMenu
    property Item overlay
    property Item panel

    Item {
        id: mapArea
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: panelSlot.top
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

        ItemSlot {
            anchors.fill: parent
            fill: true
            content: root.overlay
        }

        ItemSlot {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            content: root.header
        }

        ItemSlot {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            content: root.actionMenu
        }
    }

    ItemSlot {
        id: panelSlot
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        content: root.panel
    }

    // The widget's clock (the map's delay, the first loading mark) starts once the layout
    // shows: a screen may keep it hidden until it has something to show.
    function startWhenShown() {
        if (root.visible)
            root.widget.viewBuilt()
    }

    onVisibleChanged: startWhenShown()
    Component.onCompleted: startWhenShown()
}
