#pragma once

#include <any>
#include <nlohmann/json.hpp>
#include <string>

namespace tindaro::app {

/// The argument record of a screen the runner opens directly (`--open`), built from JSON:
/// - "/pick-address": {"pickup": true|false, "lat": real, "lng": real};
/// - "/confirm-destination": {"stops": [{"address", "short_address", "lat", "lng"}, ...]},
///   at least two stops, the pickup first.
/// Throws `std::invalid_argument` saying what is wrong, for any other route or shape.
std::any routeArgument(const std::string& route, const nlohmann::json& argument);

}  // namespace tindaro::app
