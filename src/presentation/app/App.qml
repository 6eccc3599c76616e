import QtQuick
import QtQuick.Window
import Tindaro

// The module's single window: the routes' views in their layer, the toasts above them.
Window {
    id: window

    required property AppShell shell
    required property ToastOverlay toasts

    width: 390
    height: 844
    title: Theme.title
    color: Theme.pageBackground

    Item {
        id: routeLayer
        objectName: "routeLayer"
        anchors.fill: parent
    }

    ToastWidget {
        anchors.fill: parent
        z: 1
        overlay: window.toasts
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        onActivated: window.shell.back()
    }

    Binding {
        target: window.toasts
        property: "keyboardVisible"
        value: Qt.inputMethod.visible
    }
}
