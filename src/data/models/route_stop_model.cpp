#include "data/models/route_stop_model.h"

#include "core/json/json_reader.h"
#include "core/json/json_writer.h"

namespace tindaro {

RouteStopModel RouteStopModel::fromJson(const nlohmann::json& map) {
    expectObject(map, "route stop");
    return RouteStopModel(readString(map, "address"), readReal(map, "lat"), readReal(map, "lng"),
                          readString(map, "short_address"), std::nullopt,
                          readOptionalString(map, "mobile"), readOptionalString(map, "name"),
                          readOptionalString(map, "remarks"));
}

RouteStopModel RouteStopModel::fromEntity(const RouteStop& stop) {
    return RouteStopModel(stop.address, stop.lat, stop.lng, stop.shortAddress, stop.entrances,
                          stop.mobile, stop.name, stop.remarks);
}

nlohmann::ordered_json RouteStopModel::toJson() const {
    double sentLat = lat;
    double sentLng = lng;
    if (entrances) {
        for (const auto& entrance : *entrances) {
            if (entrance.selected) {
                // An entrance without a position leaves the stop's own one in place.
                if (!entrance.coordinate.empty()) {
                    sentLat = entrance.coordinate.front();
                    sentLng = entrance.coordinate.back();
                }
                break;
            }
        }
    }
    return nlohmann::ordered_json{
        {"address", detailWithEntrance()},
        {"short_address", nameWithEntrance()},
        {"lat", sentLat},
        {"lng", sentLng},
        {"remarks", orNull(remarks)},
        {"name", orNull(name)},
        {"mobile", orNull(mobile)},
    };
}

}  // namespace tindaro
