#pragma once

namespace tindaro {

/// The promo code was refused. Compares by kind: a second refusal in a row is not published
/// again.
struct ApplyPromoCodeFailed {
    bool operator==(const ApplyPromoCodeFailed&) const = default;
};

}  // namespace tindaro
