import QtQuick
import QtQuick.Controls
import Tindaro

// One promotion: banner, title, end time and terms above, the use button below. Draws the
// controller's state and forwards taps to it.
Rectangle {
    id: page

    required property PromoCodeDetailScreen screen

    color: "white"

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.bottom: actionBar.top
        width: parent.width
        contentHeight: content.height
        clip: true

        Column {
            id: content
            width: scroller.width

            Item {
                width: parent.width
                height: width * 160 / 360

                Image {
                    id: placeholderBanner
                    anchors.fill: parent
                    source: "image://tindaro/banner_promotion.png"
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectCrop
                }

                Image {
                    anchors.fill: parent
                    source: page.screen.loaded ? page.screen.bannerUrl : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    opacity: status === Image.Ready ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }

                // The round close button.
                Rectangle {
                    objectName: "promoDetailClose"
                    x: 16
                    y: 16
                    width: 36
                    height: 36
                    radius: 18
                    color: "white"
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTrId("a11y_close")
                    Accessible.onPressAction: page.screen.onCloseTap()

                    Image {
                        anchors.centerIn: parent
                        source: "image://tindaro/ic_close.png"
                        width: 24
                        height: 24
                        sourceSize.width: 24
                        sourceSize.height: 24
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.screen.onCloseTap()
                    }
                }
            }

            Column {
                x: 16
                width: parent.width - 32
                topPadding: 16
                spacing: 8
                visible: page.screen.loaded

                Text {
                    objectName: "promoDetailTitle"
                    width: parent.width
                    text: page.screen.title
                    font: Theme.bold(18)
                    color: Theme.navy
                    wrapMode: Text.Wrap
                }

                Text {
                    width: parent.width
                    text: page.screen.endTime
                    font: Theme.medium(13)
                    color: Theme.textGrey
                }

                Text {
                    objectName: "promoTerms"
                    width: parent.width
                    text: page.screen.terms
                    visible: text.length > 0
                    textFormat: page.screen.termsAreHtml ? Text.RichText : Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.medium(14)
                    color: Theme.navy
                    onLinkActivated: link => page.screen.onLinkTap(link)

                    HoverHandler {
                        enabled: parent.hoveredLink.length > 0
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }

    BusyIndicator {
        objectName: "promoDetailLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: scroller.width * 160 / 360 + 48
        width: 40
        height: 40
        running: !page.screen.loaded
        visible: running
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
            objectName: "promoUseButton"
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            title: page.screen.buttonLabel
            color: "#FE5F00"
            enabled: page.screen.buttonEnabled
            onTapped: page.screen.onUseTap()
        }
    }
}
