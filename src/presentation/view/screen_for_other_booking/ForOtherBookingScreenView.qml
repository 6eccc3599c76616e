pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// Who will ride: the name with contact suggestions, the phone number the host checks, and
// the confirm button. Draws the controller's state and forwards every edit and tap to it.
Rectangle {
    id: page

    required property ForOtherBookingScreen screen

    color: "#F2F4F8"

    MouseArea {
        anchors.fill: parent
        onClicked: page.forceActiveFocus()
    }

    Connections {
        target: page.screen
        function onFieldsReplaced(name, phone) {
            nameInput.text = name
            phoneInput.text = phone
            nameInput.cursorPosition = name.length
        }
    }

    ScreenTitleBar {
        id: titleBar
        width: parent.width
        title: qsTrId("for_other_booking")
        closeIcon: "image://tindaro/ic_back.png"
        closeName: qsTrId("a11y_back")
        onCloseTapped: page.screen.onBackTap()
    }

    Rectangle {
        id: card
        anchors.top: titleBar.bottom
        anchors.topMargin: 12
        width: parent.width
        height: form.height + 24
        color: "white"

        Column {
            id: form
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 16

            // The name, with the contacts icon while no contact could be read.
            Rectangle {
                id: nameBox
                objectName: "nameField"
                width: parent.width
                height: 56
                radius: 8
                border.width: 1
                border.color: nameInput.activeFocus ? Theme.primary : Theme.disabled

                Text {
                    x: 16
                    y: 8
                    text: qsTrId("customer_name")
                    color: Theme.textGrey
                    font: Theme.medium(12)
                }

                TextInput {
                    id: nameInput
                    objectName: "nameInput"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: contactsIcon.visible ? contactsIcon.left : parent.right
                    anchors.rightMargin: 12
                    y: 26
                    text: page.screen.initialName
                    maximumLength: page.screen.nameMaxLength
                    clip: true
                    color: Theme.navy
                    font: Theme.semiBold(16)
                    selectByMouse: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTrId("customer_name")
                    onTextEdited: page.screen.onNameEdited(text)
                    onActiveFocusChanged: if (!activeFocus) page.screen.onNameFocusLost()
                    Keys.onUpPressed: page.screen.onHighlightMove(-1)
                    Keys.onDownPressed: page.screen.onHighlightMove(1)
                    onAccepted: page.screen.onNameSubmitted()
                }

                IconButton {
                    id: contactsIcon
                    objectName: "contactsIcon"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.screen.showContactsIcon
                    source: "image://tindaro/ic_contact.png"
                    name: qsTrId("a11y_contacts")
                    onTapped: page.screen.onContactsIconTap()
                }
            }

            Column {
                width: parent.width
                spacing: 4

                Rectangle {
                    objectName: "phoneField"
                    width: parent.width
                    height: 56
                    radius: 8
                    border.width: 1
                    border.color: page.screen.showPhoneError
                                  ? Theme.errorText
                                  : (phoneInput.activeFocus ? Theme.primary : Theme.disabled)

                    Text {
                        x: 16
                        y: 8
                        text: qsTrId("customer_mobile")
                        color: Theme.textGrey
                        font: Theme.medium(12)
                    }

                    TextInput {
                        id: phoneInput
                        objectName: "phoneInput"
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        y: 26
                        text: page.screen.initialPhone
                        inputMethodHints: Qt.ImhDialableCharactersOnly
                        clip: true
                        color: Theme.navy
                        font: Theme.semiBold(16)
                        selectByMouse: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: qsTrId("customer_mobile")
                        onTextEdited: {
                            const kept = page.screen.onPhoneEdited(text)
                            if (kept !== text) {
                                const at = Math.min(cursorPosition, kept.length)
                                text = kept
                                cursorPosition = at
                            }
                        }
                    }
                }

                Text {
                    objectName: "phoneError"
                    visible: page.screen.showPhoneError
                    text: qsTrId("invalid_phone_number")
                    color: Theme.errorText
                    font: Theme.medium(12)
                }
            }
        }
    }

    // The contacts whose name holds the typed text, in a raised card under the name.
    Rectangle {
        id: suggestionCard
        objectName: "contactSuggestions"
        x: 16
        y: card.y + form.y + nameBox.height + 4
        width: parent.width - 32
        height: Math.min(400, suggestionList.contentHeight)
        visible: nameInput.activeFocus && page.screen.suggestions.length > 0
        radius: 8
        color: "white"
        border.width: 1
        border.color: Theme.divider
        z: 2

        ListView {
            id: suggestionList
            anchors.fill: parent
            clip: true
            model: page.screen.suggestions
            boundsBehavior: Flickable.StopAtBounds

            delegate: Rectangle {
                id: suggestion
                required property int index
                required property var modelData
                objectName: "contactSuggestion_" + index
                width: suggestionList.width
                height: 64
                color: index === page.screen.highlighted || suggestionArea.pressed
                       ? Theme.gap : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: modelData.name
                Accessible.onPressAction: page.screen.onSuggestionTap(index)

                Column {
                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        text: suggestion.modelData.name
                        color: Theme.navy
                        font: Theme.semiBold(15)
                        elide: Text.ElideRight
                    }

                    Text {
                        width: parent.width
                        text: suggestion.modelData.phone
                        color: Theme.textGrey
                        font: Theme.medium(13)
                        elide: Text.ElideRight
                    }
                }

                MouseArea {
                    id: suggestionArea
                    anchors.fill: parent
                    onClicked: page.screen.onSuggestionTap(suggestion.index)
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 80
        color: "white"

        PrimaryButton {
            objectName: "confirmButton"
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            title: qsTrId("confirm")
            enabled: page.screen.canConfirm
            onTapped: page.screen.onConfirmTap()
        }
    }
}
