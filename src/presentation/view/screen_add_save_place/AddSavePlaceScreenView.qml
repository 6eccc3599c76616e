import QtQuick
import Tindaro

// The new saved place's form and its save button. Draws the controller's state and forwards
// every field's text (when it loses focus) and every tap to it.
Rectangle {
    id: page

    required property AddSavePlaceScreen screen

    color: "white"

    // A tap outside a field takes the focus (and the keyboard) away.
    MouseArea {
        anchors.fill: parent
        onClicked: page.forceActiveFocus()
    }

    ScreenTitleBar {
        id: titleBar
        width: parent.width
        title: qsTrId("add_a_frequent_place")
        closeIcon: "image://tindaro/ic_back.png"
        closeName: qsTrId("a11y_back")
        onCloseTapped: page.screen.onBackTap()
    }

    Flickable {
        id: scroller
        anchors.top: titleBar.bottom
        anchors.bottom: actionBar.top
        width: parent.width
        contentHeight: form.height + 24
        clip: true

        MouseArea {
            width: scroller.width
            height: Math.max(scroller.height, scroller.contentHeight)
            onClicked: page.forceActiveFocus()
        }

        Column {
            id: form
            width: scroller.width
            topPadding: 16
            spacing: 16

            TextFieldDefaultWidget {
                objectName: "placeNameField"
                x: 16
                width: parent.width - 32
                label: qsTrId("address_name")
                hint: qsTrId("example_home_office")
                initialText: page.screen.initialName
                autofocus: true
                onFocusLost: text => page.screen.onNameEdited(text)
            }

            // The address: picked on the address search screen.
            Rectangle {
                objectName: "placeAddressRow"
                x: 16
                width: parent.width - 32
                height: Math.max(56, addressText.implicitHeight + 24)
                radius: 8
                color: "white"
                border.width: 1
                border.color: Theme.disabled
                Accessible.role: Accessible.Button
                Accessible.name: page.screen.address.length > 0 ? page.screen.address
                                                                 : qsTrId("address")
                Accessible.onPressAction: page.screen.onAddressTap()

                Text {
                    id: addressText
                    objectName: "placeAddressText"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: chevron.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.screen.address.length > 0 ? page.screen.address : qsTrId("address")
                    color: page.screen.address.length > 0 ? Theme.navy : Theme.textGrey
                    font: Theme.semiBold(16)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }

                Image {
                    id: chevron
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    source: "image://tindaro/ic_chevron_right.png"
                    width: 24
                    height: 24
                    sourceSize.width: 24
                    sourceSize.height: 24
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: page.screen.onAddressTap()
                }
            }

            TextFieldDefaultWidget {
                objectName: "addressDetailField"
                x: 16
                width: parent.width - 32
                label: qsTrId("address_details_optional")
                hint: qsTrId("example_floor_unit_number")
                onFocusLost: text => page.screen.onAddressDetailEdited(text)
            }

            Rectangle {
                width: parent.width
                height: 8
                color: Theme.gap
            }

            TextFieldDefaultWidget {
                objectName: "contactNameField"
                x: 16
                width: parent.width - 32
                label: qsTrId("contact_name_optional")
                hint: qsTrId("enter_name_of_contact_person")
                onFocusLost: text => page.screen.onContactNameEdited(text)
            }

            TextFieldDefaultWidget {
                objectName: "contactNumberField"
                x: 16
                width: parent.width - 32
                label: qsTrId("phone_number_optional")
                hint: qsTrId("enter_contact_number")
                inputMethodHints: Qt.ImhDialableCharactersOnly
                onFocusLost: text => page.screen.onContactNumberEdited(text)
            }
        }
    }

    Rectangle {
        id: actionBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 80
        color: "white"

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }

        PrimaryButton {
            objectName: "savePlaceButton"
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            title: qsTrId("save_place")
            enabled: page.screen.canSave
            onTapped: page.screen.onSaveTap()
        }
    }
}
