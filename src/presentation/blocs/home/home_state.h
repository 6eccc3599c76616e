#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <optional>
#include <vector>

namespace tindaro {

/// The user already has a ride in progress. Compares by kind: a second one in a row is not
/// published again.
struct HasOnGoingOrderState {
    bool operator==(const HasOnGoingOrderState&) const = default;
};

/// The host handed over a prepared order request. Compares by kind.
struct HasCreateOrderRequestState {
    /// In the host's order; an empty slot where an entry was incomplete.
    std::vector<std::optional<RouteStop>> routeStops;

    bool operator==(const HasCreateOrderRequestState& /*other*/) const { return true; }
};

}  // namespace tindaro
