pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// Finding one address: the field, the suggestion list and the map bar. Draws the
// controller's state and forwards every edit and tap to it.
Rectangle {
    id: page

    required property AddSingleLocationScreen screen

    color: "white"

    // A tap outside any control takes the keyboard away.
    MouseArea {
        anchors.fill: parent
        onClicked: page.screen.onBackgroundTap()
    }

    ScreenTitleBar {
        id: titleBar
        width: parent.width
        title: qsTrId("address")
        onCloseTapped: page.screen.onCloseTap()
    }

    Item {
        id: addressRow
        anchors.top: titleBar.bottom
        x: 16
        width: parent.width - 32
        height: 64

        Image {
            id: marker
            anchors.verticalCenter: parent.verticalCenter
            source: "image://tindaro/ic_pickup.png"
            width: 16
            height: 16
            sourceSize.width: 16
            sourceSize.height: 16
        }

        TextInput {
            id: input
            objectName: "addressField"
            anchors.left: marker.right
            anchors.leftMargin: 20
            anchors.right: clearButton.visible ? clearButton.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            maximumLength: page.screen.maxTextLength
            clip: true
            color: Theme.navy
            font: Theme.bold(18)
            selectByMouse: true
            focus: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTrId("number_street_ward_district")
            onTextEdited: page.screen.onTextChanged(text)
            Component.onCompleted: forceActiveFocus()
            cursorDelegate: Rectangle {
                width: 2
                color: Theme.primary
                visible: input.activeFocus
            }

            Text {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: input.text.length === 0 && input.preeditText.length === 0
                text: qsTrId("number_street_ward_district")
                color: Theme.disabled
                font: Theme.medium(18)
                elide: Text.ElideRight
            }
        }

        // Empties the field only: the list stays as it was until the next keystroke.
        IconButton {
            id: clearButton
            objectName: "addressClearButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: input.activeFocus && input.text.length > 0
            source: "image://tindaro/ic_clear.png"
            iconSize: 21
            name: qsTrId("a11y_clear_text")
            onTapped: input.clear()
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: input.activeFocus ? Theme.primary : Theme.divider
        }
    }

    Rectangle {
        id: rowGap
        anchors.top: addressRow.bottom
        anchors.topMargin: 8
        width: parent.width
        height: 8
        color: Theme.gap
    }

    SuggestionList {
        objectName: "suggestionList"
        anchors.top: rowGap.bottom
        anchors.bottom: mapBar.top
        width: parent.width
        model: page.screen.suggestionModel
        onRowTapped: index => page.screen.onSuggestionTap(index)
        onArrowTapped: index => page.screen.onSuggestionArrowTap(index)
        onDragged: page.screen.onBackgroundTap()
    }

    ChooseFromMapBar {
        id: mapBar
        objectName: "chooseFromMap"
        anchors.bottom: parent.bottom
        width: parent.width
        onTapped: page.screen.onMapPickerTap()
    }
}
