#pragma once

#include "utils/map_util.h"

namespace tindaro {

/// Where the map looks: the position at the centre of the view, the zoom (256 × 2^zoom
/// logical pixels around the world), the bearing (degrees clockwise from north that point up
/// on the screen) and the tilt. The map draws flat, so the tilt is kept and reported but
/// always drawn as 0.
struct CameraPosition {
    static constexpr double kDefaultZoom = 18;

    MapPosition target{10.769556570699754, 106.66369722678648};
    double zoom = kDefaultZoom;
    double bearing = 0;
    double tilt = 0;

    bool operator==(const CameraPosition&) const = default;
};

}  // namespace tindaro
