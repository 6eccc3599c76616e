import QtQuick
import Tindaro

// Who the code belongs to: the driver's picture, rating, name and plate, and the two
// answers. A tap on the dimmed page does nothing, and the sheet cannot be dragged away.
Item {
    id: popup

    required property DriverConfirmSheet dialog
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
        objectName: "driverConfirmSheet"
        width: parent.width
        height: column.implicitHeight + 24 + radius
        radius: 16
        color: "white"
        y: popup.height
        Component.onCompleted: y = Qt.binding(() => popup.height - height + radius)

        Behavior on y {
            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
        }

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column
            width: parent.width
            spacing: 12

            Item {
                width: parent.width
                height: 56

                Text {
                    anchors.centerIn: parent
                    text: qsTrId("confirm_driver")
                    font: Theme.bold(18)
                    color: Theme.navy
                }

                IconButton {
                    objectName: "driverSheetClose"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    source: "image://tindaro/ic_close.png"
                    name: qsTrId("a11y_close")
                    onTapped: popup.dialog.onDismissTap()
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.divider
            }

            Text {
                x: 16
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("driver_connected")
                font: Theme.bold(16)
                color: Theme.navy
                wrapMode: Text.Wrap
            }

            Text {
                x: 16
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("please_check_and_confirm")
                font: Theme.medium(14)
                color: Theme.textGrey
                wrapMode: Text.Wrap
            }

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 60
                height: 68

                CircleAvatarWidget {
                    objectName: "driverAvatar"
                    radius: 30
                    imageUrl: popup.dialog.avatarUrl
                }

                // The rating badge at the picture's lower left.
                Rectangle {
                    objectName: "driverRating"
                    x: -12
                    y: 44
                    width: badge.width + 12
                    height: 22
                    radius: 11
                    color: "white"
                    border.width: 1
                    border.color: Theme.divider

                    Row {
                        id: badge
                        anchors.centerIn: parent
                        spacing: 2

                        Text {
                            objectName: "driverRatingText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: popup.dialog.rating
                            font: Theme.bold(12)
                            color: Theme.navy
                        }

                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            source: "image://tindaro/ic_star.png"
                            width: 12
                            height: 12
                            sourceSize.width: 12
                            sourceSize.height: 12
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 2

                Text {
                    objectName: "driverName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: popup.dialog.name
                    font: Theme.bold(16)
                    color: Theme.navy
                }

                Text {
                    objectName: "driverPlate"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: popup.dialog.plateNumber
                    font: Theme.medium(14)
                    color: Theme.textGrey
                }
            }

            PrimaryButton {
                objectName: "thisIsMyDriver"
                x: 16
                width: parent.width - 32
                title: qsTrId("this_is_my_driver")
                onTapped: popup.dialog.onConfirmTap()
            }

            PrimaryButton {
                objectName: "notMyDriver"
                x: 16
                width: parent.width - 32
                title: qsTrId("not_my_driver")
                color: Theme.secondaryButton
                textColor: Theme.secondaryButtonText
                onTapped: popup.dialog.onDismissTap()
            }
        }
    }
}
