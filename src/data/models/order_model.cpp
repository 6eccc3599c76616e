#include "data/models/order_model.h"

#include "core/json/json_reader.h"
#include "data/models/route_stop_model.h"

namespace tindaro {

OrderModel OrderModel::fromJson(const nlohmann::json& map) {
    expectObject(map, "order");
    // Some answers name the id "order_id". An "_id" of the wrong kind is a malformed
    // answer, not a reason to look elsewhere.
    auto id = readOptionalString(map, "_id");
    OrderModel model;
    model.id = id ? std::move(*id) : readString(map, "order_id");
    model.serviceId = readString(map, "service_id");
    readString(map, "status");
    return model;
}

CreateOrderResponseModel CreateOrderResponseModel::fromJson(const nlohmann::json& map) {
    expectObject(map, "create order response");
    CreateOrderResponseModel model;
    model.order = OrderModel::fromJson(readObject(map, "order"));
    return model;
}

OrderDetailModel OrderDetailModel::fromJson(const nlohmann::json& map) {
    expectObject(map, "order detail");
    OrderDetailModel model;
    for (const auto& stop : readArray(map, "path")) {
        model.path.push_back(RouteStopModel::fromJson(stop));
    }
    model.paymentMethod = readOptionalString(map, "payment_method");
    return model;
}

}  // namespace tindaro
