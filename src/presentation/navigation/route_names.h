#pragma once

namespace tindaro {

/// The names screens open each other by, in the route table's order. They sit below the
/// table so that a screen can name the next one without knowing how it is built.
struct RouteNames {
    static constexpr const char* kHome = "/";
    static constexpr const char* kAddLocation = "/add-location";
    static constexpr const char* kBooking = "/booking";
    static constexpr const char* kPromoCodeList = "/promo-code-list";
    /// One promo code's detail with its use or remove action.
    static constexpr const char* kPromoCodeDetail = "/promo-code-detail";
    static constexpr const char* kAddSavePlace = "/add-save-place";
    static constexpr const char* kSavePlaceList = "/save-place-list";
    static constexpr const char* kAddSingleLocation = "/add-single-location";
    static constexpr const char* kPickAddress = "/pick-address";
    static constexpr const char* kConfirmDestination = "/confirm-destination";
    static constexpr const char* kInputCode = "/input-code";
    static constexpr const char* kForOtherBooking = "/for-other-booking";
};

}  // namespace tindaro
