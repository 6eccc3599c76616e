#pragma once

namespace tindaro {

/// A point to look services or nearby places up at.
struct LocationParams {
    double lat = 0;
    double lng = 0;
};

}  // namespace tindaro
