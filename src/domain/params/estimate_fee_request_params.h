#pragma once

#include "domain/entities/order_info/order_info.h"
#include "domain/entities/route_stop/route_stop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// One service to price in a fee request, with the special requests chosen for it.
class ServiceRequestParams {
public:
    std::string id;
    /// The ids of the chosen requests; nothing when the order has no request list.
    std::optional<std::vector<std::string>> requests;
};

/// What a fee estimate asks for. Its JSON body is written by the REST client.
class EstimateFeeRequestParams {
public:
    /// The request for the order being composed: its chosen service, method code ("CARD"
    /// for any card), route, requests and promo code; the order time is left 0. The stops
    /// are copied as they are now (their entrance lists stay shared).
    static EstimateFeeRequestParams fromOrderInfo(const OrderInfo& orderInfo);

    std::int64_t orderTime = 0;
    /// A payment method code.
    std::optional<std::string> paymentMethod;
    std::vector<RouteStop> path;
    std::vector<ServiceRequestParams> services;
    std::optional<std::string> promoCode;
};

}  // namespace tindaro
