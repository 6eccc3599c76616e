#pragma once

#include "core/usecases/usecase.h"
#include "domain/repositories/order_repository.h"

#include <memory>

namespace tindaro {

/// Keeps `params` as the one unfinished booking on the device: whatever was stored is
/// deleted first.
class SavePendingOrderUseCase : public UseCase<DataState<NoData>, PendingOrder> {
public:
    explicit SavePendingOrderUseCase(std::shared_ptr<OrderRepository> repository);

    QCoro::Task<DataState<NoData>> call(std::optional<PendingOrder> params) override;

private:
    std::shared_ptr<OrderRepository> repository_;
};

}  // namespace tindaro
