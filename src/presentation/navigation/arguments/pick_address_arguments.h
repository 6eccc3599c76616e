#pragma once

#include "domain/entities/route_stop/route_stop.h"
#include "utils/map_util.h"

#include <optional>

namespace tindaro {

/// The argument of "/pick-address": which stop is being chosen and where to start.
struct PickAddressArguments {
    /// The pickup: pickup pin and button text, and the entrance wheel.
    bool isPickup = true;
    /// A position to look up at start.
    std::optional<MapPosition> latLng{};
    /// A known stop to start from, when there is no position.
    std::optional<RouteStop> routeStop{};
};

}  // namespace tindaro
