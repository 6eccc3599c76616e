#pragma once

#include "core/usecases/usecase.h"
#include "domain/repositories/order_repository.h"
#include "platform_channel/platform_channel.h"

#include <memory>

namespace tindaro {

/// The user's running rides: orders paying, assigning, accepted or in process whose service
/// is a ride service offered at the user's present position. Fails without an error when
/// there is no position or no service list.
class GetOnGoingOrdersUseCase : public UseCase<DataState<std::vector<Order>>, NoParams> {
public:
    GetOnGoingOrdersUseCase(std::shared_ptr<OrderRepository> repository,
                            PlatformChannelPtr platformChannel);

    QCoro::Task<DataState<std::vector<Order>>> call(
        std::optional<NoParams> = std::nullopt) override;

private:
    std::shared_ptr<OrderRepository> repository_;
    PlatformChannelPtr platformChannel_;
};

}  // namespace tindaro
