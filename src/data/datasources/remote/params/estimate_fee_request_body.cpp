#include "data/datasources/remote/params/estimate_fee_request_body.h"

#include "core/json/json_writer.h"
#include "data/models/route_stop_model.h"
#include "data/models/special_request_model.h"

namespace tindaro {

using nlohmann::ordered_json;

namespace {

ordered_json serviceJson(const ServiceRequestParams& service) {
    auto requests = ordered_json::array();
    if (service.requests) {
        for (const auto& id : *service.requests) {
            SpecialRequestModel request;
            request.id = id;
            requests.push_back(request.toJson());
        }
    }
    return ordered_json{{"_id", service.id}, {"requests", std::move(requests)}};
}

}  // namespace

ordered_json EstimateFeeRequestBody::toJson(const EstimateFeeRequestParams& params) {
    auto stops = ordered_json::array();
    for (const auto& stop : params.path) {
        stops.push_back(RouteStopModel::fromEntity(stop).toJson());
    }
    auto priced = ordered_json::array();
    for (const auto& service : params.services) {
        priced.push_back(serviceJson(service));
    }
    return ordered_json{
        {"order_time", params.orderTime},
        {"payment_method", orNull(params.paymentMethod)},
        {"path", std::move(stops)},
        {"services", std::move(priced)},
        {"promo_code", params.promoCode.value_or("")},
    };
}

}  // namespace tindaro
