pragma ComponentBehavior: Bound
import QtQuick
import Tindaro

// The booking screen: the route card over the map, the back button and the for-other chip
// above the panel with the service, its fee, the options and the book button. Draws the
// controller's properties and forwards every tap to it; a light-grey page until the order
// is known.
Rectangle {
    id: page

    required property BookingScreen screen

    color: Theme.gap

    MapWidgetView {
        anchors.fill: parent
        visible: page.screen.ready
        widget: page.screen.mapWidget

        header: Item {
            implicitHeight: card.height + 32

            Rectangle {
                x: 16
                y: 18
                width: card.width
                height: card.height
                radius: 12
                color: "#1A000000"
            }

            Rectangle {
                id: card
                objectName: "routeCard"
                x: 16
                y: 16
                width: parent.width - 32
                height: Math.max(stops.implicitHeight + 16, 56)
                radius: 12
                color: "white"

                RouteStopsWidget {
                    id: stops
                    x: 12
                    y: 8
                    width: parent.width - 24 - 44
                    rows: page.screen.routeRows
                    separated: true
                    onStopTapped: index => page.screen.onStopTap(index)
                }

                IconButton {
                    objectName: "addStopButton"
                    visible: page.screen.showAddButton
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 40
                    source: "image://tindaro/ic_add_drop_off.png"
                    name: qsTrId("a11y_add_drop_off")
                    onTapped: page.screen.onAddTap()
                }

                IconButton {
                    objectName: "switchStopsButton"
                    visible: page.screen.showSwitchButton
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    iconSize: 40
                    source: "image://tindaro/ic_switch_drop_off.png"
                    name: qsTrId("a11y_swap_drop_offs")
                    onTapped: page.screen.onSwitchTap()
                }
            }
        }

        actionMenu: Item {
            implicitHeight: 64

            RoundBackButton {
                objectName: "bookingBackButton"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                onTapped: page.screen.onBackTap()
            }

            Rectangle {
                id: chip
                objectName: "forOtherChip"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                height: 36
                width: chipRow.implicitWidth + 24
                radius: 18
                color: "white"
                Accessible.role: Accessible.Button
                Accessible.name: page.screen.forOtherText
                Accessible.onPressAction: page.screen.onForOtherTap()

                MouseArea {
                    anchors.fill: parent
                    onClicked: page.screen.onForOtherTap()
                }

                Row {
                    id: chipRow
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6

                    Text {
                        objectName: "forOtherText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.screen.forOtherText
                        font: Theme.semiBold(14)
                        color: Theme.navy
                    }

                    Image {
                        visible: !page.screen.hasForOther
                        anchors.verticalCenter: parent.verticalCenter
                        source: "image://tindaro/ic_chevron_right.png"
                        width: 16
                        height: 16
                        sourceSize.width: 16
                        sourceSize.height: 16
                    }

                    Rectangle {
                        visible: page.screen.hasForOther
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        radius: 10
                        color: Theme.secondaryButton

                        IconButton {
                            objectName: "forOtherRemoveButton"
                            anchors.centerIn: parent
                            iconSize: 14
                            source: "image://tindaro/ic_close.png"
                            name: qsTrId("a11y_close")
                            onTapped: page.screen.onForOtherCloseTap()
                        }
                    }
                }
            }
        }

        panel: Rectangle {
            implicitHeight: panelColumn.implicitHeight + 24
            radius: 16
            color: "white"

            // Square bottom corners under the rounded top ones.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 16
                color: "white"
            }

            Column {
                id: panelColumn
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 8

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 40
                    height: 4
                    radius: 2
                    color: Theme.disabled
                }

                Text {
                    text: qsTrId("select_vehicle")
                    font: Theme.bold(16)
                    color: Theme.navy
                }

                // The chosen service and its fee.
                Item {
                    objectName: "serviceRow"
                    width: parent.width
                    height: 56

                    Image {
                        id: serviceIcon
                        visible: page.screen.hasService
                        width: 56
                        height: 56
                        source: page.screen.serviceIcon
                        asynchronous: true
                    }

                    Column {
                        visible: page.screen.hasService
                        anchors.left: serviceIcon.right
                        anchors.leftMargin: 12
                        anchors.right: prices.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            objectName: "serviceName"
                            width: parent.width
                            text: page.screen.serviceName
                            font: Theme.bold(16)
                            color: Theme.navy
                            elide: Text.ElideRight
                        }

                        Text {
                            objectName: "serviceSubtitle"
                            width: parent.width
                            text: page.screen.serviceSubtitle
                            font: Theme.medium(12)
                            color: Theme.textGrey
                            elide: Text.ElideRight
                        }
                    }

                    Column {
                        id: prices
                        visible: page.screen.hasService
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            objectName: "subtotalPrice"
                            anchors.right: parent.right
                            visible: text !== ""
                            text: page.screen.subtotalText
                            font.family: Theme.medium(12).family
                            font.pixelSize: 12
                            font.strikeout: true
                            color: Theme.textGrey
                        }

                        Text {
                            objectName: "totalPrice"
                            anchors.right: parent.right
                            text: page.screen.totalText
                            font: Theme.bold(16)
                            color: page.screen.hasFee ? Theme.navy : Theme.errorText
                        }
                    }
                }

                // The bubble that advertises the special requests.
                Item {
                    objectName: "specialRequestTooltip"
                    visible: page.screen.showTooltip
                    width: parent.width
                    height: visible ? Math.max(tooltipContent.implicitHeight + 16, 40) + 8 : 0

                    TooltipBubble {
                        width: parent.width
                        height: parent.height - 8
                    }

                    Row {
                        id: tooltipContent
                        x: 12
                        y: 8
                        width: parent.width - 24
                        spacing: 8

                        Text {
                            width: parent.width - link.width - 8
                            text: page.screen.tooltipText
                            font: Theme.medium(12)
                            color: Theme.navy
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }

                        Text {
                            id: link
                            objectName: "tooltipLink"
                            text: page.screen.tooltipLink
                            font: Theme.bold(12)
                            color: Theme.primary
                            Accessible.role: Accessible.Link
                            Accessible.name: page.screen.tooltipLink
                            Accessible.onPressAction: page.screen.onTooltipLinkTap()

                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -8
                                onClicked: page.screen.onTooltipLinkTap()
                            }
                        }
                    }
                }

                // Promo code, payment method and special requests.
                Row {
                    id: options
                    width: parent.width
                    height: 40
                    readonly property int parts: page.screen.showSpecialRequests ? 3 : 2
                    readonly property real partWidth: (width - (parts - 1)) / parts

                    OptionEntry {
                        objectName: "promoEntry"
                        width: options.partWidth
                        icon: page.screen.promoInvalid ? "image://tindaro/ic_warning.png"
                                                       : "image://tindaro/ic_voucher.png"
                        label: page.screen.promoLabel
                        labelColor: page.screen.promoInvalid ? "#F59E0B" : Theme.navy
                        onTapped: page.screen.onPromoTap()
                    }

                    Rectangle { width: 1; height: 24; anchors.verticalCenter: parent.verticalCenter; color: Theme.divider }

                    OptionEntry {
                        objectName: "paymentEntry"
                        width: options.partWidth
                        visible: true
                        shown: page.screen.hasPayment
                        icon: page.screen.paymentIcon
                        iconSize: 16
                        label: page.screen.paymentName
                        onTapped: page.screen.onPaymentTap()
                    }

                    Rectangle {
                        visible: page.screen.showSpecialRequests
                        width: 1
                        height: 24
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.divider
                    }

                    OptionEntry {
                        objectName: "specialRequestsEntry"
                        visible: page.screen.showSpecialRequests
                        width: options.partWidth
                        icon: page.screen.requestsApplied ? "image://tindaro/ic_check_circle.png" : ""
                        label: qsTrId("special_requests").toUpperCase()
                        onTapped: page.screen.onSpecialRequestsTap()
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }

                Row {
                    width: parent.width
                    spacing: 12
                    readonly property real unit: page.screen.showBrisko ? (width - spacing) / 3 : width

                    PrimaryButton {
                        objectName: "briskoButton"
                        visible: page.screen.showBrisko
                        width: parent.unit
                        title: qsTrId("brisko")
                        leftIcon: "image://tindaro/ic_brisko.png"
                        color: Theme.secondaryButton
                        textColor: Theme.secondaryButtonText
                        onTapped: page.screen.onBriskoTap()
                    }

                    PrimaryButton {
                        objectName: "bookButton"
                        width: page.screen.showBrisko ? parent.unit * 2 : parent.width
                        title: qsTrId("book_now")
                        enabled: page.screen.bookEnabled
                        onTapped: page.screen.onBookTap()
                    }
                }
            }
        }
    }
}
