#pragma once

#include "core/bloc/cubit.h"
#include "domain/entities/route_stop/route_stop.h"
#include "domain/usecases/location/get_geo_location_use_case.h"
#include "domain/usecases/location/get_near_by_locations_use_case.h"
#include "presentation/blocs/pick_address/confirm_btn_state.h"
#include "presentation/blocs/pick_address/pick_address_state.h"
#include "utils/map_util.h"

#include <QCoro/QCoroTask>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

/// State holder of the map address screens: turns the position under the map pin into a
/// target stop. A look-up reverse-geocodes the position and falls back to the places nearby;
/// the candidate nearest to the pin becomes the target when it lies close enough.
///
/// Publishes `UILoadingState` around each geo request, then `ConfirmBtnState` and
/// `PickAddressState`. When both look-ups fail nothing more is published: the screen keeps
/// the previous target and the button as the last `ConfirmBtnState` left it. Look-ups overlap
/// when the map moves again before an answer came; only the newest one publishes, so a slow
/// answer for an earlier centre never pulls the target back.
class PickAddressCubit
    : public Cubit<UIInitialState, UILoadingState, ConfirmBtnState, PickAddressState> {
public:
    PickAddressCubit(std::shared_ptr<GetNearByLocationsUseCase> getNearByLocationsUseCase,
                     std::shared_ptr<GetGeoLocationUseCase> getGeoLocationUseCase);

    /// A camera stop this close to a known candidate takes it without asking the servers.
    static constexpr double kReuseDistance = 10;
    /// A looked-up candidate farther than this from the pin is not taken.
    static constexpr double kMatchDistance = 100;

    /// Starts from a known stop: it becomes the only candidate and the target.
    void initTargetAddress(RouteStop stop);
    /// Looks `position` up and publishes the candidates found there.
    void geoLocation(MapPosition position);
    /// The map started moving: nothing can be confirmed until it rests.
    void onMapCameraMoving();
    /// The map came to rest with `position` at its centre.
    void onMapCameraMoved(MapPosition position);
    /// Makes entrance `index` of the target the chosen one (the rider turned the wheel);
    /// nothing for an entrance the target does not have.
    void selectEntrance(int index);

    const std::vector<RouteStop>& nearbyStops() const { return nearbyStops_; }
    const std::optional<RouteStop>& targetStop() const { return targetStop_; }

private:
    /// Takes as target the candidate nearest to `position` closer than `radius` metres, the
    /// earlier one on equal distances; clears the target when there is none.
    void chooseTarget(const MapPosition& position, double radius);
    void publishTarget();
    void publishResult(const MapPosition& position);

    static QCoro::Task<> lookUp(std::shared_ptr<PickAddressCubit> self, MapPosition position);

    std::shared_ptr<GetNearByLocationsUseCase> getNearByLocationsUseCase_;
    std::shared_ptr<GetGeoLocationUseCase> getGeoLocationUseCase_;
    std::vector<RouteStop> nearbyStops_;
    std::optional<RouteStop> targetStop_;
    /// Which of `nearbyStops_` is the target, when there is one.
    std::optional<std::size_t> targetIndex_;
    std::optional<MapPosition> lastCameraTarget_;
    /// Counts the starts of look-ups and of choices without one; only the newest may publish.
    std::uint64_t lookUpGeneration_ = 0;
};

}  // namespace tindaro
