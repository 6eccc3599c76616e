pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Tindaro

// The promo list: the code entry band and the cards, page after page. Draws the
// controller's state and forwards every edit and tap to it.
Rectangle {
    id: page

    required property PromoCodeListScreen screen

    color: "#F2F4F8"

    MouseArea {
        anchors.fill: parent
        onClicked: page.forceActiveFocus()
    }

    Connections {
        target: page.screen
        function onFocusDropRequested() { page.forceActiveFocus() }
    }

    ScreenTitleBar {
        id: titleBar
        width: parent.width
        title: qsTrId("my_promo")
        onCloseTapped: page.screen.onBackTap()
    }

    // The code entry.
    Rectangle {
        id: entry
        anchors.top: titleBar.bottom
        width: parent.width
        height: 72
        color: "white"

        TextInput {
            id: codeField
            objectName: "promoCodeField"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: clearButton.visible ? clearButton.left : applyButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            color: Theme.navy
            font: Theme.semiBold(18)
            selectByMouse: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTrId("enter_code_here")
            onTextEdited: {
                const shown = page.screen.onCodeEdited(text)
                if (shown !== text) {
                    const at = cursorPosition
                    text = shown
                    cursorPosition = at
                }
            }

            Text {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: codeField.text.length === 0 && codeField.preeditText.length === 0
                text: qsTrId("enter_code_here")
                color: Theme.disabled
                font: Theme.medium(18)
                elide: Text.ElideRight
            }
        }

        IconButton {
            id: clearButton
            objectName: "promoCodeClearButton"
            anchors.right: applyButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: page.screen.codeText.length > 0
            source: "image://tindaro/ic_cancel.png"
            iconSize: 24
            name: qsTrId("a11y_clear_text")
            onTapped: {
                codeField.clear()
                page.screen.onClearTap()
            }
        }

        Rectangle {
            id: applyButton
            objectName: "promoApplyButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(80, applyText.implicitWidth + 32)
            height: 40
            radius: 8
            color: page.screen.canApply ? "#FE5F00" : "#A2A9B0"
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("apply")
            Accessible.onPressAction: page.screen.onApplyTap()

            Text {
                id: applyText
                anchors.centerIn: parent
                text: qsTrId("apply")
                color: "white"
                font: Theme.bold(14)
            }

            MouseArea {
                anchors.fill: parent
                enabled: page.screen.canApply
                onClicked: page.screen.onApplyTap()
            }
        }
    }

    ListView {
        id: list
        objectName: "promoCodeList"
        anchors.top: entry.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: page.screen.codes
        reuseItems: true
        bottomMargin: 16
        // Near the end, the next page is asked for (the controller knows whether one may come).
        onContentYChanged: {
            if (contentHeight > 0 && contentY + height > contentHeight - 3 * 144)
                page.screen.onNearEnd()
        }
        // Cards that do not fill the view: its end is already in sight.
        onContentHeightChanged: {
            if (count > 0 && contentHeight > 0 && contentHeight <= height)
                page.screen.onNearEnd()
        }

        delegate: Item {
            id: card

            required property int index
            required property string code
            required property string title
            required property string endTime
            required property string remainingUse
            required property string imageUrl
            required property bool valid

            objectName: "promoCard_" + code
            width: ListView.view.width
            height: 144
            Accessible.role: Accessible.Button
            Accessible.name: title
            Accessible.onPressAction: page.screen.onCardTap(index)

            Rectangle {
                x: 16
                y: 16
                width: parent.width - 32
                height: 128
                radius: 8
                color: "white"
                opacity: card.valid ? 1.0 : 0.6

                MouseArea {
                    anchors.fill: parent
                    onClicked: page.screen.onCardTap(card.index)
                }

                Image {
                    id: placeholder
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 80
                    source: "image://tindaro/placeholder_voucher.png"
                    sourceSize.width: 56
                    sourceSize.height: 80
                    visible: picture.status !== Image.Ready || picture.opacity < 1
                }

                Image {
                    id: picture
                    anchors.fill: placeholder
                    source: card.imageUrl
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    opacity: status === Image.Ready ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }

                Column {
                    x: 104
                    y: 16
                    width: parent.width - x - 16
                    spacing: 6

                    Text {
                        width: parent.width
                        text: card.title
                        font: Theme.bold(14)
                        color: Theme.navy
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    Row {
                        spacing: 4
                        width: parent.width

                        // A small clock.
                        Rectangle {
                            width: 12
                            height: 12
                            radius: 6
                            border.width: 1.5
                            border.color: Theme.textGrey
                            color: "transparent"
                            anchors.verticalCenter: parent.verticalCenter

                            Rectangle { x: 5.25; y: 2.5; width: 1.5; height: 4; color: Theme.textGrey }
                            Rectangle { x: 5.25; y: 5.25; width: 3.5; height: 1.5; color: Theme.textGrey }
                        }

                        Text {
                            width: parent.width - 16
                            text: card.endTime
                            font: Theme.medium(12)
                            color: Theme.textGrey
                            elide: Text.ElideRight
                        }
                    }
                }

                // The remaining uses, in a tag ending in a point, and the use link.
                Row {
                    x: 104
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16

                    Rectangle {
                        height: 28
                        width: remaining.implicitWidth + 16
                        color: "#EBF1FC"

                        Text {
                            id: remaining
                            anchors.centerIn: parent
                            text: card.remainingUse
                            font: Theme.semiBold(12)
                            color: Theme.accentBlue
                        }
                    }

                    Shape {
                        width: 16
                        height: 28
                        ShapePath {
                            fillColor: "#EBF1FC"
                            strokeWidth: -1
                            startX: 0; startY: 0
                            PathLine { x: 16; y: 14 }
                            PathLine { x: 0; y: 28 }
                            PathLine { x: 0; y: 0 }
                        }
                    }
                }

                Text {
                    objectName: "useNow_" + card.code
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 20
                    text: qsTrId("use_now")
                    font: Theme.bold(14)
                    color: card.valid ? "#D44632" : "#B3B7BC"
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTrId("use_now") + " " + card.code
                    Accessible.onPressAction: page.screen.onUseNowTap(card.index)

                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        enabled: card.valid
                        onClicked: page.screen.onUseNowTap(card.index)
                    }
                }
            }

            // The ticket's notches and dashed line between picture and text.
            Shape {
                x: 104
                y: 0
                width: 40
                height: 128
                ShapePath {
                    fillColor: "#F2F4F8"
                    strokeWidth: -1
                    PathAngleArc { centerX: 0; centerY: 16; radiusX: 8; radiusY: 8; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    fillColor: "#F2F4F8"
                    strokeWidth: -1
                    PathAngleArc { centerX: 0; centerY: 144; radiusX: 8; radiusY: 8; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    strokeColor: "#F2F4F8"
                    strokeWidth: 2
                    fillColor: "transparent"
                    startX: 0; startY: 28
                    PathLine { x: 0; y: 36 }
                    PathMove { x: 0; y: 44 }
                    PathLine { x: 0; y: 52 }
                    PathMove { x: 0; y: 60 }
                    PathLine { x: 0; y: 68 }
                    PathMove { x: 0; y: 76 }
                    PathLine { x: 0; y: 84 }
                    PathMove { x: 0; y: 92 }
                    PathLine { x: 0; y: 100 }
                    PathMove { x: 0; y: 108 }
                    PathLine { x: 0; y: 116 }
                    PathMove { x: 0; y: 124 }
                    PathLine { x: 0; y: 132 }
                }
            }
        }
    }

    // Nothing arrived yet: the list's own loading indicator.
    BusyIndicator {
        objectName: "promoListLoading"
        anchors.centerIn: list
        width: 40
        height: 40
        running: !page.screen.firstPageShown
        visible: running
    }

    Column {
        objectName: "noPromoView"
        anchors.centerIn: list
        visible: page.screen.isEmpty
        spacing: 16

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "image://tindaro/ic_no_promo.png"
            width: 80
            height: 80
            sourceSize.width: 80
            sourceSize.height: 80
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("no_promo")
            font: Theme.medium(14)
            color: Theme.textGrey
        }
    }
}
