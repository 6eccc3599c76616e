#pragma once

#include "config/language.h"
#include "domain/entities/estimated_fee/estimated_fee.h"
#include "domain/entities/order_info/order_info.h"
#include "domain/entities/special_request/special_request.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tindaro {

/// What the booking screen shows of an order: the route card, the service row with its
/// price, the tooltip, the option row, the for-other chip and the buttons. A plain value
/// made from the holder's draft, so every rule of the panel is a function of the order.
struct BookingPanel {
    static constexpr int kForOtherNameLength = 12;

    QVariantList routeRows{};
    bool showAddButton = true;
    bool showSwitchButton = false;
    bool hasService = false;
    QString serviceIcon{};
    QString serviceName{};
    QString serviceSubtitle{};
    /// The price before the discount, struck through; empty when not shown.
    QString subtotalText{};
    /// The price, or the fee error text when there is no fee.
    QString totalText{};
    bool hasFee = false;
    bool showTooltip = false;
    QString tooltipText{};
    QString tooltipLink{};
    QString promoLabel{};
    bool promoInvalid = false;
    bool hasPayment = false;
    QString paymentIcon{};
    QString paymentName{};
    bool showSpecialRequests = false;
    bool requestsApplied = false;
    bool showBrisko = true;
    bool hasForOther = false;
    QString forOtherText{};
    bool bookEnabled = false;

    /// The panel of `order`. `tooltipAllowed` is the holder's verdict on the special-request
    /// tooltip; `placing` turns the book button off while an order is being placed.
    static BookingPanel of(const OrderInfo& order, bool tooltipAllowed, bool placing,
                           Language language);

    /// The service row's subtitle: seats, then arrival time, joined by " ● " when both.
    static QString subtitleOf(std::optional<std::int64_t> seats, std::optional<double> eta);
    /// The price before the discount when it is shown struck through: only when it is above
    /// 0 and differs from the price; empty otherwise.
    static QString subtotalOf(const EstimatedFee& fee);
    /// The special-request bubble for the service's on-off requests: its text and its link.
    /// One request: its name and price ("add_now" applies it); several: "see_all".
    static std::pair<QString, QString> tooltipOf(const std::vector<SpecialRequest>& offered,
                                                 const std::optional<std::string>& currency);
    /// The chip's text for the person the ride is for: the name cut to its first 12
    /// characters (then "...").
    static QString forOtherTextOf(const QString& name);
    /// The on-off requests the order's service offers; empty without a service.
    static std::vector<SpecialRequest> offeredRequests(const OrderInfo& order);

    bool operator==(const BookingPanel&) const = default;
};

}  // namespace tindaro
