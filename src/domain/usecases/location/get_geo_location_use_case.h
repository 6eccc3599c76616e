#pragma once

#include "core/usecases/usecase.h"
#include "domain/params/get_geo_location_params.h"
#include "domain/repositories/location_repository.h"

#include <memory>

namespace tindaro {

/// The place at a point.
class GetGeoLocationUseCase : public UseCase<DataState<Feature>, GetGeoLocationParams> {
public:
    explicit GetGeoLocationUseCase(std::shared_ptr<LocationRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DataState<Feature>> call(std::optional<GetGeoLocationParams> params) override {
        const auto& p = requiredParams(params, "GetGeoLocationUseCase");
        return repository_->getGeoLocation(p.lat, p.lng);
    }

private:
    std::shared_ptr<LocationRepository> repository_;
};

}  // namespace tindaro
