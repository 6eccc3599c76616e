#pragma once

#include "data/repositories/repository_mixin.h"
#include "domain/repositories/order_repository.h"
#include "platform_channel/platform_channel.h"

#include <memory>

namespace tindaro {

class ApiServices;
class AppConfig;
class AppDatabase;

class OrderRepositoryImpl : public OrderRepository, private RepositoryMixin {
public:
    OrderRepositoryImpl(std::shared_ptr<ApiServices> apiServices,
                        std::shared_ptr<AppConfig> appConfig,
                        std::shared_ptr<AppDatabase> appDatabase,
                        PlatformChannelPtr platformChannel);

    /// Ride services only ("RIDE").
    QCoro::Task<DataState<std::vector<ServiceProvider>>> getServiceList(double lat,
                                                                        double lng) override;
    /// Asked with the user's current access token.
    QCoro::Task<DataState<std::vector<NearByDriver>>> getNearByDrivers(std::string serviceId,
                                                                       double lat,
                                                                       double lng) override;
    QCoro::Task<DataState<Eta>> getETA(double latA, double lngA, double latB, double lngB) override;
    QCoro::Task<DataState<std::vector<EstimatedFeeData>>> estimateFee(
        EstimateFeeRequestParams params) override;
    /// Sends the host's attribution data along when the host has some.
    QCoro::Task<DataState<Order>> createOrder(OrderInfo orderInfo) override;
    /// With the platform's fixed field list and the statuses' texts joined by ",".
    QCoro::Task<DataState<std::vector<Order>>> getOrders(
        std::vector<OrderStatus> statuses) override;
    QCoro::Task<DataState<OrderDetail>> getOrderDetail(std::string orderId) override;
    QCoro::Task<DataState<DriverInfoBookNow>> getDriverInfoBookNow(std::string code,
                                                                   std::string serviceId) override;
    QCoro::Task<DataState<std::vector<PendingOrder>>> getPendingOrders() override;
    QCoro::Task<DataState<NoData>> savePendingOrder(PendingOrder order) override;
    QCoro::Task<DataState<NoData>> deletePendingOrders() override;

    static constexpr const char* kRideDeliveryType = "RIDE";

private:
    std::shared_ptr<ApiServices> apiServices_;
    std::shared_ptr<AppConfig> appConfig_;
    std::shared_ptr<AppDatabase> appDatabase_;
    PlatformChannelPtr platformChannel_;
};

}  // namespace tindaro
