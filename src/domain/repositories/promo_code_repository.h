#pragma once

#include "core/resources/data_state.h"
#include "domain/entities/promo_code/promo_code.h"
#include "domain/entities/route_stop/route_stop.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// Promo codes: a page of those that suit an order, and one code by its text. No operation
/// throws.
class PromoCodeRepository {
public:
    virtual ~PromoCodeRepository() = default;

    /// The page of `count` codes after the first `offset`, for an order on `path` (pickup
    /// first).
    virtual QCoro::Task<DataState<std::vector<PromoCode>>> getPromoCodePage(
        std::string serviceId, std::string paymentMethod, std::optional<std::int64_t> orderFee,
        std::optional<double> distance, std::vector<RouteStop> path, int count, int offset) = 0;
    virtual QCoro::Task<DataState<PromoCode>> getPromoCode(std::string code) = 0;
};

}  // namespace tindaro
