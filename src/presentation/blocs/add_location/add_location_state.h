#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <optional>
#include <vector>

namespace tindaro {

/// The recent stops read from the device; none after a failed read.
struct GetLocalRouteStopsSuccess {
    std::optional<std::vector<RouteStop>> routeStops;
    bool operator==(const GetLocalRouteStopsSuccess&) const = default;
};

/// Ride services are offered at the candidate pickup.
struct PickupLocationIsSupport {
    RouteStop routeStop;
    bool operator==(const PickupLocationIsSupport&) const = default;
};

/// No ride service is offered at the pickup. Compares by kind.
struct PickupLocationNotSupport {
    bool operator==(const PickupLocationNotSupport&) const = default;
};

}  // namespace tindaro
