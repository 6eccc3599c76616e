#pragma once

#include "domain/entities/geo_location/auto_complete_properties.h"
#include "domain/entities/geo_location/geometry.h"

#include <optional>
#include <string>

namespace tindaro {

/// One place result of the geo and places services.
struct Feature {
    std::optional<Geometry> geometry;
    AutoCompleteProperties properties;

    std::string detailAddress() const;
    /// The short name of the last selected entrance.
    std::optional<std::string> entranceName() const;
    std::string nameAddress() const;
    bool haveEntrance() const { return properties.haveEntrance(); }
    std::size_t entranceLength() const { return properties.entrances.size(); }
    /// More than three entrances: the address list links to all of them instead of listing.
    bool isMultiEntrance() const { return entranceLength() > 3; }
    /// A stop at this place, with the place's entrances as they are selected now.
    RouteStop mapToRouteStop() const;

    bool operator==(const Feature&) const = default;
};

}  // namespace tindaro
