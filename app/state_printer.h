#pragma once

#include "core/bloc/ui_state.h"
#include "domain/entities/geo_location/auto_complete.h"
#include "domain/entities/pending_order/pending_order.h"
#include "domain/entities/promo_code/promo_code.h"
#include "domain/entities/route_stop/route_stop.h"
#include "domain/entities/save_place/place_detail.h"
#include "domain/entities/save_place/save_place.h"
#include "presentation/blocs/add_location/add_location_state.h"
#include "presentation/blocs/booking/booking_state.h"
#include "presentation/blocs/home/home_state.h"
#include "presentation/blocs/promo_code/apply_promo_code_failed.h"
#include "presentation/blocs/promo_code/apply_promo_code_success.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tindaro::app {

// A published state as one readable line, as a support engineer wants to see it. One
// overload per kind the runner's state holders publish.
std::string describe(const UIInitialState& state);
std::string describe(const UILoadingState& state);
std::string describe(const UIErrorState& state);
std::string describe(const BookingState& state);
std::string describe(const EstimatedFeeError& state);
std::string describe(const PickupLocationNotSupport& state);
std::string describe(const PickupLocationIsSupport& state);
std::string describe(const HasOnGoingOrderState& state);
std::string describe(const GetOrderDetailSuccess& state);
std::string describe(const CreateOrderSuccess& state);
std::string describe(const GetDriverInfoBookNowSuccess& state);
std::string describe(const GetDriverInfoBookNowError& state);
std::string describe(const HasCreateOrderRequestState& state);
std::string describe(const GetLocalRouteStopsSuccess& state);
std::string describe(const ApplyPromoCodeSuccess& state);
std::string describe(const ApplyPromoCodeFailed& state);
std::string describe(const UIDataLoadedState<std::vector<SavePlace>>& state);
std::string describe(const UIDataLoadedState<std::vector<RouteStop>>& state);
std::string describe(const UIDataLoadedState<std::optional<RouteStop>>& state);
std::string describe(const UIDataLoadedState<PendingOrder>& state);
std::string describe(const UIDataLoadedState<AutoComplete>& state);
std::string describe(const UIDataLoadedState<PlaceDetail>& state);
std::string describe(const UIDataLoadedState<std::vector<PromoCode>>& state);
std::string describe(const UIDataLoadedState<PromoCode>& state);

/// Any holder's state, whatever its kind.
template <typename... States>
std::string describeState(const std::variant<States...>& state) {
    return std::visit([](const auto& kind) { return describe(kind); }, state);
}

}  // namespace tindaro::app
