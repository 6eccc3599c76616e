#pragma once

#include "core/usecases/usecase.h"
#include "domain/repositories/location_repository.h"

#include <memory>

namespace tindaro {

/// Records a stop the user used among the recent stops.
class SaveRouteStopUseCase : public UseCase<DataState<NoData>, RouteStop> {
public:
    explicit SaveRouteStopUseCase(std::shared_ptr<LocationRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DataState<NoData>> call(std::optional<RouteStop> params) override {
        const auto& p = requiredParams(params, "SaveRouteStopUseCase");
        return repository_->saveRouteStop(p);
    }

private:
    std::shared_ptr<LocationRepository> repository_;
};

}  // namespace tindaro
