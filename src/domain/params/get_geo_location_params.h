#pragma once

namespace tindaro {

/// The point to reverse-geocode.
struct GetGeoLocationParams {
    double lat = 0;
    double lng = 0;
};

}  // namespace tindaro
