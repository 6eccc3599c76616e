pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// The saved places, one row each, and the row that adds one. It does not scroll by itself:
// the screen around it does.
Column {
    id: list

    required property SavePlaceWidget widget

    Rectangle {
        visible: list.widget.rows.length > 0
        width: parent.width
        height: 1
        color: Theme.divider
    }

    Repeater {
        model: list.widget.rows

        Rectangle {
            id: placeRow
            required property int index
            required property var modelData
            objectName: "savePlace_" + index
            width: list.width
            height: 72
            color: placeArea.pressed ? Theme.pageBackground : "white"
            Accessible.role: Accessible.Button
            Accessible.name: modelData.name + ", " + modelData.address
            Accessible.onPressAction: list.widget.onPlaceTap(index)

            Image {
                id: placeIcon
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                source: "image://tindaro/ic_save_place.png"
                width: 24
                height: 24
                sourceSize.width: 24
                sourceSize.height: 24
            }

            Column {
                anchors.left: placeIcon.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Text {
                    objectName: "savePlaceName"
                    width: parent.width
                    text: placeRow.modelData.name
                    font: Theme.bold(16)
                    color: Theme.navy
                    elide: Text.ElideRight
                }

                Text {
                    objectName: "savePlaceAddress"
                    width: parent.width
                    text: placeRow.modelData.address
                    font: Theme.medium(14)
                    color: Theme.textGrey
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: 52
                anchors.right: parent.right
                height: 1
                color: Theme.divider
            }

            MouseArea {
                id: placeArea
                anchors.fill: parent
                onClicked: list.widget.onPlaceTap(placeRow.index)
            }
        }
    }

    Rectangle {
        objectName: "addNewSavePlace"
        width: list.width
        height: 72
        color: addArea.pressed ? Theme.pageBackground : "white"
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("add_new")
        Accessible.onPressAction: list.widget.onAddTap()

        Image {
            id: addIcon
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            source: "image://tindaro/ic_add_save_place.png"
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
        }

        Column {
            anchors.left: addIcon.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                width: parent.width
                text: qsTrId("add_new")
                font: Theme.bold(16)
                color: Theme.primary
                elide: Text.ElideRight
            }

            Text {
                width: parent.width
                text: qsTrId("save_your_favorite_places")
                font: Theme.medium(14)
                color: Theme.textGrey
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        MouseArea {
            id: addArea
            anchors.fill: parent
            onClicked: list.widget.onAddTap()
        }
    }
}
