#pragma once

#include "core/usecases/usecase.h"
#include "domain/params/get_promo_code_list_params.h"
#include "domain/repositories/promo_code_repository.h"

#include <memory>

namespace tindaro {

/// One page of the promo codes that suit the order: pages are always of 20 codes, and the
/// distance is not sent.
class GetPromoCodeListUseCase
    : public UseCase<DataState<std::vector<PromoCode>>, GetPromoCodeListParams> {
public:
    explicit GetPromoCodeListUseCase(std::shared_ptr<PromoCodeRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DataState<std::vector<PromoCode>>> call(
        std::optional<GetPromoCodeListParams> params) override {
        const auto& p = requiredParams(params, "GetPromoCodeListUseCase");
        return repository_->getPromoCodePage(p.serviceId, p.paymentMethod, p.orderFee, std::nullopt,
                                             p.path, GetPromoCodeListParams::kPageSize, p.offset);
    }

private:
    std::shared_ptr<PromoCodeRepository> repository_;
};

}  // namespace tindaro
