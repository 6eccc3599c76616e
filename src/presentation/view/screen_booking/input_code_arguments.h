#pragma once

#include "domain/entities/order_info/order_info.h"

#include <memory>

namespace tindaro {

/// The argument of "/input-code": the order being composed on the booking screen, the very
/// object its state holder holds, not a copy.
struct InputCodeArguments {
    std::shared_ptr<OrderInfo> orderInfo{};
};

}  // namespace tindaro
