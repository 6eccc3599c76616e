#include "presentation/blocs/booking/order_created_reaction.h"

#include "core/async/start_detached.h"

#include <stdexcept>

namespace tindaro {

OrderCreatedReaction::OrderCreatedReaction(PlatformChannelPtr platformChannel)
    : platformChannel_(std::move(platformChannel)) {
    if (!platformChannel_) {
        throw std::invalid_argument("Telling the host about an order needs the host bridge");
    }
}

void OrderCreatedReaction::operator()(const CreateOrderSuccess& created) const {
    // The message is built before the call returns, so the state need not outlive it; the
    // host's answer, or its silence, changes nothing here.
    startDetached(platformChannel_->onCreateOrderSuccess(
        created.orderId, created.paymentMethod.value_or(PaymentMethod{})));
    platformChannel_->closeModule();
}

}  // namespace tindaro
