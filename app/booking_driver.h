#pragma once

#include "injector/service_registry.h"
#include "stand_in_host.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tindaro::app {

/// What the headless booking is asked to do.
struct BookingRequest {
    /// Typed as a user would type it into the pickup field; absent: the current position.
    std::optional<std::string> from;
    /// Typed into the drop-off field.
    std::string to;
    std::optional<std::string> paymentCode;
    std::optional<std::string> promoCode;
    /// Names (or ids) of yes/no special requests of the chosen service.
    std::vector<std::string> specialRequests;
    /// Stop before the book button: the priced order stays on the device as the pending
    /// order the home screen offers to resume.
    bool leaveUnplaced = false;
};

/// Books one ride with the state holders exactly as the screens drive them, printing every
/// state they publish: the home screen's loads, the route from address search, the pickup
/// check, the booking (service, payment method, fee, arrival time), the optional promo code
/// and special requests, then the order. Runs after a successful start-up, on whatever
/// environment the settings name; the host is `host`.
class BookingDriver {
public:
    /// Drives the state holders of `services`, which start-up filled.
    BookingDriver(std::shared_ptr<host::StandInHost> host, ServiceRegistry& services);

    /// The order was created and the host told (or, with `leaveUnplaced`, the draft stored).
    static constexpr int kBooked = 0;
    /// The booking could not be completed; nothing was ordered. The reason is printed.
    static constexpr int kNotBooked = 2;
    /// The create-order request may have created the order, but no answer says so and no
    /// running order was found.
    static constexpr int kOutcomeUnknown = 3;

    /// One of the exit codes above.
    QCoro::Task<int> run(BookingRequest request);

private:
    std::shared_ptr<host::StandInHost> host_;
    ServiceRegistry& services_;
};

}  // namespace tindaro::app
