/*
 * Runs the promo-code screens' requests as coroutines and publishes their outcomes as states. Each
 * public call builds its request on the caller's side and hands it to `launch` with a static
 * coroutine that gets the cubit as a shared pointer. That coroutine publishes loading on and off
 * around the use-case call, then data, an error or nothing. Applying a code asks for a fee
 * estimate of the order with the code set, and `judgeEstimate` decides from the answer for the
 * order's own service whether the code counts as applied. `receivedInLastPage_` is the only state
 * kept between calls.
 */
#include "presentation/blocs/promo_code/promo_code_cubit.h"

#include "core/async/start_detached.h"
#include "domain/params/estimate_fee_request_params.h"
#include "presentation/blocs/promo_code/apply_promo_code_failed.h"
#include "presentation/blocs/promo_code/apply_promo_code_success.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tindaro {

PromoCodeCubit::PromoCodeCubit(std::shared_ptr<GetPromoCodeListUseCase> getPromoCodeListUseCase,
                               std::shared_ptr<EstimateFeeUseCase> estimateFeeUseCase,
                               std::shared_ptr<GetPromoCodeUseCase> getPromoCodeUseCase)
    : getPromoCodeListUseCase_(std::move(getPromoCodeListUseCase)),
      estimateFeeUseCase_(std::move(estimateFeeUseCase)),
      getPromoCodeUseCase_(std::move(getPromoCodeUseCase)) {}

void PromoCodeCubit::getPromoCodePage(const OrderInfo& orderInfo, int offset) {
    if (!orderInfo.service || !orderInfo.paymentMethod) {
        throw std::invalid_argument(
            "PromoCodeCubit::getPromoCodePage needs an order with a service and a payment method");
    }
    std::optional<std::int64_t> orderFee;
    if (orderInfo.estimatedFee && orderInfo.estimatedFee->totalFee) {
        // The fee is cut toward zero, not rounded: a total of 12345.9 is sent as 12345. Without an
        // estimate, or without its total, no fee is sent.
        orderFee = static_cast<std::int64_t>(std::trunc(*orderInfo.estimatedFee->totalFee));
    }
    GetPromoCodeListParams params{.serviceId = orderInfo.service->id,
                                  .paymentMethod = orderInfo.paymentMethod->code,
                                  .path = orderInfo.path,
                                  .orderFee = orderFee,
                                  .distance = std::nullopt,
                                  .count = GetPromoCodeListParams::kPageSize,
                                  .offset = offset};
    launch(&PromoCodeCubit::loadPage, std::move(params));
}

void PromoCodeCubit::getPromoCode(std::string code) {
    launch(&PromoCodeCubit::loadCode, std::move(code));
}

void PromoCodeCubit::setPromoCode(PromoCode promo) {
    publish(UIDataLoadedState<PromoCode>{std::move(promo)});
}

void PromoCodeCubit::applyPromoCode(OrderInfo orderInfo, std::string code) {
    // The code is set on the order copy before the request is built, so the estimate is asked for
    // with it, and a success carries this same order.
    orderInfo.promoCode = std::move(code);
    auto params = EstimateFeeRequestParams::fromOrderInfo(orderInfo);
    launch(&PromoCodeCubit::tryCode, std::move(orderInfo), std::move(params));
}

QCoro::Task<> PromoCodeCubit::loadPage(std::shared_ptr<PromoCodeCubit> self,
                                       GetPromoCodeListParams params) {
    self->publish(UILoadingState{true});
    auto page = co_await self->getPromoCodeListUseCase_->call(std::move(params));
    self->publish(UILoadingState{false});
    if (page.isSuccess() && page.data()) {
        // Counted before the filter below: a page of 10 codes, 3 of them used up, stores 10 and
        // shows 7.
        self->receivedInLastPage_ = page.data()->size();
        // A code without uses left cannot be applied, so it is not offered.
        std::vector<PromoCode> usable;
        std::ranges::copy_if(*page.data(), std::back_inserter(usable),
                             [](const PromoCode& promo) { return promo.remainingUse >= 1; });
        self->publish(UIDataLoadedState<std::vector<PromoCode>>{std::move(usable)});
    } else if (page.isFailed() && page.error()) {
        self->publish(UIErrorState{page.error()});
    }
}

QCoro::Task<> PromoCodeCubit::loadCode(std::shared_ptr<PromoCodeCubit> self, std::string code) {
    self->publish(UILoadingState{true});
    auto promo = co_await self->getPromoCodeUseCase_->call(std::move(code));
    self->publish(UILoadingState{false});
    if (promo.isSuccess() && promo.data()) {
        self->publish(UIDataLoadedState<PromoCode>{*promo.data()});
    } else if (promo.isFailed() && promo.error()) {
        self->publish(UIErrorState{promo.error()});
    }
}

QCoro::Task<> PromoCodeCubit::tryCode(std::shared_ptr<PromoCodeCubit> self,
                                      OrderInfo orderInfo, EstimateFeeRequestParams params) {
    self->publish(UILoadingState{true});
    const auto answer = co_await self->estimateFeeUseCase_->call(std::move(params));
    // When publishing the end of loading returns false, nothing more is published for this answer.
    if (!self->publish(UILoadingState{false})) {
        co_return;
    }
    // A failure carrying an error is shown as that error; one without an error is a plain refusal
    // of the code.
    if (answer.isFailed()) {
        if (answer.error()) {
            self->publish(UIErrorState{answer.error()});
        } else {
            self->publish(ApplyPromoCodeFailed{});
        }
        co_return;
    }
    if (!answer.data()) {
        co_return;
    }
    if (auto state = judgeEstimate(*answer.data(), std::move(orderInfo))) {
        self->publish(std::move(*state));
    }
}

std::optional<PromoCodeCubit::State> PromoCodeCubit::judgeEstimate(
    const std::vector<EstimatedFeeData>& answer, OrderInfo orderInfo) {
    const EstimatedFeeData* forService = nullptr;
    if (orderInfo.service) {
        // Only the entry whose `serviceId` matches the order's service counts. Entries for other
        // services are ignored.
        const auto it =
            std::ranges::find(answer, orderInfo.service->id, &EstimatedFeeData::serviceId);
        forService = it == answer.end() ? nullptr : &*it;
    }
    // An order without a service, an answer without its entry, or an entry with an error all
    // refuse the code.
    if (forService == nullptr || forService->error) {
        return ApplyPromoCodeFailed{};
    }
    if (!forService->data) {
        return std::nullopt;
    }
    const auto& fee = *forService->data;
    // The server may accept a code and still take nothing off: that is no discount to show.
    const bool refused = fee.promoErrorMessage.has_value() || fee.discount < 1 ||
                         static_cast<double>(fee.subtotalPrice) == fee.totalPrice;
    // Subtotal 50000, total 45000, discount 5000, no promo message: applied. Subtotal 50000, total
    // 50000.0: refused, even with a discount of 5000.
    if (refused) {
        return ApplyPromoCodeFailed{};
    }
    // The order returned in the success carries both the code and the discounted estimate.
    orderInfo.estimatedFee = fee;
    return ApplyPromoCodeSuccess{std::move(orderInfo)};
}

}  // namespace tindaro
