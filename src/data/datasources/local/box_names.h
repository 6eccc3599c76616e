#pragma once

namespace tindaro {

/// The boxes of the device store: `AppDatabase::initDb` opens them, the data-access objects work
/// on them.
class BoxNames {
public:
    static constexpr const char* kRouteStopBox = "route_stop";
    static constexpr const char* kAutoCompleteBox = "auto_complete";
    static constexpr const char* kPendingOrderBox = "pending_order";
};

}  // namespace tindaro
