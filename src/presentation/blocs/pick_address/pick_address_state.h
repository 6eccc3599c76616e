#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <optional>
#include <vector>

namespace tindaro {

/// The places found around the map pin and the one the pin designates.
struct PickAddressState {
    std::vector<RouteStop> nearbyStops;
    /// None when no candidate lies close enough to the pin.
    std::optional<RouteStop> targetStop;

    bool operator==(const PickAddressState&) const = default;
};

}  // namespace tindaro
