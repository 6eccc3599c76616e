#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <optional>
#include <vector>

namespace tindaro {

/// The argument of "/add-location": where the route composition starts from.
struct AddLocationArguments {
    /// Stops to start from, empty slots kept.
    std::optional<std::vector<std::optional<RouteStop>>> routeStops{};
    /// A stop to put at the selected row at start.
    std::optional<RouteStop> routeStop{};
    /// The row to select; none selects row 1 and makes the current location the pickup.
    std::optional<int> selectedIndex{};
    /// Return the finished route to the opener instead of going on to confirm it.
    bool needReturnResult = false;
};

}  // namespace tindaro
