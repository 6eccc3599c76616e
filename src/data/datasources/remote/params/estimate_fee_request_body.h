#pragma once

#include "domain/params/estimate_fee_request_params.h"

#include <nlohmann/json.hpp>

namespace tindaro {

/// The JSON body of a fee estimate.
class EstimateFeeRequestBody {
public:
    /// Five keys in a fixed order; an absent promo code is written as "" (never null), an
    /// absent payment method as null. Each service carries "_id" and "requests" (an empty
    /// list when absent, never null), each request as {"_id": id}.
    static nlohmann::ordered_json toJson(const EstimateFeeRequestParams& params);
};

}  // namespace tindaro
