#include "domain/entities/route_stop/entrance.h"

#include <algorithm>
#include <cmath>

namespace tindaro {

std::optional<LatLng> Entrance::getLatLng() const {
    if (coordinate.size() < 2) {
        return std::nullopt;
    }
    const double latitude = std::clamp(coordinate[0], -90.0, 90.0);
    double longitude = coordinate[1];
    if (longitude < -180.0 || longitude >= 180.0) {
        longitude = std::fmod(longitude + 180.0, 360.0);
        if (longitude < 0) {
            longitude += 360.0;
        }
        longitude -= 180.0;
    }
    return LatLng{latitude, longitude};
}

}  // namespace tindaro
