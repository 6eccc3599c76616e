#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// An earlier order, as far as booking it again needs it.
struct OrderDetail {
    /// The payment method code of that order.
    std::optional<std::string> paymentMethod{};
    std::vector<RouteStop> path{};
};

}  // namespace tindaro
