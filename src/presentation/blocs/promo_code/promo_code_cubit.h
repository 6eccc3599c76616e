#pragma once

#include "core/bloc/cubit.h"
#include "domain/entities/order_info/order_info.h"
#include "domain/entities/promo_code/promo_code.h"
#include "domain/usecases/order/estimate_fee_use_case.h"
#include "domain/usecases/promo_code/get_promo_code_list_use_case.h"
#include "domain/usecases/promo_code/get_promo_code_use_case.h"
#include "presentation/blocs/promo_code/apply_promo_code_failed.h"
#include "presentation/blocs/promo_code/apply_promo_code_success.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <string>

namespace tindaro {

/// State holder of the promo-code list and detail screens: loads the codes offered for an
/// order, loads one code, and tries a code against the fee service. A code counts as applied
/// only when the estimate of the order's service comes back with a real discount.
///
/// Every request is wrapped in `UILoadingState` on and off. Loads publish
/// `UIDataLoadedState` (a list of `PromoCode`, or one); applying publishes
/// `ApplyPromoCodeSuccess` or `ApplyPromoCodeFailed`; a failure with an error publishes
/// `UIErrorState`, and an outcome with nothing to show publishes nothing.
class PromoCodeCubit
    : public Cubit<UIInitialState, UILoadingState, UIErrorState,
                   UIDataLoadedState<std::vector<PromoCode>>, UIDataLoadedState<PromoCode>,
                   ApplyPromoCodeSuccess, ApplyPromoCodeFailed> {
public:
    PromoCodeCubit(std::shared_ptr<GetPromoCodeListUseCase> getPromoCodeListUseCase,
                   std::shared_ptr<EstimateFeeUseCase> estimateFeeUseCase,
                   std::shared_ptr<GetPromoCodeUseCase> getPromoCodeUseCase);

    /// One page of the codes for `orderInfo`, starting after the `offset` codes already
    /// shown. The order must have a service and a payment method (the list is only offered
    /// for such an order); without them this throws `std::invalid_argument` and publishes
    /// nothing.
    void getPromoCodePage(const OrderInfo& orderInfo, int offset);
    /// How many codes the platform sent for the newest page, before the ones without uses
    /// left were dropped: what the next page's offset and the end of the list go by.
    std::size_t receivedInLastPage() const { return receivedInLastPage_; }
    /// One code by its text.
    void getPromoCode(std::string code);
    /// Shows `promo` as the loaded code, without a request.
    void setPromoCode(PromoCode promo);
    /// Tries `code` on `orderInfo`, the list screen's copy of the order. When the code
    /// applies, the success carries the order with the code and the new estimate.
    void applyPromoCode(OrderInfo orderInfo, std::string code);

private:
    static QCoro::Task<> loadPage(std::shared_ptr<PromoCodeCubit> self,
                                  GetPromoCodeListParams params);
    static QCoro::Task<> loadCode(std::shared_ptr<PromoCodeCubit> self, std::string code);
    static QCoro::Task<> tryCode(std::shared_ptr<PromoCodeCubit> self, OrderInfo orderInfo,
                                 EstimateFeeRequestParams params);

    /// The state that the fee service's answer for the order's service calls for (none when
    /// it gives nothing to show); an applied code comes back with its estimate in the order.
    static std::optional<State> judgeEstimate(const std::vector<EstimatedFeeData>& answer,
                                              OrderInfo orderInfo);

    std::shared_ptr<GetPromoCodeListUseCase> getPromoCodeListUseCase_;
    std::shared_ptr<EstimateFeeUseCase> estimateFeeUseCase_;
    std::shared_ptr<GetPromoCodeUseCase> getPromoCodeUseCase_;
    std::size_t receivedInLastPage_ = 0;
};

}  // namespace tindaro
