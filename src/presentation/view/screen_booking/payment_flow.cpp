/*
 * Builds the question the host's payment picker is asked with from the order's service, method and
 * fee, then asks the host and passes back the chosen method code. questionFor is static and reads
 * only the order. ask builds the question synchronously and hands copies to the coroutine, so the
 * order is not read after ask returns.
 */
#include "presentation/view/screen_booking/payment_flow.h"

#include "core/logger.h"
#include "platform_channel/analytics_event.h"
#include "utils/number_utils.h"

namespace tindaro {

namespace {

QCoro::Task<std::optional<std::string>> askHost(PlatformChannelPtr platform,
                                                PaymentFlow::Question question) {
    auto asked = platform->getOrderPaymentMethod(question.childAccount, question.methodId,
                                                 question.serviceId, question.balance);
    auto code = co_await std::move(asked);
    AnalyticsEvent::placeOrderPaymentPicked().track(*platform);
    co_return code;
}

}  // namespace

PaymentFlow::PaymentFlow(PlatformChannelPtr platformChannel)
    : platformChannel_(std::move(platformChannel)) {}

PaymentFlow::Question PaymentFlow::questionFor(const OrderInfo& order) {
    Question question;
    // Absent parts keep their defaults: an empty serviceId, no methodId and no childAccount.
    if (order.service) {
        question.serviceId = order.service->id;
    }
    if (order.paymentMethod) {
        question.methodId = order.paymentMethod->methodId;
    }
    if (const auto& fee = order.estimatedFee) {
        question.childAccount = fee->isChildAccount;
        if (fee->totalBalance && !fee->currency.empty()) {
            if (auto formatted = NumberUtils::tryFormatCurrency(*fee->totalBalance, fee->currency)) {
                question.balance = std::move(*formatted);
            } else {
                logger().error("Format currency error");
            }
        }
    }
    return question;
}

QCoro::Task<std::optional<std::string>> PaymentFlow::ask(const OrderInfo& order) const {
    return askHost(platformChannel_, questionFor(order));
}

}  // namespace tindaro
