pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// The route composition screen: a row per stop, the suggestion list and the map bar. Draws
// the controller's state and forwards every edit and tap to it.
Rectangle {
    id: page

    required property AddLocationScreen screen

    color: "white"

    ScreenTitleBar {
        id: titleBar
        width: parent.width
        title: page.screen.title
        onCloseTapped: page.screen.onCloseTap()
    }

    Column {
        id: stopRows
        anchors.top: titleBar.bottom
        x: 16
        width: parent.width - 32

        Repeater {
            id: rowRepeater
            model: page.screen.stopCount

            SearchAddressWidget {
                required property int index

                objectName: "stopRow_" + index
                width: stopRows.width
                entry: page.screen.stopRows[index] ?? ({})
                isSearching: page.screen.isSearching
                maxLength: page.screen.maxTextLength
                onEdited: text => page.screen.onRowChanged(index, text)
                onFocused: text => page.screen.onRowFocused(index, text)
                onCleared: page.screen.onRowCleared(index)
                onRightTapped: page.screen.onRowRightTapped(index)
                Component.onCompleted: if (page.screen.focusedRow === index) takeFocus()
            }
        }
    }

    Connections {
        target: page.screen

        function onFocusRequested(index) {
            const row = rowRepeater.itemAt(index) as SearchAddressWidget
            if (row)
                row.takeFocus()
        }
    }

    Rectangle {
        id: rowsGap
        anchors.top: stopRows.bottom
        anchors.topMargin: 8
        width: parent.width
        height: 8
        color: Theme.gap
    }

    SuggestionList {
        objectName: "suggestionList"
        anchors.top: rowsGap.bottom
        anchors.bottom: mapBar.top
        width: parent.width
        model: page.screen.suggestionModel
        onRowTapped: index => page.screen.onSuggestionTap(index)
        onArrowTapped: index => page.screen.onSuggestionArrowTap(index)
        onDragged: page.screen.onListDragged()
    }

    ChooseFromMapBar {
        id: mapBar
        objectName: "chooseFromMap"
        anchors.bottom: parent.bottom
        width: parent.width
        onTapped: page.screen.onMapPickerTap()
    }
}
