#include "domain/usecases/order/save_pending_order_use_case.h"

namespace tindaro {

SavePendingOrderUseCase::SavePendingOrderUseCase(std::shared_ptr<OrderRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<DataState<NoData>> SavePendingOrderUseCase::call(
    std::optional<PendingOrder> params) {
    const auto repository = repository_;
    auto order = requiredParams(params, "SavePendingOrderUseCase");
    co_await repository->deletePendingOrders();
    co_return co_await repository->savePendingOrder(std::move(order));
}

}  // namespace tindaro
