#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <optional>
#include <string>

namespace tindaro {

/// The details of a place looked up by its id.
struct PlaceDetail {
    std::optional<std::string> formattedAddress;
    std::optional<double> lat;
    std::optional<double> lng;

    /// A stop at the place; "" texts and position 0, 0 for what is absent.
    RouteStop mapToRouteStop() const;

    bool operator==(const PlaceDetail&) const = default;
};

}  // namespace tindaro
