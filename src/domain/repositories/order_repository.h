#pragma once

#include "core/resources/data_state.h"
#include "domain/entities/driver_info_book_now/driver_info_book_now.h"
#include "domain/entities/estimated_fee/estimated_fee_data.h"
#include "domain/entities/eta/eta.h"
#include "domain/entities/near_by_driver/near_by_driver.h"
#include "domain/entities/order/order.h"
#include "domain/entities/order/order_status.h"
#include "domain/entities/order_detail/order_detail.h"
#include "domain/entities/order_info/order_info.h"
#include "domain/entities/pending_order/pending_order.h"
#include "domain/entities/service/service_provider.h"
#include "domain/params/estimate_fee_request_params.h"

#include <QCoro/QCoroTask>
#include <string>
#include <vector>

namespace tindaro {

/// Everything about orders: services at a point, fees, creation, running orders, drivers
/// and arrival time, book-now codes, and the unfinished booking kept on the device. No
/// operation throws.
class OrderRepository {
public:
    virtual ~OrderRepository() = default;

    /// The ride services offered at a point.
    virtual QCoro::Task<DataState<std::vector<ServiceProvider>>> getServiceList(double lat,
                                                                                double lng) = 0;
    virtual QCoro::Task<DataState<std::vector<NearByDriver>>> getNearByDrivers(
        std::string serviceId, double lat, double lng) = 0;
    /// Arrival time from point b (the driver) to point a (the pickup).
    virtual QCoro::Task<DataState<Eta>> getETA(double latA, double lngA, double latB,
                                               double lngB) = 0;
    virtual QCoro::Task<DataState<std::vector<EstimatedFeeData>>> estimateFee(
        EstimateFeeRequestParams params) = 0;
    /// Places the order; the result is the created order.
    virtual QCoro::Task<DataState<Order>> createOrder(OrderInfo orderInfo) = 0;
    /// The user's orders in any of `statuses`.
    virtual QCoro::Task<DataState<std::vector<Order>>> getOrders(
        std::vector<OrderStatus> statuses) = 0;
    virtual QCoro::Task<DataState<OrderDetail>> getOrderDetail(std::string orderId) = 0;
    virtual QCoro::Task<DataState<DriverInfoBookNow>> getDriverInfoBookNow(
        std::string code, std::string serviceId) = 0;
    virtual QCoro::Task<DataState<std::vector<PendingOrder>>> getPendingOrders() = 0;
    virtual QCoro::Task<DataState<NoData>> savePendingOrder(PendingOrder order) = 0;
    virtual QCoro::Task<DataState<NoData>> deletePendingOrders() = 0;
};

}  // namespace tindaro
