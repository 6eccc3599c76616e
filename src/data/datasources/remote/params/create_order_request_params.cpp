#include "data/datasources/remote/params/create_order_request_params.h"

#include "core/json/json_writer.h"
#include "data/models/route_stop_model.h"
#include "data/models/special_request_model.h"

namespace tindaro {

namespace {

using nlohmann::ordered_json;

}  // namespace

CreateOrderRequestParams CreateOrderRequestParams::fromEntity(const OrderInfo& orderInfo) {
    return CreateOrderRequestParams(orderInfo.promoCode, orderInfo.path,
                                    OrderInfoParts{
                                        .service = orderInfo.service,
                                        .paymentMethod = orderInfo.paymentMethod,
                                        .estimatedFee = orderInfo.estimatedFee,
                                        .booknowSupplierId = orderInfo.booknowSupplierId,
                                        .requests = orderInfo.requests,
                                    });
}

ordered_json CreateOrderRequestParams::toJson() const {
    auto stops = ordered_json::array();
    for (const auto& stop : path) {
        stops.push_back(RouteStopModel::fromEntity(stop).toJson());
    }
    auto chosenRequests = ordered_json::array();
    if (requests) {
        for (const auto& request : *requests) {
            chosenRequests.push_back(SpecialRequestModel{request}.toJson());
        }
    }
    return ordered_json{
        {"service_id", service ? ordered_json(service->id) : ordered_json()},
        {"order_time", orderTime()},
        {"path", std::move(stops)},
        {"payment_method",
         paymentMethod ? ordered_json(paymentMethod->getCreateOrderMethodCode()) : ordered_json()},
        {"total_pay", estimatedFee ? orNull(estimatedFee->totalPay) : ordered_json()},
        {"order_type", orderType()},
        {"requests", std::move(chosenRequests)},
        {"promo_code", orNull(promoCode)},
        {"booknow_supplier_id", orNull(booknowSupplierId)},
        {"allowed_vehicles", service ? ordered_json(service->defaultVehicles) : ordered_json()},
    };
}

}  // namespace tindaro
