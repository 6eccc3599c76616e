#include "domain/entities/geo_location/feature.h"

#include "domain/entities/geo_location/string_ex.h"

namespace tindaro {

std::string Feature::detailAddress() const {
    return StringEx::detailAddress(properties.name);
}

std::optional<std::string> Feature::entranceName() const {
    std::optional<std::string> last;
    for (const auto& entrance : properties.entrances) {
        if (entrance.selected) {
            last = entrance.shortName;
        }
    }
    return last;
}

std::string Feature::nameAddress() const {
    const auto name = StringEx::nameAddress(properties.name);
    const auto entrance = entranceName();
    return entrance ? *entrance + " - " + name : name;
}

RouteStop Feature::mapToRouteStop() const {
    const double lat = geometry ? geometry->latitude() : 0;
    const double lng = geometry ? geometry->longitude() : 0;
    return RouteStop(properties.name, lat, lng, StringEx::nameAddress(properties.name),
                     properties.entrances);
}

}  // namespace tindaro
