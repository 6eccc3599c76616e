/*
 * Turns the address screens' requests into detached coroutines and publishes their outcomes as
 * states. Each public method hands `launch` a static coroutine and its argument. The coroutine
 * receives the cubit as a shared pointer, awaits one use case or the platform channel, and
 * publishes a loaded state, or nothing when the answer is unusable. Only two pieces of state
 * outlive a call. One is the resolved current location. The other is the autocomplete generation
 * counter and last failure, which let a newer query make an older query's answer void.
 */
#include "presentation/blocs/add_location/add_location_cubit.h"

#include "core/async/start_detached.h"
#include "core/debug_text.h"
#include "core/logger.h"
#include "platform_channel/platform_channel.h"

#include <string>

namespace tindaro {

namespace {

/// A one-line account of an autocomplete answer for the debug console: its kind and size,
/// or the failure. The suggestions themselves are too long for a console line.
std::string describe(const DataState<AutoComplete>& answer) {
    // A success may still carry no data, so the pointer is tested before the features are counted.
    // For example, three suggestions give "DataSuccess<AutoComplete>(3 features)".
    if (answer.isSuccess()) {
        if (!answer.data()) {
            return "DataSuccess<AutoComplete>(no data)";
        }
        return "DataSuccess<AutoComplete>(" + std::to_string(answer.data()->features.size()) +
               " features)";
    }
    // A failure with a null error falls through to the bare form.
    if (answer.error()) {
        return std::string("DataFailed<AutoComplete>(") + answer.error()->what() + ")";
    }
    return "DataFailed<AutoComplete>()";
}

}  // namespace

AddLocationCubit::AddLocationCubit(std::shared_ptr<QueryAutoCompleteUsecase> queryAutoComplete,
                                   std::shared_ptr<GetSavePlacesUseCase> getSavePlaces,
                                   std::shared_ptr<GetPlaceDetailUseCase> getPlaceDetail,
                                   std::shared_ptr<SaveRouteStopUseCase> saveRouteStop,
                                   std::shared_ptr<GetLocalRouteStopsUseCase> getLocalRouteStops,
                                   std::shared_ptr<GetGeoLocationUseCase> getGeoLocation,
                                   std::shared_ptr<GetServiceListUseCase> getServiceList,
                                   PlatformChannelPtr platformChannel)
    : queryAutoComplete_(std::move(queryAutoComplete)),
      getSavePlaces_(std::move(getSavePlaces)),
      getPlaceDetail_(std::move(getPlaceDetail)),
      saveRouteStop_(std::move(saveRouteStop)),
      getLocalRouteStops_(std::move(getLocalRouteStops)),
      getGeoLocation_(std::move(getGeoLocation)),
      getServiceList_(std::move(getServiceList)),
      platformChannel_(std::move(platformChannel)) {}

void AddLocationCubit::getCurrentLocation() {
    // The coroutine receives the cubit as `Self`, a shared pointer, so the object stays alive
    // until the request resumes and ends.
    launch(&AddLocationCubit::loadCurrentLocation);
}

void AddLocationCubit::getSavePlaces() {
    launch(&AddLocationCubit::loadSavePlaces);
}

void AddLocationCubit::getLocalRouteStops() {
    launch(&AddLocationCubit::loadLocalRouteStops);
}

void AddLocationCubit::queryAutoComplete(QueryAutoCompleteParam param) {
    launch(&AddLocationCubit::runQueryAutoComplete, std::move(param));
}

void AddLocationCubit::getPlaceDetail(Feature suggestion) {
    launch(&AddLocationCubit::loadPlaceDetail, std::move(suggestion));
}

void AddLocationCubit::saveRouteStop(RouteStop routeStop) {
    launch(&AddLocationCubit::storeRouteStop, std::move(routeStop));
}

void AddLocationCubit::checkLocationNotSupport(RouteStop routeStop) {
    launch(&AddLocationCubit::checkServices, std::move(routeStop));
}

// There are three paths. Without a host location, the pickup is published. A host stop with an
// address is stored as is. A stop without one is reverse-looked-up from its coordinates; if that
// look-up fails, the previous `currentLocation_` is published again.
QCoro::Task<> AddLocationCubit::loadCurrentLocation(Self self) {
    auto hostStop = co_await self->platformChannel_->getCurrentLocation();
    if (!hostStop) {
        // The pickup is shown but is not where the user is: `currentLocation` stays.
        auto pickup = co_await self->platformChannel_->getPickup();
        self->publish(UIDataLoadedState<std::optional<RouteStop>>{std::move(pickup)});
        co_return;
    }
    if (!hostStop->address.empty()) {
        self->currentLocation_ = std::move(hostStop);
    } else {
        // The coordinates are sent to the geo look-up to fill in the address the host left empty.
        const auto place = co_await self->getGeoLocation_->call(
            GetGeoLocationParams{hostStop->lat, hostStop->lng});
        if (place.isSuccess() && place.data()) {
            self->currentLocation_ = place.data()->mapToRouteStop();
            self->publish(UIDataLoadedState<std::optional<RouteStop>>{self->currentLocation_});
        }
    }
    // After a successful look-up this equals the state just published and is not seen again.
    self->publish(UIDataLoadedState<std::optional<RouteStop>>{self->currentLocation_});
}

QCoro::Task<> AddLocationCubit::loadSavePlaces(Self self) {
    auto result = co_await self->getSavePlaces_->call();
    if (result.isSuccess() && result.data()) {
        self->publish(UIDataLoadedState<std::vector<SavePlace>>{std::move(*result.data())});
    }
}

QCoro::Task<> AddLocationCubit::loadLocalRouteStops(Self self) {
    // Nothing is checked here: `data()` is moved into the state even when the read failed.
    auto result = co_await self->getLocalRouteStops_->call();
    // Published whatever the outcome: after a failure without a list, shown as empty.
    self->publish(GetLocalRouteStopsSuccess{std::move(result.data())});
}

QCoro::Task<> AddLocationCubit::runQueryAutoComplete(Self self, QueryAutoCompleteParam param) {
    // Each query increments the counter before awaiting. For example, query A takes generation 1
    // and query B takes 2; A's answer arriving after B was sent sees 2 ≠ 1 and is dropped, even if
    // B has not answered yet.
    const auto generation = ++self->queryGeneration_;
    self->queryFailure_ = nullptr;
    auto result = co_await self->queryAutoComplete_->call(std::move(param));
    // Logged before the staleness check, so answers to outdated queries still appear in the debug
    // console.
    debugText([&] { return "DATA RESPONSE: " + describe(result); });
    if (generation != self->queryGeneration_) {
        // A newer query was sent meanwhile: this answer is for a text no longer typed.
        co_return;
    }
    if (result.isSuccess() && result.data()) {
        self->publish(UIDataLoadedState<AutoComplete>{std::move(*result.data())});
    } else {
        // Only the newest query records its failure. A success without data becomes a "no answer"
        // error, so `queryFailure` is never null after the newest query fails.
        self->queryFailure_ =
            result.error() ? result.error() : std::make_shared<PlainError>("no answer");
    }
}

QCoro::Task<> AddLocationCubit::loadPlaceDetail(Self self, Feature suggestion) {
    const auto& properties = suggestion.properties;
    // A suggestion without a place id sends an empty id. The suggestion's name travels along as
    // the address.
    GetPlaceDetailParam param{.placeId = properties.placeId.value_or(""),
                              .sessiontoken = properties.sessiontoken,
                              .fields = GetPlaceDetailParam::kFields,
                              .source = properties.source,
                              .address = properties.name};
    auto result = co_await self->getPlaceDetail_->call(std::move(param));
    if (result.isSuccess() && result.data()) {
        // The user picked the suggestion's wording; the detail only adds the position.
        auto detail = std::move(*result.data());
        detail.formattedAddress = suggestion.properties.name;
        self->publish(UIDataLoadedState<PlaceDetail>{std::move(detail)});
    }
}

QCoro::Task<> AddLocationCubit::storeRouteStop(Self self, RouteStop routeStop) {
    // The save's result is not read and no state is published, so the screen learns nothing from
    // this call.
    co_await self->saveRouteStop_->call(std::move(routeStop));
}

QCoro::Task<> AddLocationCubit::checkServices(Self self, RouteStop routeStop) {
    // Loading is switched off right after the request, before the result is inspected, so every
    // path clears the spinner.
    self->publish(UILoadingState{true});
    const LocationParams at{routeStop.lat, routeStop.lng};
    const auto services = co_await self->getServiceList_->call(at);
    logger().debug("checkLocationNotSupport");
    self->publish(UILoadingState{false});
    if (services.isSuccess() && services.data()) {
        if (services.data()->empty()) {
            logger().debug("checkLocationNotSupport EMPTY");
            self->publish(PickupLocationNotSupport{});
        } else {
            logger().debug("checkLocationNotSupport SUCCESS");
            self->publish(PickupLocationIsSupport{std::move(routeStop)});
        }
    } else if (services.isFailed() && services.error()) {
        logger().debug("checkLocationNotSupport FAIL");
        self->publish(PickupLocationNotSupport{});
    }
    // A failure without an error has nothing to tell the user.
}

}  // namespace tindaro
