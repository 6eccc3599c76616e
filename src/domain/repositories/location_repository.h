#pragma once

#include "core/resources/data_state.h"
#include "domain/entities/geo_location/auto_complete.h"
#include "domain/entities/geo_location/feature.h"
#include "domain/entities/route_stop/route_stop.h"
#include "domain/entities/save_place/place_detail.h"
#include "domain/entities/save_place/save_place.h"
#include "domain/params/add_save_place_param.h"
#include "domain/params/query_auto_complete_param.h"

#include <QCoro/QCoroTask>
#include <vector>

namespace tindaro {

/// The one door to places: saved places, reverse geocoding, nearby places, address search,
/// place detail and the recent stops kept on the device. No operation throws.
class LocationRepository {
public:
    virtual ~LocationRepository() = default;

    virtual QCoro::Task<DataState<std::vector<SavePlace>>> getSavePlaces() = 0;
    virtual QCoro::Task<DataState<SavePlace>> addSavePlace(AddSavePlaceParams params) = 0;
    /// The place at a point.
    virtual QCoro::Task<DataState<Feature>> getGeoLocation(double lat, double lng) = 0;
    virtual QCoro::Task<DataState<std::vector<Feature>>> getNearByLocations(double lat,
                                                                            double lng) = 0;
    virtual QCoro::Task<DataState<AutoComplete>> queryAutoComplete(
        QueryAutoCompleteParam param) = 0;
    virtual QCoro::Task<DataState<PlaceDetail>> getPlaceDetail(GetPlaceDetailParam param) = 0;
    /// The recent stops, oldest first.
    virtual QCoro::Task<DataState<std::vector<RouteStop>>> getLocalRouteStops() = 0;
    virtual QCoro::Task<DataState<NoData>> saveRouteStop(RouteStop stop) = 0;
};

}  // namespace tindaro
