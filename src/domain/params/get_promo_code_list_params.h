#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// One page of the promo codes that suit the order being composed.
struct GetPromoCodeListParams {
    static constexpr int kPageSize = 20;

    std::string serviceId;
    /// The chosen payment method's `code`.
    std::string paymentMethod;
    /// The order's route, pickup first.
    std::vector<RouteStop> path;
    /// The current estimate's total fee, truncated.
    std::optional<std::int64_t> orderFee;
    /// Not known to the module; never set.
    std::optional<double> distance;
    int count = kPageSize;
    /// How many codes the list already holds.
    int offset = 0;
};

}  // namespace tindaro
