#pragma once

#include "core/event_bus.h"

#include <memory>
#include <vector>

namespace tindaro {

/// Mixed into the state holders that use the event bus. Is given the bus when constructed
/// and remembers its own subscriptions so that closing the holder can
/// cancel them all.
class EventBusMixin {
public:
    explicit EventBusMixin(std::shared_ptr<EventBus> eventBus);
    virtual ~EventBusMixin();

    EventBusMixin(const EventBusMixin&) = delete;
    EventBusMixin& operator=(const EventBusMixin&) = delete;

    template <typename T>
    void listenEvent(std::function<void(const T&)> handler) {
        subscriptions_.push_back(eventBus_->on<T>(std::move(handler)));
    }

    void fireEvent(EventPtr event);

    /// Cancels every remembered subscription, in the order they were made.
    void cancelSubscriptions();

    const std::shared_ptr<EventBus>& eventBus() const { return eventBus_; }

private:
    std::shared_ptr<EventBus> eventBus_;
    std::vector<EventBus::SubscriptionId> subscriptions_;
};

}  // namespace tindaro
