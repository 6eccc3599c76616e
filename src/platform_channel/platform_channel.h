#pragma once

#include "domain/entities/payment_method/payment_method.h"
#include "domain/entities/route_stop/route_stop.h"
#include "platform_channel/method_channel.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tindaro {

/// Every message the module sends to its host, over the host's "channelCommon" method
/// channel, and the call that hands control back to the host. One lives in the service
/// registry; whoever talks to the host is given it. No operation throws: each catches its
/// own failures, logs "Error" and returns its failure result (nothing, or false), except
/// that a failing host call of `trackEvent` fails the returned task, which callers start
/// without waiting for (see `startDetached`). A call in flight keeps the channel alive by
/// itself, so the object may go while its host calls are still answered.
class PlatformChannel {
public:
    /// Writes the full JSON form of a payment method, as the host receives it.
    using PaymentMethodWriter = std::function<nlohmann::ordered_json(const PaymentMethod&)>;

    /// A host call that takes longer than `hostCallTimeout` counts as failed, except the payment
    /// picker's, which waits for the user.
    PlatformChannel(std::shared_ptr<MethodChannel> channel, std::function<void()> closeModule,
                    PaymentMethodWriter writePaymentMethod,
                    std::chrono::milliseconds hostCallTimeout);

    /// The host's configuration record ("setConfig"), decoded; nothing on failure.
    QCoro::Task<std::optional<nlohmann::json>> getConfig() const;
    /// A prepared order request ("createOrderDeeplink"), decoded; nothing when the host has
    /// none (null, without a log line) or on failure.
    QCoro::Task<std::optional<nlohmann::json>> getCreateOrderRequest() const;
    /// The host's pickup stop; nothing on failure.
    QCoro::Task<std::optional<RouteStop>> getPickup() const;
    /// The device's position as a stop; nothing when the host has none (without a log line)
    /// or on failure.
    QCoro::Task<std::optional<RouteStop>> getCurrentLocation() const;
    /// The current location, else the host's pickup.
    QCoro::Task<std::optional<RouteStop>> getCurrentLocationOrPickup() const;

    /// Sends one analytics event. Logs "trackEvent args = " and the event before sending.
    QCoro::Task<> trackEvent(std::string action, std::string screen,
                             std::optional<nlohmann::ordered_json> data = std::nullopt) const;

    /// The host's verdict on a phone number; false on failure.
    QCoro::Task<bool> validatePhoneNumber(std::string phone) const;

    /// Opens the host's payment picker; the code of the chosen method, or nothing when the
    /// user backed out or the call failed.
    QCoro::Task<std::optional<std::string>> getOrderPaymentMethod(
        std::optional<bool> isChildAccount, std::optional<std::string> selectedMethodId,
        std::string serviceId, std::string userBalance) const;

    /// The host's install-attribution data; nothing on failure.
    QCoro::Task<std::optional<nlohmann::ordered_json>> getAppsFlyerConversionData() const;

    /// Tells the host an order was created, with the code and the full JSON form of the
    /// payment method used. The message is built before the call returns, so the method
    /// need not outlive it.
    QCoro::Task<> onCreateOrderSuccess(std::string orderId,
                                       const PaymentMethod& paymentMethod) const;

    /// Asks the host to show a web page.
    QCoro::Task<> openWebPage(std::string title, std::string url) const;

    /// Pops the module: control goes back to the host.
    void closeModule() const;

    /// The message builders, exposed for the callers that log or test them.
    static nlohmann::ordered_json eventMessage(const std::string& action, const std::string& screen,
                                               const std::optional<nlohmann::ordered_json>& data);
    static nlohmann::ordered_json paymentRequestMessage(
        const std::optional<bool>& isChildAccount,
        const std::optional<std::string>& selectedMethodId, const std::string& serviceId,
        const std::string& userBalance);

private:
    std::shared_ptr<MethodChannel> channel_;
    std::chrono::milliseconds hostCallTimeout_;
    std::function<void()> closeModule_;
    PaymentMethodWriter writePaymentMethod_;
};

using PlatformChannelPtr = std::shared_ptr<PlatformChannel>;

}  // namespace tindaro
