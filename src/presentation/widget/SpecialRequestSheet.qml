pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// The special-request sheet: it slides up from the bottom over a dimmed page; a tap on the
// dimmed part or the back gesture closes it without a result.
Item {
    id: popup

    required property SpecialRequestsWidget dialog
    required property Route route

    MouseArea {
        objectName: "sheetBarrier"
        anchors.fill: parent
        onClicked: popup.route.onBarrierTap()

        Rectangle {
            anchors.fill: parent
            color: "#80000000"
        }
    }

    Rectangle {
        id: sheet
        objectName: "specialRequestSheet"
        width: parent.width
        height: Math.min(column.implicitHeight + 32, parent.height * 0.85)
        radius: 16
        color: "white"
        y: popup.height
        Component.onCompleted: y = Qt.binding(() => popup.height - height + radius)

        Behavior on y {
            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
        }

        // Taps on the sheet are its own.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 4
                radius: 2
                color: Theme.disabled
            }

            Text {
                text: qsTrId("special_requests")
                font: Theme.bold(18)
                color: Theme.navy
            }

            ListView {
                id: list
                objectName: "specialRequestList"
                width: parent.width
                height: Math.min(contentHeight, popup.height * 0.5)
                spacing: 8
                clip: true
                boundsBehavior: Flickable.DragAndOvershootBounds
                model: popup.dialog.rows

                delegate: Rectangle {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "specialRequest_" + index
                    width: list.width
                    height: Math.max(64, texts.implicitHeight + 24)
                    radius: 8
                    color: modelData.ticked ? "#FFF1E8" : "white"
                    border.width: 1
                    border.color: modelData.ticked ? Theme.primary : Theme.divider

                    Image {
                        id: icon
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        source: row.modelData.icon
                        visible: row.modelData.icon !== ""
                    }

                    Column {
                        id: texts
                        anchors.left: parent.left
                        anchors.leftMargin: 12 + 32 + 12
                        anchors.right: toggle.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            width: parent.width
                            text: row.modelData.title
                            font: Theme.semiBold(14)
                            color: Theme.navy
                            wrapMode: Text.Wrap
                        }

                        Text {
                            width: parent.width
                            textFormat: Text.StyledText
                            text: row.modelData.description
                                  + (row.modelData.learnMore
                                     ? " <a href=\"learn-more\"><u>" + qsTrId("learn_more") + "</u></a>" : "")
                            linkColor: Theme.primary
                            font: Theme.medium(12)
                            color: Theme.textGrey
                            wrapMode: Text.Wrap
                            onLinkActivated: popup.dialog.onLearnMoreTap(row.index)
                        }
                    }

                    IconButton {
                        id: toggle
                        objectName: "specialRequestToggle"
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        iconSize: 32
                        source: row.modelData.ticked ? "image://tindaro/ic_minus.png"
                                                     : "image://tindaro/ic_add_orange.png"
                        name: row.modelData.title
                        onTapped: popup.dialog.onToggleTap(row.index)
                    }
                }
            }

            PrimaryButton {
                objectName: "applyRequestButton"
                width: parent.width
                title: qsTrId("apply_request")
                onTapped: popup.dialog.onApplyTap()
            }
        }
    }
}
