#pragma once

#include "core/usecases/usecase.h"
#include "domain/params/get_driver_info_book_now_params.h"
#include "domain/repositories/order_repository.h"

#include <memory>

namespace tindaro {

/// The driver behind a book-now code.
class GetDriverInfoBookNowUseCase
    : public UseCase<DataState<DriverInfoBookNow>, GetDriverInfoBookNowParams> {
public:
    explicit GetDriverInfoBookNowUseCase(std::shared_ptr<OrderRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DataState<DriverInfoBookNow>> call(
        std::optional<GetDriverInfoBookNowParams> params) override {
        const auto& p = requiredParams(params, "GetDriverInfoBookNowUseCase");
        return repository_->getDriverInfoBookNow(p.code, p.serviceId);
    }

private:
    std::shared_ptr<OrderRepository> repository_;
};

}  // namespace tindaro
