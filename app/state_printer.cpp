#include "state_printer.h"

#include "domain/entities/geo_location/auto_complete.h"
#include "domain/entities/pending_order/pending_order.h"
#include "domain/entities/save_place/place_detail.h"
#include "domain/entities/save_place/save_place.h"
#include "presentation/blocs/add_location/add_location_state.h"
#include "presentation/blocs/booking/booking_state.h"
#include "presentation/blocs/home/home_state.h"
#include "presentation/blocs/promo_code/apply_promo_code_failed.h"
#include "presentation/blocs/promo_code/apply_promo_code_success.h"
#include "presentation/widget/toast_utils.h"
#include "utils/number_utils.h"

#include <sstream>
#include <typeinfo>

namespace tindaro::app {

namespace {

template <typename T>
const UIDataLoadedState<T>* loaded(const UIState& state) {
    return dynamic_cast<const UIDataLoadedState<T>*>(&state);
}

std::string stopText(const RouteStopPtr& stop) {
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
    text << "order: " << order.path->size() << " stops";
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

std::string describeState(const UIState& state) {
    if (const auto* loading = dynamic_cast<const UILoadingState*>(&state)) {
        return loading->isLoading ? "loading..." : "loaded";
    }
    if (const auto* error = dynamic_cast<const UIErrorState*>(&state)) {
        return "error: " + ToastUtil::errorMessage(error->error.get()).toStdString();
    }
    if (const auto* booking = dynamic_cast<const BookingState*>(&state)) {
        return booking->orderInfo ? orderText(*booking->orderInfo) : "order: none yet";
    }
    if (const auto* refused = dynamic_cast<const EstimatedFeeError*>(&state)) {
        return "fee refused: " + refused->error.title.value_or("") + " - " +
               refused->error.description.value_or("");
    }
    if (dynamic_cast<const PickupLocationNotSupport*>(&state)) {
        return "no ride service at the pickup";
    }
    if (const auto* supported = dynamic_cast<const PickupLocationIsSupport*>(&state)) {
        return "rides offered at the pickup " + stopText(supported->routeStop);
    }
    if (dynamic_cast<const HasOnGoingOrderState*>(&state)) {
        return "a ride is already in progress";
    }
    if (const auto* created = dynamic_cast<const CreateOrderSuccess*>(&state)) {
        return "order created: " + created->orderId;
    }
    if (const auto* request = dynamic_cast<const HasCreateOrderRequestState*>(&state)) {
        return "the host prepared an order of " + std::to_string(request->routeStops.size()) +
               " stops";
    }
    if (const auto* stops = dynamic_cast<const GetLocalRouteStopsSuccess*>(&state)) {
        return "recent stops: " +
               (stops->routeStops ? std::to_string(stops->routeStops->size()) : "unreadable");
    }
    if (const auto* applied = dynamic_cast<const ApplyPromoCodeSuccess*>(&state)) {
        return "promo code applied: " + orderText(*applied->orderInfo);
    }
    if (dynamic_cast<const ApplyPromoCodeFailed*>(&state)) {
        return "promo code refused";
    }
    if (const auto* places = loaded<std::vector<SavePlace>>(state)) {
        return "saved places: " + std::to_string(places->data.size());
    }
    if (const auto* stops = loaded<std::vector<RouteStopPtr>>(state)) {
        return "recent stops: " + std::to_string(stops->data.size());
    }
    if (const auto* position = loaded<RouteStopPtr>(state)) {
        return "position: " + stopText(position->data);
    }
    if (const auto* pending = loaded<PendingOrderPtr>(state)) {
        return "unfinished booking to resume: " +
               (pending->data ? pending->data->serviceName + ", " +
                                    NumberUtils::formatCurrency(pending->data->totalPrice,
                                                                pending->data->currency)
                              : std::string("none"));
    }
    if (const auto* suggestions = loaded<AutoComplete>(state)) {
        std::string text = "suggestions: " + std::to_string(suggestions->data.features.size());
        if (!suggestions->data.features.empty()) {
            text += ", first " + suggestions->data.features.front().properties.name;
        }
        return text;
    }
    if (const auto* detail = loaded<PlaceDetail>(state)) {
        return "place detail: " + detail->data.formattedAddress.value_or("");
    }
    return typeid(state).name();
}

}  // namespace tindaro::app
