#pragma once

#include "platform_channel/platform_channel.h"
#include "presentation/blocs/booking/booking_state.h"

namespace tindaro {

/// What the module does once the booking holder has created an order, whoever drives the
/// holder (the booking screen, or the runner without screens): it tells the host
/// ("onCreateOrderSuccess" with the order id and the payment method used) and closes
/// itself without waiting for the host's answer. The holder has already dropped the stored
/// pending order by then.
class OrderCreatedReaction {
public:
    explicit OrderCreatedReaction(PlatformChannelPtr platformChannel);

    void operator()(const CreateOrderSuccess& created) const;

private:
    PlatformChannelPtr platformChannel_;
};

}  // namespace tindaro
