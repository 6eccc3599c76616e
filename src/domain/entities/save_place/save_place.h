#pragma once

#include "domain/entities/geo_location/geometry.h"
#include "domain/entities/route_stop/route_stop.h"

#include <optional>
#include <string>

namespace tindaro {

/// One of the user's saved places.
struct SavePlace {
    std::string address;
    Geometry location;
    std::string name;

    /// A stop at the place, titled with the place's name.
    RouteStop mapToRouteStop() const;

    bool operator==(const SavePlace&) const = default;
};

}  // namespace tindaro
