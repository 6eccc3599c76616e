/*
 * Picks, on each opening, between the promo code's detail route and the code list route, sends the
 * promo analytics event, and turns whatever the pushed route closes with into an Outcome. The two
 * helpers await the navigator's task and read its std::any result by type, so a result of any
 * other type, or none, gives an Outcome with nothing set.
 */
#include "presentation/view/screen_booking/promo_flow.h"

#include "platform_channel/analytics_event.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/route_names.h"
#include "presentation/navigation/arguments/promo_code_detail_arguments.h"

#include <any>

namespace tindaro {

namespace {

bool hasCode(const OrderInfo& order) {
    return order.promoCode && !order.promoCode->empty();
}

QCoro::Task<PromoFlow::Outcome> outcomeOfDetail(QCoro::Task<std::any> shown) {
    const std::any answer = co_await std::move(shown);
    // A null pointer, meaning no string or an empty result, leaves removeCode false.
    const auto* said = std::any_cast<std::string>(&answer);
    co_return PromoFlow::Outcome{.removeCode = said && *said == PromoCodeDetailArguments::kUsed};
}

QCoro::Task<PromoFlow::Outcome> outcomeOfList(QCoro::Task<std::any> opened) {
    const std::any result = co_await std::move(opened);
    PromoFlow::Outcome outcome;
    // Only an OrderInfo result fills chosen; closing the list without a choice leaves it empty.
    if (const auto* chosen = std::any_cast<OrderInfo>(&result)) {
        outcome.chosen = *chosen;
    }
    co_return outcome;
}

}  // namespace

PromoFlow::PromoFlow(PlatformChannelPtr platformChannel)
    : platformChannel_(std::move(platformChannel)) {}

bool PromoFlow::canOpen(const OrderInfo& order) {
    return hasCode(order) || (order.service && order.paymentMethod);
}

QCoro::Task<PromoFlow::Outcome> PromoFlow::open(Navigator& navigator,
                                               const OrderInfo& order) const {
    AnalyticsEvent::placeOrderPromo().track(*platformChannel_);
    if (hasCode(order)) {
        // The code's detail; using it here means taking it off the order.
        return outcomeOfDetail(navigator.pushNamed(RouteNames::kPromoCodeDetail, *order.promoCode));
    }
    return outcomeOfList(navigator.pushNamed(RouteNames::kPromoCodeList, order.clone()));
}

}  // namespace tindaro
