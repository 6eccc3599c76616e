#pragma once

#include "gazetteer.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tindaro::devserver {

/// Writes a place as the geo and places services answer it: a GeoJSON feature whose
/// geometry is [longitude, latitude] and whose properties name the place "<name>,
/// <address>" and list its entrances ([latitude, longitude] each). Every coordinate is
/// written as a real, even a whole one, because the module's readers refuse integers there.
class FeatureWriter {
public:
    struct Extras {
        std::optional<double> distanceKm;
        std::optional<std::string> sessiontoken;
        /// As Google's autocomplete predictions: no position and no entrances (a place
        /// detail gives the position).
        bool asPrediction = false;
    };

    static nlohmann::json feature(const Place& place, const std::string& source,
                                  const Extras& extras);
    static nlohmann::json entrances(const Place& place);
};

}  // namespace tindaro::devserver
