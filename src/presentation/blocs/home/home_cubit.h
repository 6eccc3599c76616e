#pragma once

#include "config/app_config.h"
#include "core/bloc/cubit.h"
#include "core/event_bus_mixin.h"
#include "domain/usecases/location/get_geo_location_use_case.h"
#include "domain/usecases/location/get_local_route_stops_use_case.h"
#include "domain/usecases/location/get_save_places_use_case.h"
#include "domain/usecases/order/get_on_going_orders_use_case.h"
#include "domain/usecases/order/get_pending_order_use_case.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/home/home_state.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace tindaro {

/// State holder of the home screen: a ride already in progress, the saved places, the recent
/// stops, where the user is, a still-valid pending order, and the order request the host may
/// have prepared. Every load swallows its failure: the screen keeps what it showed. Loads
/// overlap freely and publish in the order they finish. Must be owned by `std::shared_ptr`.
class HomeCubit : public Cubit<UIInitialState, HasOnGoingOrderState, HasCreateOrderRequestState,
                               UIDataLoadedState<std::vector<SavePlace>>,
                               UIDataLoadedState<std::vector<RouteStop>>,
                               UIDataLoadedState<std::optional<RouteStop>>,
                               UIDataLoadedState<PendingOrder>>,
                  public EventBusMixin {
public:
    /// A holder, built from the constructor's arguments, that has started asking the host
    /// for a prepared order request, without waiting for it. The one way to make a home
    /// holder: the request needs the holder owned already.
    template <typename... Args>
    static std::shared_ptr<HomeCubit> create(Args&&... args) {
        auto holder = std::make_shared<HomeCubit>(std::forward<Args>(args)...);
        holder->launch(&HomeCubit::checkCreateOrderRequest);
        return holder;
    }

    /// Subscribes to the event bus: a stored pending order reloads the card.
    HomeCubit(std::shared_ptr<GetSavePlacesUseCase> getSavePlaces,
              std::shared_ptr<GetLocalRouteStopsUseCase> getLocalRouteStops,
              std::shared_ptr<GetGeoLocationUseCase> getGeoLocation,
              std::shared_ptr<GetPendingOrderUseCase> getPendingOrder,
              std::shared_ptr<GetOnGoingOrdersUseCase> getOnGoingOrders,
              std::shared_ptr<AppConfig> appConfig, PlatformChannelPtr platformChannel,
              std::shared_ptr<EventBus> eventBus);

    void getOnGoingOrders();
    void getSavePlaces();
    void getSearchHistory();
    void getCurrentLocation();
    void getPendingOrder();

    /// Cancels the event-bus subscriptions, then closes the holder.
    void close() override;

private:
    using Self = std::shared_ptr<HomeCubit>;

    /// The stops of a host order request, in the host's order, empty where an entry lacks
    /// its position or address. Stores a promo code in `appConfig`. Throws
    /// `JsonFormatError` at the first value of the wrong kind; what was stored before it
    /// stays stored.
    static std::vector<std::optional<RouteStop>> readCreateOrderRequest(const nlohmann::json& request,
                                                            AppConfig& appConfig);

    // Static with the holder passed by value: the frame owns it, so it lives to the end.
    static QCoro::Task<> loadOnGoingOrders(Self self);
    static QCoro::Task<> loadSavePlaces(Self self);
    static QCoro::Task<> loadSearchHistory(Self self);
    static QCoro::Task<> loadCurrentLocation(Self self);
    static QCoro::Task<> loadPendingOrder(Self self);
    // Started from the constructor, before any shared_ptr owns the holder: it can only
    // watch it, and gives up when the holder is gone or closed.
    static QCoro::Task<> checkCreateOrderRequest(Self self);

    std::shared_ptr<GetSavePlacesUseCase> getSavePlaces_;
    std::shared_ptr<GetLocalRouteStopsUseCase> getLocalRouteStops_;
    std::shared_ptr<GetGeoLocationUseCase> getGeoLocation_;
    std::shared_ptr<GetPendingOrderUseCase> getPendingOrder_;
    std::shared_ptr<GetOnGoingOrdersUseCase> getOnGoingOrders_;
    std::shared_ptr<AppConfig> appConfig_;
    PlatformChannelPtr platformChannel_;
};

}  // namespace tindaro
