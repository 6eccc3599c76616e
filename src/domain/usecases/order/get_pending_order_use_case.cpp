#include "domain/usecases/order/get_pending_order_use_case.h"

#include "core/async/start_detached.h"
#include "core/clock.h"
#include "core/logger.h"
#include "utils/map_util.h"

namespace tindaro {

GetPendingOrderUseCase::GetPendingOrderUseCase(std::shared_ptr<OrderRepository> repository,
                                               PlatformChannelPtr platformChannel)
    : repository_(std::move(repository)), platformChannel_(std::move(platformChannel)) {}

std::int64_t GetPendingOrderUseCase::ageInMinutes(std::int64_t createdAt,
                                                  std::chrono::system_clock::time_point now) {
    const std::int64_t nowMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::int64_t nowMillis = nowMicros / 1000;
    // In microseconds, then whole minutes; integer division truncates as the age is meant to.
    return (nowMillis - createdAt) * 1000 / 60'000'000;
}

QCoro::Task<bool> GetPendingOrderUseCase::isStillValid(PlatformChannelPtr platformChannel,
                                                       const PendingOrder& order) {
    if (ageInMinutes(order.createdAt, Clock::now()) > kMaxAgeMinutes) {
        co_return false;
    }
    const auto here = co_await platformChannel->getCurrentLocation();
    if (!here || order.path.empty()) {
        co_return true;
    }
    const auto& start = order.path.front();
    try {
        // A NaN distance is not greater than the limit, so it passes.
        co_return !(MapUtil::distance(here->lat, here->lng, start.lat, start.lng) >
                    kMaxDistanceMetres);
    } catch (const std::exception& error) {
        logger().error("Error", error);
        co_return true;
    }
}

QCoro::Task<DataState<PendingOrder>> GetPendingOrderUseCase::call(std::optional<NoParams>) {
    const auto repository = repository_;
    const auto platformChannel = platformChannel_;
    const auto stored = co_await repository->getPendingOrders();
    if (stored.isFailed() || !stored.data() || stored.data()->empty()) {
        co_return DataFailed<PendingOrder>();
    }
    auto order = stored.data()->front();
    const bool valid = co_await isStillValid(platformChannel, order);
    if (valid) {
        co_return DataSuccess<PendingOrder>(std::move(order));
    }
    startDetached(repository->deletePendingOrders());
    co_return DataFailed<PendingOrder>();
}

}  // namespace tindaro
