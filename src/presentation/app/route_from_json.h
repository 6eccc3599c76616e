#pragma once

#include "presentation/navigation/route_settings.h"

#include <nlohmann/json.hpp>
#include <string>

namespace tindaro {

/// A route a host or the runner opens by name with its argument as JSON, checked against the
/// route table: the argument record the route takes, built from JSON, and the table building
/// a route for the pair.
/// - "/" and the booking link ("/booking?order_id=..."), "/add-single-location" and
///   "/save-place-list": no argument (null);
/// - "/pick-address": {"pickup": true|false, "lat": real, "lng": real};
/// - "/confirm-destination" and "/booking": {"stops": [{"address", "short_address", "lat",
///   "lng"}, ...]}, at least two stops, the pickup first;
/// - "/add-location": {} or {"stops": [stop or null, ...], "selected": N};
/// - "/for-other-booking": null or {"name": "...", "phone": "..."};
/// - "/add-save-place": null or {"name": "a proposed name"}.
/// Throws `std::invalid_argument` saying what is wrong, for any other route or shape.
RouteSettings routeFromJson(const std::string& name, const nlohmann::json& argument);

}  // namespace tindaro
