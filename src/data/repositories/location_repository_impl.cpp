#include "data/repositories/location_repository_impl.h"

#include "data/datasources/local/app_database.h"
#include "data/datasources/local/daos/auto_complete_dao.h"
#include "data/datasources/remote/api_service.h"
#include "data/datasources/remote/geo_api_service.h"

namespace tindaro {

// Each operation copies the services it needs before its first suspension, so a request
// still running when the repository is dropped keeps them alive on its own.

LocationRepositoryImpl::LocationRepositoryImpl(std::shared_ptr<GeoApiService> geoApiService,
                                               std::shared_ptr<ApiServices> apiServices,
                                               std::shared_ptr<AppDatabase> appDatabase,
                                               std::string placesApiKey)
    : geoApiService_(std::move(geoApiService)),
      apiServices_(std::move(apiServices)),
      appDatabase_(std::move(appDatabase)),
      placesApiKey_(std::move(placesApiKey)) {}

QCoro::Task<DataState<std::vector<SavePlace>>> LocationRepositoryImpl::getSavePlaces() {
    const auto api = apiServices_;
    co_return co_await handleException(api->getSavePlaces());
}

QCoro::Task<DataState<SavePlace>> LocationRepositoryImpl::addSavePlace(AddSavePlaceParams params) {
    const auto api = apiServices_;
    co_return co_await handleException(api->addSavePlace(std::move(params)));
}

QCoro::Task<DataState<Feature>> LocationRepositoryImpl::getGeoLocation(double lat, double lng) {
    const auto geo = geoApiService_;
    co_return co_await handleException(
        geo->getGeoLocation(lat, lng, kGeocodingProfile, kCountry, kGeocodingRadius));
}

QCoro::Task<DataState<std::vector<Feature>>> LocationRepositoryImpl::getNearByLocations(
    double lat, double lng) {
    const auto geo = geoApiService_;
    co_return co_await handleException(geo->getNearByLocation(lat, lng));
}

QCoro::Task<DataState<AutoComplete>> LocationRepositoryImpl::queryAutoComplete(
    QueryAutoCompleteParam param) {
    const auto api = apiServices_;
    co_return co_await handleException(api->queryAutoComplete(
        std::move(param.text), placesApiKey_, std::move(param.source), param.lng, param.lat));
}

QCoro::Task<DataState<PlaceDetail>> LocationRepositoryImpl::getPlaceDetail(
    GetPlaceDetailParam param) {
    const auto api = apiServices_;
    co_return co_await handleException(api->getPlaceDetail(
        std::move(param.placeId), placesApiKey_, std::move(param.sessiontoken),
        GetPlaceDetailParam::kFields, std::move(param.source), std::move(param.address)));
}

QCoro::Task<DataState<std::vector<RouteStop>>> LocationRepositoryImpl::getLocalRouteStops() {
    const auto dao = appDatabase_->autoCompleteDao();
    co_return co_await handleException(dao->getRouteStops());
}

QCoro::Task<DataState<NoData>> LocationRepositoryImpl::saveRouteStop(RouteStop stop) {
    const auto dao = appDatabase_->autoCompleteDao();
    co_return co_await handleException(written(dao->setRouteStop(std::move(stop))));
}

}  // namespace tindaro
