#include "domain/params/estimate_fee_request_params.h"

namespace tindaro {

EstimateFeeRequestParams EstimateFeeRequestParams::fromOrderInfo(const OrderInfo& orderInfo) {
    EstimateFeeRequestParams params;
    if (orderInfo.paymentMethod) {
        params.paymentMethod = orderInfo.paymentMethod->getCreateOrderMethodCode();
    }
    params.path = orderInfo.path;
    ServiceRequestParams service{orderInfo.service ? orderInfo.service->id : std::string(),
                                 std::nullopt};
    if (orderInfo.requests) {
        service.requests.emplace();
        for (const auto& request : *orderInfo.requests) {
            service.requests->push_back(request.id);
        }
    }
    params.services.push_back(std::move(service));
    params.promoCode = orderInfo.promoCode;
    return params;
}

}  // namespace tindaro
