#pragma once

#include "domain/entities/order_info/order_info.h"

namespace tindaro {

/// The promo code gave a real discount: the order carries the code and the discounted
/// estimate.
struct ApplyPromoCodeSuccess {
    OrderInfo orderInfo;
    bool operator==(const ApplyPromoCodeSuccess&) const = default;
};

}  // namespace tindaro
