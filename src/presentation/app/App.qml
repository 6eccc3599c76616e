import QtQuick
import QtQuick.Window
import Tindaro

// The module's own window, when the host gives it none to draw in.
Window {
    id: window

    required property AppShell shell
    required property ToastOverlay toasts

    width: 390
    height: 844
    title: Theme.title
    color: Theme.pageBackground

    AppItem {
        anchors.fill: parent
        shell: window.shell
        toasts: window.toasts
    }
}
