#pragma once

#include "domain/entities/route_stop/route_stop.h"
#include "domain/entities/stored_object/stored_object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// A booking draft kept on the device so that an unfinished order can be resumed.
struct PendingOrder {

    std::string serviceId{};
    std::string serviceName{};
    /// The chosen method's `code`.
    std::string paymentMethodCode{};
    double totalPrice = 0;
    std::string currency{};
    std::optional<std::string> promoCode{};
    /// The route, pickup first.
    std::vector<RouteStop> path{};
    /// Milliseconds since the epoch.
    std::int64_t createdAt = 0;
    /// Record key and box once the draft is stored or read. A member rather than a base so
    /// that drafts stay aggregates built with designated initializers; not compared.
    StoredObject storedObject{};

    /// Field by field; the record key is bookkeeping and does not count.
    bool operator==(const PendingOrder& other) const;
};

}  // namespace tindaro
