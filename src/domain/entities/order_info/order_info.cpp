#include "domain/entities/order_info/order_info.h"

#include "core/clock.h"

#include <chrono>

namespace tindaro {

namespace {

template <typename Unit>
std::int64_t sinceEpoch() {
    return std::chrono::duration_cast<Unit>(Clock::now().time_since_epoch()).count();
}

}  // namespace

OrderInfo::OrderInfo(std::optional<std::string> promoCode, Path path, OrderInfoParts parts)
    : service(std::move(parts.service)),
      paymentMethod(std::move(parts.paymentMethod)),
      estimatedFee(std::move(parts.estimatedFee)),
      promoCode(std::move(promoCode)),
      path(std::move(path)),
      eta(parts.eta),
      booknowSupplierId(std::move(parts.booknowSupplierId)),
      forOtherBooking(std::move(parts.forOtherBooking)),
      requests(std::move(parts.requests)),
      orderTime_(sinceEpoch<std::chrono::seconds>()) {}

bool OrderInfo::isValid() const {
    return service && paymentMethod && estimatedFee && path.size() >= 2 && !hasInvalidPromoCode();
}

bool OrderInfo::hasInvalidPromoCode() const {
    return promoCode && !promoCode->empty() && estimatedFee && estimatedFee->promoErrorMessage &&
           !estimatedFee->promoErrorMessage->empty();
}

std::optional<PendingOrder> OrderInfo::toPendingOrder() const {
    if (!isValid()) {
        return std::nullopt;
    }
    return PendingOrder{
        .serviceId = service->id,
        .serviceName = service->name,
        .paymentMethodCode = paymentMethod->code,
        .totalPrice = estimatedFee->totalPrice,
        .currency = estimatedFee->currency,
        .promoCode = promoCode,
        .path = path,
        .createdAt = sinceEpoch<std::chrono::milliseconds>(),
    };
}

void OrderInfo::validateRequests() {
    if (!requests) {
        return;
    }
    const auto chosen = service ? std::optional(service->id) : std::nullopt;
    std::erase_if(*requests,
                  [&chosen](const SpecialRequest& request) { return request.serviceId != chosen; });
}

OrderInfo OrderInfo::clone() const {
    OrderInfo copy = *this;
    copy.orderTime_ = sinceEpoch<std::chrono::seconds>();
    return copy;
}

void OrderInfo::setForOtherBookingToPickupStop() {
    if (!forOtherBooking || path.empty()) {
        return;
    }
    path.front().name = forOtherBooking->name;
    path.front().mobile = forOtherBooking->phone;
}

}  // namespace tindaro
