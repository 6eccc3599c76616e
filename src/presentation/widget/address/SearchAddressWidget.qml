pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.lottieqt
import Tindaro

// One editable stop row: marker, field, clear button, loading animation, right button and
// underline. `entry` is the controller's description of the row; the row reports edits,
// focus, clearing and its right button, and shows the stop's text whenever it is neither
// being typed in nor part of a running search.
Item {
    id: row

    property var entry: ({})
    property bool isSearching: false
    property int maxLength: 200
    readonly property bool hasFocus: input.activeFocus
    readonly property string fieldText: input.text

    signal edited(string text)
    signal focused(string text)
    signal cleared
    signal rightTapped

    function takeFocus() {
        input.forceActiveFocus()
    }

    function syncText() {
        const stopText = row.entry.text ?? ""
        if (!input.activeFocus && !row.isSearching && input.text !== stopText)
            input.text = stopText
    }

    readonly property color accent: row.entry.isPickup ? Theme.accentBlue : Theme.primary

    height: 64
    onEntryChanged: syncText()
    onIsSearchingChanged: syncText()
    Component.onCompleted: input.text = row.entry.text ?? ""

    Image {
        id: marker
        anchors.verticalCenter: parent.verticalCenter
        source: row.entry.leftImage ?? ""
        width: 16
        height: 16
        sourceSize.width: 16
        sourceSize.height: 16
    }

    TextInput {
        id: input
        objectName: "stopField"
        anchors.left: marker.right
        anchors.leftMargin: 20
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        maximumLength: row.maxLength
        clip: true
        color: Theme.navy
        selectionColor: row.accent
        font: Theme.bold(18)
        selectByMouse: true
        Accessible.role: Accessible.EditableText
        Accessible.name: row.entry.hint ?? ""
        onTextEdited: row.edited(text)
        onActiveFocusChanged: {
            if (activeFocus)
                row.focused(text)
            else
                row.syncText()
        }
        cursorDelegate: Rectangle {
            width: 2
            color: row.accent
            visible: input.activeFocus
        }

        Text {
            objectName: "stopHint"
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0 && input.preeditText.length === 0
            text: row.entry.hint ?? ""
            color: Theme.disabled
            font: Theme.medium(18)
            elide: Text.ElideRight
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        IconButton {
            objectName: "stopClearButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: input.activeFocus && input.text.length > 0
            source: "image://tindaro/ic_clear.png"
            iconSize: 21
            name: qsTrId("a11y_clear_text")
            onTapped: {
                input.clear()
                row.cleared()
            }
        }

        LottieAnimation {
            objectName: "stopLoading"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.entry.showLoading ?? false
            width: 21
            height: 21
            source: "qrc:/tindaro/lottie/loading_gray.json"
            loops: LottieAnimation.Infinite
            autoPlay: visible
            Accessible.role: Accessible.Animation
            Accessible.name: qsTrId("a11y_searching")
        }

        IconButton {
            objectName: "stopRightButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.entry.showRight ?? false
            source: row.entry.rightImage ?? ""
            iconSize: row.entry.rightSize ?? 40
            name: row.entry.rightName ?? ""
            onTapped: row.rightTapped()
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: input.left
        anchors.right: parent.right
        height: 1
        color: input.activeFocus ? row.accent : Theme.divider
    }
}
