#pragma once

#include "domain/entities/pending_order/pending_order.h"
#include "domain/entities/route_stop/route_stop.h"

#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// The argument of "/booking" and "/confirm-destination": the route to book, an earlier
/// order to book again, or a stored pending order to resume.
struct BookingParams {
    std::optional<std::vector<RouteStop>> routeStops{};
    std::optional<std::string> orderId{};
    std::optional<PendingOrder> pendingOrder{};

    /// More than one stop, or an order id, or else a pending order with at least two stops.
    bool isValid() const;
};

}  // namespace tindaro
