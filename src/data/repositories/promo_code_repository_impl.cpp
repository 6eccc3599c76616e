#include "data/repositories/promo_code_repository_impl.h"

#include "data/datasources/remote/api_service.h"

#include <nlohmann/json.hpp>

namespace tindaro {

PromoCodeRepositoryImpl::PromoCodeRepositoryImpl(std::shared_ptr<ApiServices> apiServices)
    : apiServices_(std::move(apiServices)) {}

std::optional<std::string> PromoCodeRepositoryImpl::dropOffsText(
    const std::vector<RouteStop>& path) {
    if (path.size() < 2) {
        return std::nullopt;
    }
    auto dropOffs = nlohmann::ordered_json::array();
    for (auto stop = std::next(path.begin()); stop != path.end(); ++stop) {
        dropOffs.push_back({{"lat", stop->lat}, {"lng", stop->lng}});
    }
    return dropOffs.dump();
}

QCoro::Task<DataState<std::vector<PromoCode>>> PromoCodeRepositoryImpl::getPromoCodePage(
    std::string serviceId, std::string paymentMethod, std::optional<std::int64_t> orderFee,
    std::optional<double> /*distance*/, std::vector<RouteStop> path, int count, int offset) {
    const auto api = apiServices_;
    std::optional<double> lat;
    std::optional<double> lng;
    if (!path.empty()) {
        lat = path.front().lat;
        lng = path.front().lng;
    }
    co_return co_await handleException(
        api->getPromoCodePage(std::move(serviceId), std::move(paymentMethod), orderFee,
                              std::nullopt, lat, lng, dropOffsText(path), count, offset));
}

QCoro::Task<DataState<PromoCode>> PromoCodeRepositoryImpl::getPromoCode(std::string code) {
    const auto api = apiServices_;
    co_return co_await handleException(api->getPromoCode(std::move(code)));
}

}  // namespace tindaro
