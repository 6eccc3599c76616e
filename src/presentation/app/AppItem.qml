import QtQuick
import Tindaro

// Everything the module draws: the routes' views in their layer, the toasts above them. It
// fills the module's own window, or an item of the host's window.
Item {
    id: root

    required property AppShell shell
    required property ToastOverlay toasts

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    Item {
        id: routeLayer
        objectName: "routeLayer"
        anchors.fill: parent
    }

    ToastWidget {
        anchors.fill: parent
        z: 1
        overlay: root.toasts
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        onActivated: root.shell.back()
    }
}
