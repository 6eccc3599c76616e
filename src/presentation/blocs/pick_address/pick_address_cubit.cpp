#include "presentation/blocs/pick_address/pick_address_cubit.h"

#include "core/async/start_detached.h"
#include "presentation/blocs/pick_address/confirm_btn_state.h"
#include "presentation/blocs/pick_address/pick_address_state.h"

namespace tindaro {

PickAddressCubit::PickAddressCubit(
    std::shared_ptr<GetNearByLocationsUseCase> getNearByLocationsUseCase,
    std::shared_ptr<GetGeoLocationUseCase> getGeoLocationUseCase)
    : getNearByLocationsUseCase_(std::move(getNearByLocationsUseCase)),
      getGeoLocationUseCase_(std::move(getGeoLocationUseCase)) {}

void PickAddressCubit::initTargetAddress(RouteStop stop) {
    ++lookUpGeneration_;
    nearbyStops_ = {stop};
    targetStop_ = std::move(stop);
    targetIndex_ = 0;
    publish(ConfirmBtnState{true});
    publishTarget();
}

void PickAddressCubit::geoLocation(MapPosition position) {
    launch(&PickAddressCubit::lookUp, position);
}

void PickAddressCubit::onMapCameraMoving() {
    publish(ConfirmBtnState{false});
}

void PickAddressCubit::onMapCameraMoved(MapPosition position) {
    if (lastCameraTarget_ == position) {
        return;
    }
    lastCameraTarget_ = position;
    // Whatever happens now concerns the new centre: an answer still due for an earlier one
    // must not pull the target back there.
    ++lookUpGeneration_;
    chooseTarget(position, kReuseDistance);
    if (targetStop_) {
        publish(ConfirmBtnState{true});
        publishTarget();
        return;
    }
    geoLocation(position);
}

void PickAddressCubit::selectEntrance(int index) {
    if (!targetStop_ || !targetIndex_ || index < 0) {
        return;
    }
    const auto entrance = static_cast<std::size_t>(index);
    if (!targetStop_->selectEntrance(entrance)) {
        return;
    }
    // The candidate is the target: both carry the choice (unless a look-up has since
    // dropped the candidates).
    if (*targetIndex_ < nearbyStops_.size()) {
        nearbyStops_[*targetIndex_].selectEntrance(entrance);
    }
    publishTarget();
}

void PickAddressCubit::chooseTarget(const MapPosition& position, double radius) {
    targetStop_.reset();
    targetIndex_.reset();
    double nearest = radius;
    for (std::size_t i = 0; i < nearbyStops_.size(); ++i) {
        auto& stop = nearbyStops_[i];
        const double distance =
            MapUtil::distance(position.latitude(), position.longitude(), stop.lat, stop.lng);
        if (distance < nearest) {
            nearest = distance;
            stop.initDefaultEntrance();
            targetStop_ = stop;
            targetIndex_ = i;
        }
    }
}

void PickAddressCubit::publishTarget() {
    publish(PickAddressState{nearbyStops_, targetStop_});
}

void PickAddressCubit::publishResult(const MapPosition& position) {
    chooseTarget(position, kMatchDistance);
    publish(ConfirmBtnState{targetStop_.has_value()});
    publishTarget();
}

QCoro::Task<> PickAddressCubit::lookUp(std::shared_ptr<PickAddressCubit> self,
                                       MapPosition position) {
    const auto generation = ++self->lookUpGeneration_;
    const auto superseded = [&self, generation] { return generation != self->lookUpGeneration_; };
    self->nearbyStops_.clear();
    self->publish(UILoadingState{true});
    const auto place = co_await self->getGeoLocationUseCase_->call(
        GetGeoLocationParams{.lat = position.latitude(), .lng = position.longitude()});
    // A later centre has its own look-up (and its own loading marks) under way.
    if (superseded() || !self->publish(UILoadingState{false})) {
        co_return;
    }
    if (place.isSuccess() && place.data()) {
        self->nearbyStops_ = {place.data()->mapToRouteStop()};
        self->publishResult(position);
        co_return;
    }

    // Nothing at the very point: the places around it may still be near enough.
    self->publish(UILoadingState{true});
    const auto places = co_await self->getNearByLocationsUseCase_->call(
        LocationParams{.lat = position.latitude(), .lng = position.longitude()});
    if (superseded() || !self->publish(UILoadingState{false}) ||
        !places.isSuccess() || !places.data()) {
        co_return;
    }
    std::vector<RouteStop> stops;
    stops.reserve(places.data()->size());
    for (const auto& feature : *places.data()) {
        stops.push_back(feature.mapToRouteStop());
    }
    self->nearbyStops_ = std::move(stops);
    self->publishResult(position);
}

}  // namespace tindaro
