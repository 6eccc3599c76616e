#pragma once

#include "domain/entities/order_info/order_info.h"
#include "platform_channel/platform_channel.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tindaro {

class Navigator;

/// The promo part of the booking. With a code on the order it shows that code's detail,
/// whose button takes the code off; without one it opens the list of codes offered for a
/// copy of the order, which comes back with the chosen code and its fee. The promo event is
/// sent on every opening.
class PromoFlow {
public:
    /// What the rider decided, for the booking holder.
    struct Outcome {
        /// The order's code is to go.
        bool removeCode = false;
        /// The order as priced with the chosen code.
        std::optional<OrderInfo> chosen{};
    };

    explicit PromoFlow(PlatformChannelPtr platformChannel);

    /// Whether there is something to open: a code to show, or what the list's request needs
    /// (a service and a payment method).
    static bool canOpen(const OrderInfo& order);

    /// Opens the detail or the list over `navigator` and ends when it closes.
    QCoro::Task<Outcome> open(Navigator& navigator, const OrderInfo& order) const;

private:
    PlatformChannelPtr platformChannel_;
};

}  // namespace tindaro
