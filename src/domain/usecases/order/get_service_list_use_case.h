#pragma once

#include "core/usecases/usecase.h"
#include "domain/params/location_params.h"
#include "domain/repositories/order_repository.h"

#include <memory>

namespace tindaro {

/// The ride services offered at a point.
class GetServiceListUseCase
    : public UseCase<DataState<std::vector<ServiceProvider>>, LocationParams> {
public:
    explicit GetServiceListUseCase(std::shared_ptr<OrderRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DataState<std::vector<ServiceProvider>>> call(
        std::optional<LocationParams> params) override {
        const auto& p = requiredParams(params, "GetServiceListUseCase");
        return repository_->getServiceList(p.lat, p.lng);
    }

private:
    std::shared_ptr<OrderRepository> repository_;
};

}  // namespace tindaro
