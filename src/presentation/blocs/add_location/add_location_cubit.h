#pragma once

#include "core/bloc/cubit.h"
#include "core/error/error.h"
#include "domain/entities/geo_location/feature.h"
#include "domain/params/query_auto_complete_param.h"
#include "domain/usecases/location/get_geo_location_use_case.h"
#include "domain/usecases/location/get_local_route_stops_use_case.h"
#include "domain/usecases/location/get_place_detail_use_case.h"
#include "domain/usecases/location/get_save_places_use_case.h"
#include "domain/usecases/location/query_auto_complete_use_case.h"
#include "domain/usecases/location/save_route_stop_use_case.h"
#include "domain/usecases/order/get_service_list_use_case.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/add_location/add_location_state.h"

#include <QCoro/QCoroTask>
#include <cstdint>
#include <memory>

namespace tindaro {

/// State holder of the screens where the user types or picks an address (the route editor,
/// the single-stop editor, the saved-place list). It does not hold the route: screens hand
/// it single stops and read every outcome as a state. Operations may overlap; each
/// publishes when its own request ends, except autocomplete: only the answer to the newest
/// query is published, so a slow answer to an older text never replaces the newer list.
/// Must be owned by `std::shared_ptr`.
class AddLocationCubit
    : public Cubit<UIInitialState, UILoadingState, UIDataLoadedState<std::vector<SavePlace>>,
                   UIDataLoadedState<AutoComplete>, UIDataLoadedState<std::optional<RouteStop>>,
                   UIDataLoadedState<PlaceDetail>, GetLocalRouteStopsSuccess,
                   PickupLocationIsSupport, PickupLocationNotSupport> {
public:
    AddLocationCubit(std::shared_ptr<QueryAutoCompleteUsecase> queryAutoComplete,
                     std::shared_ptr<GetSavePlacesUseCase> getSavePlaces,
                     std::shared_ptr<GetPlaceDetailUseCase> getPlaceDetail,
                     std::shared_ptr<SaveRouteStopUseCase> saveRouteStop,
                     std::shared_ptr<GetLocalRouteStopsUseCase> getLocalRouteStops,
                     std::shared_ptr<GetGeoLocationUseCase> getGeoLocation,
                     std::shared_ptr<GetServiceListUseCase> getServiceList,
                     PlatformChannelPtr platformChannel);

    /// Where the user is, as last resolved by `getCurrentLocation`; none until then, and
    /// kept when a later resolution fails.
    const std::optional<RouteStop>& currentLocation() const { return currentLocation_; }
    /// Why the newest autocomplete query failed; null while it runs or when it answered.
    /// The screen shows nothing for a failure (the list stays as it was), a headless
    /// caller reports it.
    const ErrorPtr& queryFailure() const { return queryFailure_; }

    void getCurrentLocation();
    void getSavePlaces();
    void getLocalRouteStops();
    void queryAutoComplete(QueryAutoCompleteParam param);
    /// For a suggestion without usable coordinates; the detail published carries the
    /// suggestion's name as its address.
    void getPlaceDetail(Feature suggestion);
    void saveRouteStop(RouteStop routeStop);
    /// Whether ride services are offered at a candidate pickup: loading on, loading off,
    /// then supported or not (an empty list and a failed request both mean not).
    void checkLocationNotSupport(RouteStop routeStop);

private:
    using Self = std::shared_ptr<AddLocationCubit>;

    // Static with the holder passed by value: the frame owns it, so it lives to the end.
    static QCoro::Task<> loadCurrentLocation(Self self);
    static QCoro::Task<> loadSavePlaces(Self self);
    static QCoro::Task<> loadLocalRouteStops(Self self);
    static QCoro::Task<> runQueryAutoComplete(Self self, QueryAutoCompleteParam param);
    static QCoro::Task<> loadPlaceDetail(Self self, Feature suggestion);
    static QCoro::Task<> storeRouteStop(Self self, RouteStop routeStop);
    static QCoro::Task<> checkServices(Self self, RouteStop routeStop);

    std::shared_ptr<QueryAutoCompleteUsecase> queryAutoComplete_;
    std::shared_ptr<GetSavePlacesUseCase> getSavePlaces_;
    std::shared_ptr<GetPlaceDetailUseCase> getPlaceDetail_;
    std::shared_ptr<SaveRouteStopUseCase> saveRouteStop_;
    std::shared_ptr<GetLocalRouteStopsUseCase> getLocalRouteStops_;
    std::shared_ptr<GetGeoLocationUseCase> getGeoLocation_;
    std::shared_ptr<GetServiceListUseCase> getServiceList_;
    PlatformChannelPtr platformChannel_;
    std::optional<RouteStop> currentLocation_;
    std::uint64_t queryGeneration_ = 0;
    ErrorPtr queryFailure_;
};

}  // namespace tindaro
