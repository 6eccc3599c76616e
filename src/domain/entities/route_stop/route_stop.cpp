#include "domain/entities/route_stop/route_stop.h"

#include "core/json/json_reader.h"

#include <algorithm>

namespace tindaro {

RouteStop::RouteStop(std::string address, double lat, double lng, std::string shortAddress,
                     std::optional<EntranceList> entrances, std::optional<std::string> mobile,
                     std::optional<std::string> name, std::optional<std::string> remarks)
    : address(std::move(address)),
      shortAddress(std::move(shortAddress)),
      lat(lat),
      lng(lng),
      dateTime(Clock::now()),
      remarks(std::move(remarks)),
      name(std::move(name)),
      mobile(std::move(mobile)),
      entrances(std::move(entrances)) {}

RouteStop RouteStop::create(const nlohmann::json& map) {
    expectObject(map, "route stop");
    return RouteStop(readString(map, "address"), readReal(map, "lat"), readReal(map, "lng"),
                     readString(map, "short_address"));
}

std::optional<std::string> RouteStop::entranceName() const {
    if (!entrances) {
        return std::nullopt;
    }
    std::optional<std::string> last;
    for (const auto& entrance : *entrances) {
        if (entrance.selected) {
            last = entrance.shortName;
        }
    }
    return last;
}

std::string RouteStop::nameWithEntrance() const {
    const auto entrance = entranceName();
    return entrance ? *entrance + " - " + shortAddress : shortAddress;
}

std::string RouteStop::detailWithEntrance() const {
    const auto entrance = entranceName();
    return entrance ? *entrance + " - " + address : address;
}

void RouteStop::initDefaultEntrance() {
    if (!entrances || entrances->empty()) {
        return;
    }
    const bool anySelected = std::ranges::any_of(*entrances, &Entrance::selected);
    if (!anySelected) {
        entrances->front().selected = true;
    }
}

bool RouteStop::selectEntrance(std::size_t index) {
    if (!entrances || index >= entrances->size()) {
        return false;
    }
    for (std::size_t i = 0; i < entrances->size(); ++i) {
        (*entrances)[i].selected = i == index;
    }
    return true;
}

const Entrance* RouteStop::selectedEntrance() const {
    if (!entrances) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(*entrances, &Entrance::selected);
    return found == entrances->end() ? nullptr : &*found;
}

bool RouteStop::operator==(const RouteStop& other) const {
    return address == other.address && shortAddress == other.shortAddress && lat == other.lat &&
           lng == other.lng && dateTime == other.dateTime && remarks == other.remarks &&
           name == other.name && mobile == other.mobile && entrances == other.entrances;
}

}  // namespace tindaro
