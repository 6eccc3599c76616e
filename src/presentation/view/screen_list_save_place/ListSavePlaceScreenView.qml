import QtQuick
import Tindaro

// The saved places: the list with its add row, or the invitation to save a first place.
// Draws the controller's state and forwards taps to it.
Rectangle {
    id: page

    required property ListSavePlaceScreen screen

    color: "#F2F4F8"

    MouseArea {
        anchors.fill: parent
        onClicked: page.forceActiveFocus()
    }

    ScreenTitleBar {
        id: titleBar
        width: parent.width
        title: qsTrId("saved_places")
        closeIcon: "image://tindaro/ic_back.png"
        closeName: qsTrId("a11y_back")
        onCloseTapped: page.screen.onBackTap()
    }

    Flickable {
        id: scroller
        objectName: "savePlaceScroller"
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: places.height
        clip: true
        visible: !page.screen.loading && !page.screen.empty

        SavePlaceWidgetView {
            id: places
            objectName: "savePlaceList"
            width: scroller.width
            widget: page.screen.placeList
        }
    }

    Column {
        objectName: "emptySavePlaces"
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 12
        visible: !page.screen.loading && page.screen.empty

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "image://tindaro/ic_empty_save_place.png"
            width: 160
            height: 120
            sourceSize.width: 160
            sourceSize.height: 120
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("got_a_favorite_place")
            font: Theme.bold(18)
            color: Theme.navy
            wrapMode: Text.Wrap
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("content_favorite_place_empty")
            font: Theme.medium(14)
            color: Theme.textGrey
            wrapMode: Text.Wrap
        }

        Item {
            width: 1
            height: 8
        }

        PrimaryButton {
            objectName: "addAPlaceButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 240)
            title: qsTrId("add_a_place")
            leftIcon: "image://tindaro/ic_plus_white.png"
            onTapped: page.screen.onAddTap()
        }
    }
}
