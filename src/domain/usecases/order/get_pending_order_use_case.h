#pragma once

#include "core/usecases/usecase.h"
#include "domain/repositories/order_repository.h"
#include "platform_channel/platform_channel.h"

#include <chrono>
#include <memory>

namespace tindaro {

/// The unfinished booking kept on the device, when it is still worth offering: at most 15
/// whole minutes old and, when the position is known, started within 300 metres of here.
/// A stale one is deleted (without waiting) and the call fails without an error.
class GetPendingOrderUseCase : public UseCase<DataState<PendingOrder>, NoParams> {
public:
    static constexpr std::int64_t kMaxAgeMinutes = 15;
    static constexpr double kMaxDistanceMetres = 300;

    GetPendingOrderUseCase(std::shared_ptr<OrderRepository> repository,
                           PlatformChannelPtr platformChannel);

    QCoro::Task<DataState<PendingOrder>> call(std::optional<NoParams> = std::nullopt) override;

    /// Whole minutes between `createdAt` (milliseconds since the epoch) and `now`, both
    /// truncated to milliseconds first.
    static std::int64_t ageInMinutes(std::int64_t createdAt,
                                     std::chrono::system_clock::time_point now);

private:
    static QCoro::Task<bool> isStillValid(PlatformChannelPtr platformChannel,
                                          const PendingOrder& order);

    std::shared_ptr<OrderRepository> repository_;
    PlatformChannelPtr platformChannel_;
};

}  // namespace tindaro
