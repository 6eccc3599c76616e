#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <nlohmann/json.hpp>

namespace tindaro {

/// JSON form of `RouteStop`.
class RouteStopModel : public RouteStop {
public:
    using RouteStop::RouteStop;

    /// "address", "short_address" (texts), "lat", "lng" (reals), all required; "mobile",
    /// "name", "remarks" (texts) optional. Entrances are not read.
    static RouteStopModel fromJson(const nlohmann::json& map);
    /// Copies every field but the construction time.
    static RouteStopModel fromEntity(const RouteStop& stop);

    /// The form the order services take: a selected entrance gives its position (the first
    /// selected one) and its short name in front of both address texts. Seven keys, in
    /// order, optional ones as null.
    nlohmann::ordered_json toJson() const;
};

}  // namespace tindaro
