#pragma once

#include "domain/entities/promo_code/promo_code.h"

#include <optional>
#include <string>

namespace tindaro {

/// What "/promo-code-detail" is opened with from the promo list: the code and its data. The
/// booking screen opens it with the code text alone. The screen closes with
/// `PromoCodeDetailArguments::kUsed` when the rider taps its button, and the opener then
/// does what that button means to it (apply the code, or take it off the order).
struct PromoCodeDetailArguments {
    static constexpr const char* kUsed = "use";

    std::string code;
    std::optional<PromoCode> promo;
};

}  // namespace tindaro
