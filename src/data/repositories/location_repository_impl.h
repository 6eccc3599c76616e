#pragma once

#include "data/repositories/repository_mixin.h"
#include "domain/repositories/location_repository.h"

#include <memory>

namespace tindaro {

class ApiServices;
class AppDatabase;
class GeoApiService;

class LocationRepositoryImpl : public LocationRepository, private RepositoryMixin {
public:
    LocationRepositoryImpl(std::shared_ptr<GeoApiService> geoApiService,
                           std::shared_ptr<ApiServices> apiServices,
                           std::shared_ptr<AppDatabase> appDatabase, std::string placesApiKey);

    QCoro::Task<DataState<std::vector<SavePlace>>> getSavePlaces() override;
    QCoro::Task<DataState<SavePlace>> addSavePlace(AddSavePlaceParams params) override;
    /// Reverse geocoding in Vietnam within 10 km, with the module's geocoding profile.
    QCoro::Task<DataState<Feature>> getGeoLocation(double lat, double lng) override;
    QCoro::Task<DataState<std::vector<Feature>>> getNearByLocations(double lat,
                                                                    double lng) override;
    /// Sent with the configured places key, whatever key `param` carries.
    QCoro::Task<DataState<AutoComplete>> queryAutoComplete(QueryAutoCompleteParam param) override;
    /// Sent with the configured places key and the fixed field list, whatever `param` carries.
    QCoro::Task<DataState<PlaceDetail>> getPlaceDetail(GetPlaceDetailParam param) override;
    QCoro::Task<DataState<std::vector<RouteStop>>> getLocalRouteStops() override;
    QCoro::Task<DataState<NoData>> saveRouteStop(RouteStop stop) override;

    static constexpr const char* kGeocodingProfile = "zorvane";
    static constexpr const char* kCountry = "VN";
    static constexpr double kGeocodingRadius = 10.0;

private:
    std::shared_ptr<GeoApiService> geoApiService_;
    std::shared_ptr<ApiServices> apiServices_;
    std::shared_ptr<AppDatabase> appDatabase_;
    std::string placesApiKey_;
};

}  // namespace tindaro
