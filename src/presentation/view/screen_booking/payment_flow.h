#pragma once

#include "domain/entities/order_info/order_info.h"
#include "platform_channel/platform_channel.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace tindaro {

/// The payment part of the booking: the picker belongs to the host. It is asked with what it
/// shows (the chosen service and method, the rider's balance, whether the account is a
/// child's); its answer, a method code, goes to the booking holder. The payment event is
/// sent whatever the host answers.
class PaymentFlow {
public:
    /// What the host's picker is asked with.
    struct Question {
        std::string serviceId;
        std::optional<std::string> methodId;
        /// The fee's balance in its currency; empty without a fee, a balance or a currency,
        /// or when it cannot be formatted.
        std::string balance;
        std::optional<bool> childAccount;

        bool operator==(const Question&) const = default;
    };

    explicit PaymentFlow(PlatformChannelPtr platformChannel);

    static Question questionFor(const OrderInfo& order);

    /// Asks the host's picker for `order`; gives the chosen method's code, or nothing when
    /// the rider chose none.
    QCoro::Task<std::optional<std::string>> ask(const OrderInfo& order) const;

private:
    PlatformChannelPtr platformChannel_;
};

}  // namespace tindaro
