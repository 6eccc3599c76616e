#include "domain/usecases/order/get_on_going_orders_use_case.h"

#include <set>

namespace tindaro {

GetOnGoingOrdersUseCase::GetOnGoingOrdersUseCase(std::shared_ptr<OrderRepository> repository,
                                                 PlatformChannelPtr platformChannel)
    : repository_(std::move(repository)), platformChannel_(std::move(platformChannel)) {}

QCoro::Task<DataState<std::vector<Order>>> GetOnGoingOrdersUseCase::call(std::optional<NoParams>) {
    const auto repository = repository_;
    const auto platformChannel = platformChannel_;
    const auto position = co_await platformChannel->getCurrentLocationOrPickup();
    if (!position) {
        co_return DataFailed<std::vector<Order>>();
    }
    const auto services = co_await repository->getServiceList(position->lat, position->lng);
    if (services.isFailed() || !services.data()) {
        co_return DataFailed<std::vector<Order>>();
    }
    std::set<std::string> rideServiceIds;
    for (const auto& service : *services.data()) {
        if (service.isRideService()) {
            rideServiceIds.insert(service.id);
        }
    }
    std::vector<OrderStatus> statuses(kRunningOrderStatuses.begin(), kRunningOrderStatuses.end());
    auto orders = co_await repository->getOrders(std::move(statuses));
    if (orders.isFailed() || !orders.data()) {
        co_return orders;
    }
    std::vector<Order> running;
    for (auto& order : *orders.data()) {
        if (rideServiceIds.contains(order.serviceId)) {
            running.push_back(std::move(order));
        }
    }
    co_return DataSuccess<std::vector<Order>>(std::move(running));
}

}  // namespace tindaro
