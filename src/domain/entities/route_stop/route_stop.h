#pragma once

#include "core/clock.h"
#include "domain/entities/route_stop/entrance.h"
#include "domain/entities/stored_object/stored_object.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// One pickup or drop-off point of a ride; a route is a list of stops, pickup first. A plain
/// value: whoever holds one holds their own, and an edit reaches others only through the
/// holder that owns the route. A stop kept in the recent-stops box knows its record key
/// there.
class RouteStop : public StoredObject {
public:
    RouteStop(std::string address, double lat, double lng, std::string shortAddress,
              std::optional<EntranceList> entrances = std::nullopt,
              std::optional<std::string> mobile = std::nullopt,
              std::optional<std::string> name = std::nullopt,
              std::optional<std::string> remarks = std::nullopt);

    /// A stop from a host map: "address", "short_address" (texts), "lat", "lng" (reals), all
    /// required; throws `JsonFormatError` naming the key otherwise.
    static RouteStop create(const nlohmann::json& map);

    std::string address;
    std::string shortAddress;
    double lat;
    double lng;
    /// The moment the value was constructed.
    Clock::TimePoint dateTime;
    std::optional<std::string> remarks;
    std::optional<std::string> name;
    std::optional<std::string> mobile;
    /// None for a place that never had a list (a stored record keeps the difference).
    std::optional<EntranceList> entrances;

    /// The short name of the last selected entrance, if any.
    std::optional<std::string> entranceName() const;
    std::string nameWithEntrance() const;
    std::string detailWithEntrance() const;
    /// Selects the first entrance when the place has entrances and none is selected.
    void initDefaultEntrance();
    /// Makes entrance `index` the only selected one; false (and nothing changed) for an
    /// entrance the stop does not have.
    bool selectEntrance(std::size_t index);
    /// The selected entrance, if any.
    const Entrance* selectedEntrance() const;

    /// By value, time stamp included; the store's record key is bookkeeping and does not
    /// count.
    bool operator==(const RouteStop& other) const;
};

}  // namespace tindaro
