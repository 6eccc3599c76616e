/*
 * Builds the booking panel's display values from an order as one plain value. of reads the route,
 * the service, the fee, the special requests, the promo code, the payment method and any booking
 * made for another person. The static helpers below turn each part into text. bookEnabled comes
 * from isValid on the order and is false while an order is being placed.
 */
#include "presentation/view/screen_booking/booking_panel.h"

#include "presentation/widget/qt_text.h"
#include "presentation/widget/route_stops_widget.h"
#include "utils/number_utils.h"

#include <QRegularExpression>
#include <limits>

namespace tindaro {

namespace {

/// A number as a person writes it: no trailing zeros ("3", "2.5").
QString plainNumber(double value) {
    // The value is printed with two decimals and then the trailing zeros are cut, along with the
    // dot if nothing follows it. For example, 2.50 becomes "2.5" and 3.00 becomes "3".
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

}  // namespace

BookingPanel BookingPanel::of(const OrderInfo& order, bool tooltipAllowed, bool placing,
                              Language language) {
    BookingPanel panel;
    panel.routeRows = RouteStopsWidget::rows(order.path);
    // A route with fewer than 3 stops shows the add button; otherwise the switch button is shown
    // instead. Exactly one of the two is always visible.
    panel.showAddButton = order.path.size() < 3;
    panel.showSwitchButton = !panel.showAddButton;

    if (const auto& service = order.service) {
        panel.hasService = true;
        panel.serviceIcon = qtText(service->iconUrl);
        panel.serviceName = qtText(service->name);
        const auto& vehicle = service->vehicleInfo;
        panel.serviceSubtitle =
            subtitleOf(vehicle ? vehicle->numberOfSeats : std::nullopt, order.eta);
    }

    if (const auto& fee = order.estimatedFee) {
        panel.hasFee = true;
        panel.subtotalText = subtotalOf(*fee);
        panel.totalText = qtText(NumberUtils::formatCurrency(fee->totalPrice, fee->currency));
    } else {
        // Without an estimated fee, the total shows an error text and the subtotal stays empty.
        panel.totalText = qtTrId("estimage_fee_error");
    }

    const auto offered = offeredRequests(order);
    panel.showSpecialRequests = !offered.empty();
    panel.requestsApplied = order.requests && !order.requests->empty();
    // The tooltip is only shown when requests are offered and none have been applied yet.
    panel.showTooltip = tooltipAllowed && !offered.empty() && !panel.requestsApplied;
    if (order.service) {
        // The tooltip text is filled in whenever there is a service, even when showTooltip is
        // false.
        std::tie(panel.tooltipText, panel.tooltipLink) =
            tooltipOf(offered, order.service->currency);
    }

    const bool hasCode = order.promoCode && !order.promoCode->empty();
    panel.promoLabel = (hasCode ? qtText(*order.promoCode) : qtTrId("add_promotion")).toUpper();
    panel.promoInvalid = order.hasInvalidPromoCode();

    if (const auto& method = order.paymentMethod) {
        panel.hasPayment = true;
        panel.paymentIcon = qtText(method->iconUrl);
        panel.paymentName = qtText(method->getDisplayName(language)).toUpper();
    }

    panel.hasForOther = order.forOtherBooking.has_value();
    // The Brisko entry and a booking for another person are never shown together.
    panel.showBrisko = !panel.hasForOther;
    panel.forOtherText = panel.hasForOther ? forOtherTextOf(qtText(order.forOtherBooking->name))
                                           : qtTrId("other_booking");
    panel.bookEnabled = order.isValid() && !placing;
    return panel;
}

QString BookingPanel::subtitleOf(std::optional<std::int64_t> seats, std::optional<double> eta) {
    // The count picks the language's plural; a count no vehicle has is no seat count at all.
    const bool seatCount = seats && *seats >= 0 && *seats <= std::numeric_limits<int>::max();
    const auto seatPart =
        seatCount ? qtTrId("number_of_seats", static_cast<int>(*seats)) : QString();
    const auto etaPart = eta ? qtTrId("eta").arg(plainNumber(*eta)) : QString();
    if (!seatPart.isEmpty() && !etaPart.isEmpty()) {
        // With both parts present, for example 4 seats and an ETA of 2.5, the text is the seat
        // part, then " ● ", then the ETA part. With only one part, that part is returned alone,
        // and with neither the text is empty.
        return seatPart + QStringLiteral(" ● ") + etaPart;
    }
    return seatPart.isEmpty() ? etaPart : seatPart;
}

QString BookingPanel::subtotalOf(const EstimatedFee& fee) {
    // The subtotal is only shown when it is positive and differs from the total, for example a
    // subtotal of 50000 against a total of 45000 after a discount.
    if (fee.subtotalPrice <= 0 || static_cast<double>(fee.subtotalPrice) == fee.totalPrice) {
        return {};
    }
    return qtText(
        NumberUtils::formatCurrency(static_cast<double>(fee.subtotalPrice), fee.currency));
}

std::pair<QString, QString> BookingPanel::tooltipOf(const std::vector<SpecialRequest>& offered,
                                                    const std::optional<std::string>& currency) {
    // With zero requests or more than one, a generic text and a "see all" link are shown.
    if (offered.size() != 1) {
        return {qtTrId("special_request_tooltip"), qtTrId("see_all")};
    }
    const auto& request = offered.front();
    // When the price or the currency is missing, the tooltip shows just the request's name.
    if (!request.price || !currency) {
        return {qtText(request.name), qtTrId("add_now")};
    }
    return {qtTrId("special_request_desc")
                .arg(qtText(request.name),
                     qtText(NumberUtils::formatCurrency(*request.price, *currency))),
            qtTrId("add_now")};
}

QString BookingPanel::forOtherTextOf(const QString& name) {
    // A name longer than kForOtherNameLength is cut to that length and "..." is added; a shorter
    // name is kept whole.
    const auto shown = name.size() > kForOtherNameLength
                           ? name.left(kForOtherNameLength) + QStringLiteral("...")
                           : name;
    return qtTrId("for_other_booking_format").arg(shown);
}

std::vector<SpecialRequest> BookingPanel::offeredRequests(const OrderInfo& order) {
    if (!order.service) {
        return {};
    }
    // A service that offers no boolean requests gives an empty list.
    return order.service->booleanRequests().value_or(std::vector<SpecialRequest>{});
}

}  // namespace tindaro
