#include "domain/params/estimate_fee_request_params.h"

namespace tindaro {

EstimateFeeRequestParams EstimateFeeRequestParams::fromOrderInfo(const OrderInfo& orderInfo) {
    EstimateFeeRequestParams params;
    if (orderInfo.paymentMethod) {
        params.paymentMethod = orderInfo.paymentMethod->getCreateOrderMethodCode();
    }
    if (orderInfo.path) {
        for (const auto& stop : *orderInfo.path) {
            params.path.push_back(*stop);
        }
    }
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
