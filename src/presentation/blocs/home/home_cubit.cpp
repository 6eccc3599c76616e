#include "presentation/blocs/home/home_cubit.h"

#include "core/async/start_detached.h"
#include "core/events/pending_order_created_event.h"
#include "core/extensions/string_extension.h"
#include "core/json/json_reader.h"
#include "core/logger.h"
#include "platform_channel/platform_channel.h"

namespace tindaro {

namespace {

bool hasValue(const Json& entry, std::string_view key) {
    const auto it = entry.find(key);
    return it != entry.end() && !it->is_null();
}

/// The street part of "street, district, city"; "" when there is no comma to cut at.
std::string streetPart(const std::string& address) {
    const auto comma = address.find(',');
    if (comma == std::string::npos) {
        return {};
    }
    return std::string(trimmed(std::string_view(address).substr(0, comma)));
}

}  // namespace

HomeCubit::HomeCubit(std::shared_ptr<GetSavePlacesUseCase> getSavePlaces,
                     std::shared_ptr<GetLocalRouteStopsUseCase> getLocalRouteStops,
                     std::shared_ptr<GetGeoLocationUseCase> getGeoLocation,
                     std::shared_ptr<GetPendingOrderUseCase> getPendingOrder,
                     std::shared_ptr<GetOnGoingOrdersUseCase> getOnGoingOrders,
                     std::shared_ptr<AppConfig> appConfig, PlatformChannelPtr platformChannel,
                     std::shared_ptr<EventBus> eventBus)
    : EventBusMixin(std::move(eventBus)),
      getSavePlaces_(std::move(getSavePlaces)),
      getLocalRouteStops_(std::move(getLocalRouteStops)),
      getGeoLocation_(std::move(getGeoLocation)),
      getPendingOrder_(std::move(getPendingOrder)),
      getOnGoingOrders_(std::move(getOnGoingOrders)),
      appConfig_(std::move(appConfig)),
      platformChannel_(std::move(platformChannel)) {
    // The subscription is cancelled on close and on destruction, so `this` is never used
    // after either.
    listenEvent<PendingOrderCreatedEvent>(
        [this](const PendingOrderCreatedEvent&) { this->getPendingOrder(); });
}

void HomeCubit::getOnGoingOrders() {
    launch(&HomeCubit::loadOnGoingOrders);
}

void HomeCubit::getSavePlaces() {
    launch(&HomeCubit::loadSavePlaces);
}

void HomeCubit::getSearchHistory() {
    launch(&HomeCubit::loadSearchHistory);
}

void HomeCubit::getCurrentLocation() {
    launch(&HomeCubit::loadCurrentLocation);
}

void HomeCubit::getPendingOrder() {
    launch(&HomeCubit::loadPendingOrder);
}

void HomeCubit::close() {
    cancelSubscriptions();
    Cubit::close();
}

QCoro::Task<> HomeCubit::loadOnGoingOrders(Self self) {
    const auto result = co_await self->getOnGoingOrders_->call();
    if (result.isSuccess() && result.data() && !result.data()->empty()) {
        self->publish(HasOnGoingOrderState{});
    }
}

QCoro::Task<> HomeCubit::loadSavePlaces(Self self) {
    auto result = co_await self->getSavePlaces_->call();
    if (result.isSuccess() && result.data()) {
        self->publish(UIDataLoadedState<std::vector<SavePlace>>{std::move(*result.data())});
    }
}

QCoro::Task<> HomeCubit::loadSearchHistory(Self self) {
    auto result = co_await self->getLocalRouteStops_->call();
    if (result.isSuccess() && result.data()) {
        self->publish(UIDataLoadedState<std::vector<RouteStop>>{std::move(*result.data())});
    }
}

QCoro::Task<> HomeCubit::loadCurrentLocation(Self self) {
    auto stop = co_await self->platformChannel_->getCurrentLocation();
    if (!stop) {
        // The host's pickup stands in, and is shown even when there is none either.
        auto pickup = co_await self->platformChannel_->getPickup();
        self->publish(UIDataLoadedState<std::optional<RouteStop>>{std::move(pickup)});
        co_return;
    }
    if (stop->address.empty()) {
        const auto place =
            co_await self->getGeoLocation_->call(GetGeoLocationParams{stop->lat, stop->lng});
        if (!place.isSuccess() || !place.data()) {
            co_return;
        }
        stop = place.data()->mapToRouteStop();
    }
    self->publish(UIDataLoadedState<std::optional<RouteStop>>{std::move(stop)});
}

QCoro::Task<> HomeCubit::loadPendingOrder(Self self) {
    auto result = co_await self->getPendingOrder_->call();
    if (result.isSuccess() && result.data()) {
        self->publish(UIDataLoadedState<PendingOrder>{std::move(*result.data())});
    }
}

QCoro::Task<> HomeCubit::checkCreateOrderRequest(Self self) {
    const auto request = co_await self->platformChannel_->getCreateOrderRequest();
    if (!request) {
        co_return;
    }
    try {
        auto stops = readCreateOrderRequest(*request, *self->appConfig_);
        self->publish(HasCreateOrderRequestState{std::move(stops)});
    } catch (const JsonFormatError& error) {
        // A request the host got wrong is dropped; nothing is shown for it.
        logger().error("Error", error);
    }
}

std::vector<std::optional<RouteStop>> HomeCubit::readCreateOrderRequest(const Json& request,
                                                                        AppConfig& appConfig) {
    std::vector<std::optional<RouteStop>> stops;
    const auto path = request.find("path");
    if (path != request.end() && path->is_array()) {
        for (const auto& entry : *path) {
            if (entry.is_null()) {
                stops.emplace_back();
                continue;
            }
            expectObject(entry, "path");
            if (!hasValue(entry, "lat") || !hasValue(entry, "lng") || !hasValue(entry, "address")) {
                stops.emplace_back();
                continue;
            }
            auto address = readString(entry, "address");
            auto shortAddress = readOptionalString(entry, "short_address");
            if (!shortAddress) {
                shortAddress = streetPart(address);
            }
            const double lat = readReal(entry, "lat");
            const double lng = readReal(entry, "lng");
            stops.emplace_back(
                RouteStop(std::move(address), lat, lng, std::move(*shortAddress)));
        }
    }
    if (auto promoCode = readOptionalString(request, "promo_code")) {
        // Taken once by the next booking screen.
        appConfig.promoCode = std::move(promoCode);
    }
    // Not used, but a value of another kind makes the request one we do not trust.
    static_cast<void>(readOptionalString(request, "service_id"));
    return stops;
}

}  // namespace tindaro
