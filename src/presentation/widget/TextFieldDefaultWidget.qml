import QtQuick
import Tindaro

// A form field with a floating label and a hint; tells its text each time it loses focus.
Rectangle {
    id: field

    property string label
    property string hint
    property string initialText
    property int inputMethodHints: Qt.ImhNone
    property bool autofocus: false
    property alias text: input.text

    signal focusLost(string text)

    height: 56
    radius: 8
    color: "white"
    border.width: 1
    border.color: input.activeFocus ? Theme.primary : Theme.disabled

    Text {
        objectName: "fieldLabel"
        x: 16
        y: 8
        text: field.label
        color: Theme.textGrey
        font: Theme.medium(12)
    }

    Text {
        objectName: "fieldHint"
        x: 16
        y: 26
        visible: input.text.length === 0
        text: field.hint
        color: Theme.disabled
        font: Theme.medium(16)
    }

    TextInput {
        id: input
        objectName: "fieldInput"
        x: 16
        y: 26
        width: parent.width - 32
        text: field.initialText
        inputMethodHints: field.inputMethodHints
        clip: true
        color: Theme.navy
        font: Theme.semiBold(16)
        selectByMouse: true
        Accessible.role: Accessible.EditableText
        Accessible.name: field.label
        onActiveFocusChanged: if (!activeFocus) field.focusLost(text)
        Component.onCompleted: if (field.autofocus) forceActiveFocus()
    }
}
