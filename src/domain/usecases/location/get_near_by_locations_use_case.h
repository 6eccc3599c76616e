#pragma once

#include "core/usecases/usecase.h"
#include "domain/params/location_params.h"
#include "domain/repositories/location_repository.h"

#include <memory>

namespace tindaro {

/// Places near a point.
class GetNearByLocationsUseCase : public UseCase<DataState<std::vector<Feature>>, LocationParams> {
public:
    explicit GetNearByLocationsUseCase(std::shared_ptr<LocationRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DataState<std::vector<Feature>>> call(
        std::optional<LocationParams> params) override {
        const auto& p = requiredParams(params, "GetNearByLocationsUseCase");
        return repository_->getNearByLocations(p.lat, p.lng);
    }

private:
    std::shared_ptr<LocationRepository> repository_;
};

}  // namespace tindaro
