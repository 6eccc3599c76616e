import QtQuick
import Tindaro

// A bordered single-line field with a floating label. The border is orange while the field
// has focus; a clear button shows while it has focus and holds text, unless the caller
// gives its own suffix. The error text shows below when there is one.
Column {
    id: field

    property alias text: input.text
    property string label
    property int maxLength: 32767
    property string errorText
    property int inputMethodHints: Qt.ImhNone
    property var validator: null
    property Component suffixIcon: null
    readonly property bool hasFocus: input.activeFocus

    signal changed(string text)
    signal submitted(string text)

    function forceFocus() {
        input.forceActiveFocus()
    }

    spacing: 4

    Rectangle {
        objectName: "fieldBox"
        width: field.width
        height: 56
        radius: 8
        color: "white"
        border.width: 1
        border.color: input.activeFocus ? Theme.primary : Theme.disabled

        Text {
            objectName: "fieldLabel"
            x: 16
            text: field.label
            color: Theme.textGrey
            readonly property bool floating: input.activeFocus || input.text.length > 0
            y: floating ? 8 : (parent.height - height) / 2
            font: Theme.medium(floating ? 12 : 16)
        }

        TextInput {
            id: input
            objectName: "fieldInput"
            x: 16
            y: 26
            width: parent.width - 16 - 44
            maximumLength: field.maxLength
            inputMethodHints: field.inputMethodHints
            validator: field.validator
            clip: true
            color: Theme.navy
            font: Theme.semiBold(16)
            selectByMouse: true
            onTextEdited: field.changed(text)
            onAccepted: field.submitted(text)
        }

        Loader {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: field.suffixIcon
            active: field.suffixIcon !== null
        }

        Rectangle {
            objectName: "fieldClearButton"
            visible: field.suffixIcon === null && input.activeFocus && input.text.length > 0
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            color: Theme.disabled

            Text {
                anchors.centerIn: parent
                text: "\u00d7"
                color: "white"
                font: Theme.bold(14)
            }

            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: {
                    input.clear()
                    field.changed("")
                }
            }
        }
    }

    Text {
        objectName: "fieldError"
        visible: field.errorText !== ""
        width: field.width
        text: field.errorText
        color: Theme.errorText
        font: Theme.medium(12)
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
