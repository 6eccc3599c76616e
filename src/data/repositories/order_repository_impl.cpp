#include "data/repositories/order_repository_impl.h"

#include "config/app_config.h"
#include "data/datasources/local/app_database.h"
#include "data/datasources/local/daos/order_dao.h"
#include "data/datasources/remote/api_service.h"
#include "data/datasources/remote/params/create_order_request_params.h"
#include "platform_channel/platform_channel.h"

namespace tindaro {

namespace {

QCoro::Task<Order> placeOrder(std::shared_ptr<ApiServices> api, PlatformChannelPtr host,
                              OrderInfo orderInfo) {
    auto conversionData = co_await host->getAppsFlyerConversionData();
    auto response = co_await api->createOrder(CreateOrderRequestParams::fromEntity(orderInfo),
                                              std::move(conversionData));
    co_return std::move(response.order);
}

std::string statusesText(const std::vector<OrderStatus>& statuses) {
    std::string text;
    for (const auto status : statuses) {
        if (!text.empty()) {
            text += ',';
        }
        text += orderStatusText(status);
    }
    return text;
}

}  // namespace

// Each operation copies the services it needs before its first suspension, so a request
// still running when the repository is dropped keeps them alive on its own.

OrderRepositoryImpl::OrderRepositoryImpl(std::shared_ptr<ApiServices> apiServices,
                                         std::shared_ptr<AppConfig> appConfig,
                                         std::shared_ptr<AppDatabase> appDatabase,
                                         PlatformChannelPtr platformChannel)
    : apiServices_(std::move(apiServices)),
      appConfig_(std::move(appConfig)),
      appDatabase_(std::move(appDatabase)),
      platformChannel_(std::move(platformChannel)) {}

QCoro::Task<DataState<std::vector<ServiceProvider>>> OrderRepositoryImpl::getServiceList(
    double lat, double lng) {
    const auto api = apiServices_;
    co_return co_await handleException(api->getServiceList(lat, lng, kRideDeliveryType));
}

QCoro::Task<DataState<std::vector<NearByDriver>>> OrderRepositoryImpl::getNearByDrivers(
    std::string serviceId, double lat, double lng) {
    const auto api = apiServices_;
    co_return co_await handleException(
        api->getNearByDriver(lat, lng, std::move(serviceId), appConfig_->token));
}

QCoro::Task<DataState<Eta>> OrderRepositoryImpl::getETA(double latA, double lngA, double latB,
                                                        double lngB) {
    const auto api = apiServices_;
    co_return co_await handleException(api->eta(latA, lngA, latB, lngB));
}

QCoro::Task<DataState<std::vector<EstimatedFeeData>>> OrderRepositoryImpl::estimateFee(
    EstimateFeeRequestParams params) {
    const auto api = apiServices_;
    co_return co_await handleException(api->estimateFee(std::move(params)));
}

QCoro::Task<DataState<Order>> OrderRepositoryImpl::createOrder(OrderInfo orderInfo) {
    co_return co_await handleException(
        placeOrder(apiServices_, platformChannel_, std::move(orderInfo)));
}

QCoro::Task<DataState<std::vector<Order>>> OrderRepositoryImpl::getOrders(
    std::vector<OrderStatus> statuses) {
    const auto api = apiServices_;
    co_return co_await handleException(
        api->getOrders(ApiServices::kOrderFields, statusesText(statuses)));
}

QCoro::Task<DataState<OrderDetail>> OrderRepositoryImpl::getOrderDetail(std::string orderId) {
    const auto api = apiServices_;
    co_return co_await handleException(api->getOrderDetail(std::move(orderId)));
}

QCoro::Task<DataState<DriverInfoBookNow>> OrderRepositoryImpl::getDriverInfoBookNow(
    std::string code, std::string serviceId) {
    const auto api = apiServices_;
    co_return co_await handleException(
        api->getDriverInfoBookNow(std::move(code), std::move(serviceId)));
}

QCoro::Task<DataState<std::vector<PendingOrder>>> OrderRepositoryImpl::getPendingOrders() {
    const auto dao = appDatabase_->orderDao();
    co_return co_await handleException(dao->getPendingOrderList());
}

QCoro::Task<DataState<NoData>> OrderRepositoryImpl::savePendingOrder(PendingOrder order) {
    const auto dao = appDatabase_->orderDao();
    co_return co_await handleException(written(dao->savePendingOrder(std::move(order))));
}

QCoro::Task<DataState<NoData>> OrderRepositoryImpl::deletePendingOrders() {
    const auto dao = appDatabase_->orderDao();
    co_return co_await handleException(dao->deleteAllPendingOrder());
}

}  // namespace tindaro
