#pragma once

#include "domain/entities/estimated_fee/estimated_fee.h"
#include "domain/entities/for_other_booking_info/for_other_booking_info.h"
#include "domain/entities/payment_method/payment_method.h"
#include "domain/entities/pending_order/pending_order.h"
#include "domain/entities/route_stop/route_stop.h"
#include "domain/entities/service/service_provider.h"
#include "domain/entities/special_request/special_request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// The optional parts an order can be built with; each is absent by default.
struct OrderInfoParts {
    std::optional<ServiceProvider> service{};
    std::optional<PaymentMethod> paymentMethod{};
    std::optional<EstimatedFee> estimatedFee{};
    std::optional<double> eta{};
    std::optional<ForOtherBookingInfo> forOtherBooking{};
    std::optional<std::string> booknowSupplierId{};
    std::optional<std::vector<SpecialRequest>> requests{};
};

/// The order being composed on the booking screen: a plain value. The booking's state holder
/// owns the draft; everyone else reads copies of it.
class OrderInfo {
public:
    using Path = std::vector<RouteStop>;

    /// The order time is taken now.
    OrderInfo(std::optional<std::string> promoCode, Path path, OrderInfoParts parts = {});

    std::optional<ServiceProvider> service;
    std::optional<PaymentMethod> paymentMethod;
    std::optional<EstimatedFee> estimatedFee;
    std::optional<std::string> promoCode;
    /// The route, pickup first.
    Path path;
    /// Arrival time of the nearest driver, as the arrival-time service gives it.
    std::optional<double> eta;
    /// Driver chosen by a book-now code.
    std::optional<std::string> booknowSupplierId;
    /// The person the ride is for, when it is not the user.
    std::optional<ForOtherBookingInfo> forOtherBooking;
    /// The chosen special requests; none until the rider chose some.
    std::optional<std::vector<SpecialRequest>> requests;

    /// Whole seconds since the epoch at construction.
    std::int64_t orderTime() const { return orderTime_; }
    /// Always "ride-hailing".
    std::string orderType() const { return "ride-hailing"; }

    /// Service, payment method and fee chosen, at least two stops, and no promo code that
    /// the last fee refused.
    bool isValid() const;
    /// A non-empty promo code for which the fee carries a non-empty promo error.
    bool hasInvalidPromoCode() const;
    /// The draft to keep on the device; nothing unless `isValid()`.
    std::optional<PendingOrder> toPendingOrder() const;
    /// Keeps only the requests of the chosen service (with none chosen, those that belong
    /// to no service).
    void validateRequests();
    /// A copy of this order, timed now.
    OrderInfo clone() const;
    /// Makes the other rider the pickup stop's contact, if there is a rider and a stop.
    void setForOtherBookingToPickupStop();

    bool operator==(const OrderInfo&) const = default;

private:
    std::int64_t orderTime_;
};

}  // namespace tindaro
