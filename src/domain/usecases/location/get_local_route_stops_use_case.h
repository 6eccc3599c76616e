#pragma once

#include "core/usecases/usecase.h"
#include "domain/repositories/location_repository.h"

#include <memory>

namespace tindaro {

/// The recent stops kept on the device, oldest first.
class GetLocalRouteStopsUseCase : public UseCase<DataState<std::vector<RouteStop>>, NoParams> {
public:
    explicit GetLocalRouteStopsUseCase(std::shared_ptr<LocationRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DataState<std::vector<RouteStop>>> call(
        std::optional<NoParams> = std::nullopt) override {
        return repository_->getLocalRouteStops();
    }

private:
    std::shared_ptr<LocationRepository> repository_;
};

}  // namespace tindaro
