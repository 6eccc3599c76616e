#include "state_printer.h"

#include "presentation/widget/toast_utils.h"
#include "utils/number_utils.h"

#include <sstream>

namespace tindaro::app {

namespace {

std::string stopText(const std::optional<RouteStop>& stop) {
    if (!stop) {
        return "none";
    }
    std::ostringstream text;
    text << (stop->shortAddress.empty() ? stop->address : stop->shortAddress) << " (" << stop->lat
         << ", " << stop->lng << ")";
    return text.str();
}

std::string orderText(const OrderInfo& order) {
    std::ostringstream text;
    text << "order: " << order.path.size() << " stops";
    if (order.service) {
        text << ", service " << order.service->name;
    }
    if (order.paymentMethod) {
        text << ", paid by " << order.paymentMethod->code;
    }
    if (order.estimatedFee) {
        text << ", fee "
             << NumberUtils::formatCurrency(order.estimatedFee->totalPrice,
                                            order.estimatedFee->currency);
        if (order.estimatedFee->discount > 0) {
            text << " after a discount of "
                 << NumberUtils::formatNumber(static_cast<double>(order.estimatedFee->discount));
        }
    }
    if (order.eta) {
        text << ", driver in " << *order.eta << " min";
    }
    if (order.promoCode) {
        text << ", promo " << *order.promoCode << (order.hasInvalidPromoCode() ? " (refused)" : "");
    }
    if (order.requests && !order.requests->empty()) {
        text << ", " << order.requests->size() << " special request(s)";
    }
    text << (order.isValid() ? " - ready to book" : "");
    return text.str();
}

}  // namespace

std::string describe(const UIInitialState& /*state*/) {
    return "started";
}

std::string describe(const UILoadingState& state) {
    return state.isLoading ? "loading..." : "loaded";
}

std::string describe(const UIErrorState& state) {
    return "error: " + ToastUtil::errorMessage(state.error.get()).toStdString();
}

std::string describe(const BookingState& state) {
    return orderText(state.orderInfo);
}

std::string describe(const EstimatedFeeError& state) {
    return "fee refused: " + state.error.title.value_or("") + " - " +
           state.error.description.value_or("");
}

std::string describe(const PickupLocationNotSupport& /*state*/) {
    return "no ride service at the pickup";
}

std::string describe(const PickupLocationIsSupport& state) {
    return "rides offered at the pickup " + stopText(state.routeStop);
}

std::string describe(const HasOnGoingOrderState& /*state*/) {
    return "a ride is already in progress";
}

std::string describe(const GetOrderDetailSuccess& state) {
    return "earlier order of " + std::to_string(state.detail.path.size()) + " stops";
}

std::string describe(const CreateOrderSuccess& state) {
    return "order created: " + state.orderId;
}

std::string describe(const GetDriverInfoBookNowSuccess& state) {
    return "driver found: " + state.driver.driverName.value_or("");
}

std::string describe(const GetDriverInfoBookNowError& state) {
    return "driver not found: " + ToastUtil::errorMessage(state.error.get()).toStdString();
}

std::string describe(const HasCreateOrderRequestState& state) {
    return "the host prepared an order of " + std::to_string(state.routeStops.size()) + " stops";
}

std::string describe(const GetLocalRouteStopsSuccess& state) {
    return "recent stops: " +
           (state.routeStops ? std::to_string(state.routeStops->size()) : "unreadable");
}

std::string describe(const ApplyPromoCodeSuccess& state) {
    return "promo code applied: " + orderText(state.orderInfo);
}

std::string describe(const ApplyPromoCodeFailed& /*state*/) {
    return "promo code refused";
}

std::string describe(const UIDataLoadedState<std::vector<SavePlace>>& state) {
    return "saved places: " + std::to_string(state.data.size());
}

std::string describe(const UIDataLoadedState<std::vector<RouteStop>>& state) {
    return "recent stops: " + std::to_string(state.data.size());
}

std::string describe(const UIDataLoadedState<std::optional<RouteStop>>& state) {
    return "position: " + stopText(state.data);
}

std::string describe(const UIDataLoadedState<PendingOrder>& state) {
    return "unfinished booking to resume: " + state.data.serviceName + ", " +
           NumberUtils::formatCurrency(state.data.totalPrice, state.data.currency);
}

std::string describe(const UIDataLoadedState<AutoComplete>& state) {
    std::string text = "suggestions: " + std::to_string(state.data.features.size());
    if (!state.data.features.empty()) {
        text += ", first " + state.data.features.front().properties.name;
    }
    return text;
}

std::string describe(const UIDataLoadedState<PlaceDetail>& state) {
    return "place detail: " + state.data.formattedAddress.value_or("");
}

std::string describe(const UIDataLoadedState<std::vector<PromoCode>>& state) {
    return "promo codes: " + std::to_string(state.data.size());
}

std::string describe(const UIDataLoadedState<PromoCode>& state) {
    return "promo code: " + state.data.id;
}

}  // namespace tindaro::app
