#include "domain/entities/pending_order/pending_order.h"

namespace tindaro {

bool PendingOrder::operator==(const PendingOrder& other) const {
    return serviceId == other.serviceId && serviceName == other.serviceName &&
           paymentMethodCode == other.paymentMethodCode && totalPrice == other.totalPrice &&
           currency == other.currency && promoCode == other.promoCode &&
           path == other.path && createdAt == other.createdAt;
}

}  // namespace tindaro
