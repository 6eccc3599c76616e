#pragma once

#include "data/repositories/repository_mixin.h"
#include "domain/repositories/promo_code_repository.h"

#include <memory>

namespace tindaro {

class ApiServices;

class PromoCodeRepositoryImpl : public PromoCodeRepository, private RepositoryMixin {
public:
    explicit PromoCodeRepositoryImpl(std::shared_ptr<ApiServices> apiServices);

    /// Sends the pickup as "lat"/"lng" and the other stops as "drop_offs" (a JSON list of
    /// {"lat", "lng"} objects); `distance` is never sent.
    QCoro::Task<DataState<std::vector<PromoCode>>> getPromoCodePage(
        std::string serviceId, std::string paymentMethod, std::optional<std::int64_t> orderFee,
        std::optional<double> distance, std::vector<RouteStop> path, int count,
        int offset) override;
    QCoro::Task<DataState<PromoCode>> getPromoCode(std::string code) override;

    /// The "drop_offs" text for `path`: nothing when it has no stop after the pickup.
    static std::optional<std::string> dropOffsText(const std::vector<RouteStop>& path);

private:
    std::shared_ptr<ApiServices> apiServices_;
};

}  // namespace tindaro
