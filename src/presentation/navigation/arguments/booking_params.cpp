/*
 * Accepts a route of at least two stops, an order to rebook, or a resumable pending order.
 */
#include "presentation/navigation/arguments/booking_params.h"

namespace tindaro {

bool BookingParams::isValid() const {
    if (routeStops && routeStops->size() > 1) {
        return true;
    }
    if (orderId) {
        return true;
    }
    // A single-stop route with no order id falls through to this check.
    return pendingOrder && pendingOrder->path.size() >= 2;
}

}  // namespace tindaro
