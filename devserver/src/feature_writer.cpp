#include "feature_writer.h"

#include <cmath>

namespace tindaro::devserver {

namespace {

using Json = nlohmann::json;

/// A value nlohmann writes with a fraction, whatever it is ("106.0", never "106").
Json real(double value) {
    return Json(static_cast<double>(value));
}

double roundTo(double value, double unit) {
    return std::round(value / unit) * unit;
}

}  // namespace

Json FeatureWriter::entrances(const Place& place) {
    auto list = Json::array();
    for (const auto& gate : place.entrances) {
        list.push_back({{"name", gate.name},
                        {"short_name", gate.shortName},
                        {"coordinate", Json::array({real(gate.point.lat), real(gate.point.lng)})}});
    }
    return list;
}

Json FeatureWriter::feature(const Place& place, const std::string& source, const Extras& extras) {
    Json properties{{"place_id", place.id},
                    {"source", source},
                    {"name", place.fullName()},
                    {"layer", place.kind},
                    {"entrances", extras.asPrediction ? Json::array() : entrances(place)}};
    if (extras.sessiontoken) {
        properties["sessiontoken"] = *extras.sessiontoken;
    }
    if (extras.distanceKm) {
        properties["distance"] = real(roundTo(*extras.distanceKm, 0.001));
    }
    Json feature{{"type", "Feature"}, {"properties", std::move(properties)}};
    if (!extras.asPrediction) {
        feature["geometry"] = {
            {"type", "Point"},
            {"coordinates", Json::array({real(place.point.lng), real(place.point.lat)})}};
    }
    return feature;
}

}  // namespace tindaro::devserver
