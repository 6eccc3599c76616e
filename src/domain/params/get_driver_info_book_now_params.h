#pragma once

#include <string>

namespace tindaro {

struct GetDriverInfoBookNowParams {
    /// The book-now code the user typed.
    std::string code;
    /// The chosen service's id; "" when none is chosen.
    std::string serviceId;
};

}  // namespace tindaro
