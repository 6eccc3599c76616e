#include "core/event_bus_mixin.h"

namespace tindaro {

EventBusMixin::EventBusMixin(std::shared_ptr<EventBus> eventBus) : eventBus_(std::move(eventBus)) {}

EventBusMixin::~EventBusMixin() {
    cancelSubscriptions();
}

void EventBusMixin::fireEvent(EventPtr event) {
    eventBus_->fire(std::move(event));
}

void EventBusMixin::cancelSubscriptions() {
    for (const auto id : subscriptions_) {
        eventBus_->cancel(id);
    }
    subscriptions_.clear();
}

}  // namespace tindaro
