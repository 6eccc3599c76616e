#include "platform_channel/platform_channel.h"

#include "core/error/error.h"
#include "core/json/json_reader.h"
#include "core/json/json_writer.h"
#include "core/logger.h"
#include "platform_channel/host_call.h"

#include <stdexcept>

namespace tindaro {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

/// The host and how long a call to it may take.
struct Host {
    std::shared_ptr<MethodChannel> channel;
    std::chrono::milliseconds timeout;
};

// Every coroutine here takes the host by value, so a host call in flight keeps its channel
// alive whatever happens to the PlatformChannel that started it.
QCoro::Task<ChannelValue> call(Host host, std::string method, ChannelValue argument = {}) {
    auto answer = HostCall::run(std::move(host.channel), std::move(method), std::move(argument),
                                host.timeout);
    co_return co_await std::move(answer);
}

/// A call the host answers when the user has chosen in the host's own screen (the payment
/// picker): no time-out, since a user who takes a while must not lose the choice, and the
/// module does not wait on it (the screen that asked stays usable).
QCoro::Task<ChannelValue> callAtUserPace(Host host, std::string method, ChannelValue argument) {
    auto answer = host.channel->invokeMethod(std::move(method), std::move(argument));
    co_return co_await std::move(answer);
}

/// The reply must be the JSON text of an object.
json decodeObject(const ChannelValue& reply, std::string_view method) {
    const auto* text = std::get_if<std::string>(&reply);
    if (text == nullptr) {
        throw PlainError("Reply to " + std::string(method) + " is not a text: " + describe(reply));
    }
    return expectObject(parseJson(*text, method), method);
}

std::string encode(const ordered_json& message) {
    // Throws on invalid UTF-8 in a text, which counts as a failure to build the message.
    return message.dump();
}

/// Whether a null reply is the host's way of saying it has nothing to give, or a failure.
enum class NullReply { Fails, IsNothing };

QCoro::Task<std::optional<json>> requestObject(Host host, std::string method,
                                               NullReply null = NullReply::Fails) {
    try {
        const auto reply = co_await call(std::move(host), method);
        if (null == NullReply::IsNothing && std::holds_alternative<std::monostate>(reply)) {
            co_return std::nullopt;
        }
        co_return decodeObject(reply, method);
    } catch (const std::exception& error) {
        logger().error("Error", error);
    }
    co_return std::nullopt;
}

QCoro::Task<> send(Host host, std::string method, ordered_json message) {
    try {
        co_await call(std::move(host), method, encode(message));
    } catch (const std::exception& error) {
        logger().error("Error", error);
    }
}

QCoro::Task<std::optional<RouteStop>> getPickupVia(Host host) {
    try {
        const auto reply = co_await call(std::move(host), "getPickup");
        co_return RouteStop::create(decodeObject(reply, "getPickup"));
    } catch (const std::exception& error) {
        logger().error("Error", error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<RouteStop>> getCurrentLocationVia(Host host) {
    try {
        const auto reply = co_await call(std::move(host), "getCurrentLocation");
        if (std::holds_alternative<std::monostate>(reply)) {
            co_return std::nullopt;  // the host has no position: not a failure
        }
        co_return RouteStop::create(decodeObject(reply, "getCurrentLocation"));
    } catch (const std::exception& error) {
        logger().error("Error", error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<RouteStop>> getCurrentLocationOrPickupVia(Host host) {
    if (auto current = co_await getCurrentLocationVia(host)) {
        co_return current;
    }
    co_return co_await getPickupVia(std::move(host));
}

QCoro::Task<> trackEventVia(Host host, std::string action, std::string screen,
                            std::optional<ordered_json> data) {
    std::string message;
    try {
        message = encode(PlatformChannel::eventMessage(action, screen, data));
        logger().debug("trackEvent args = " + message);
    } catch (const std::exception& error) {
        logger().error("Error", error);
        co_return;
    }
    // The host call's own failure is the caller's to see.
    co_await call(std::move(host), "trackEvent", std::move(message));
}

QCoro::Task<bool> validatePhoneNumberVia(Host host, std::string phone) {
    try {
        const auto reply = co_await call(std::move(host), "validatePhoneNumber", std::move(phone));
        if (const auto* verdict = std::get_if<bool>(&reply)) {
            co_return *verdict;
        }
        throw PlainError("Reply to validatePhoneNumber is not a boolean: " + describe(reply));
    } catch (const std::exception& error) {
        logger().error("Error", error);
    }
    co_return false;
}

QCoro::Task<std::optional<std::string>> getOrderPaymentMethodVia(Host host, std::string message) {
    try {
        const auto reply =
            co_await callAtUserPace(std::move(host), "getOrderPaymentMethod", message);
        if (std::holds_alternative<std::monostate>(reply)) {
            co_return std::nullopt;  // the user backed out of the picker
        }
        if (const auto* code = std::get_if<std::string>(&reply)) {
            co_return *code;
        }
        throw PlainError("Reply to getOrderPaymentMethod is not a text: " + describe(reply));
    } catch (const std::exception& error) {
        logger().error("Error", error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ordered_json>> getAppsFlyerConversionDataVia(Host host) {
    // Kept in the host's order: its entries become query parameters in that order.
    try {
        const auto reply = co_await call(std::move(host), "getAppsFlyerConversionData");
        const auto* text = std::get_if<std::string>(&reply);
        if (text == nullptr) {
            throw PlainError("Reply to getAppsFlyerConversionData is not a text: " +
                             describe(reply));
        }
        auto data = ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (data.is_discarded() || !data.is_object()) {
            throw JsonFormatError("getAppsFlyerConversionData", "the JSON text of an object");
        }
        co_return data;
    } catch (const std::exception& error) {
        logger().error("Error", error);
    }
    co_return std::nullopt;
}

}  // namespace

PlatformChannel::PlatformChannel(std::shared_ptr<MethodChannel> channel,
                                 std::function<void()> closeModule,
                                 PaymentMethodWriter writePaymentMethod,
                                 std::chrono::milliseconds hostCallTimeout)
    : channel_(std::move(channel)),
      hostCallTimeout_(hostCallTimeout),
      closeModule_(std::move(closeModule)),
      writePaymentMethod_(std::move(writePaymentMethod)) {
    if (!channel_ || !writePaymentMethod_) {
        throw std::invalid_argument("The host bridge needs a channel and a payment writer");
    }
}

QCoro::Task<std::optional<json>> PlatformChannel::getConfig() const {
    return requestObject(Host{channel_, hostCallTimeout_}, "setConfig");
}

QCoro::Task<std::optional<json>> PlatformChannel::getCreateOrderRequest() const {
    // Most starts have no prepared order: the host answers null, which is not a failure.
    return requestObject(Host{channel_, hostCallTimeout_}, "createOrderDeeplink",
                         NullReply::IsNothing);
}

QCoro::Task<std::optional<RouteStop>> PlatformChannel::getPickup() const {
    return getPickupVia(Host{channel_, hostCallTimeout_});
}

QCoro::Task<std::optional<RouteStop>> PlatformChannel::getCurrentLocation() const {
    return getCurrentLocationVia(Host{channel_, hostCallTimeout_});
}

QCoro::Task<std::optional<RouteStop>> PlatformChannel::getCurrentLocationOrPickup() const {
    return getCurrentLocationOrPickupVia(Host{channel_, hostCallTimeout_});
}

ordered_json PlatformChannel::eventMessage(const std::string& action, const std::string& screen,
                                           const std::optional<ordered_json>& data) {
    ordered_json event = {{"screen", screen}, {"action", action}};
    if (data) {
        event["data"] = *data;
    }
    return event;
}

QCoro::Task<> PlatformChannel::trackEvent(std::string action, std::string screen,
                                          std::optional<ordered_json> data) const {
    return trackEventVia(Host{channel_, hostCallTimeout_}, std::move(action), std::move(screen),
                         std::move(data));
}

QCoro::Task<bool> PlatformChannel::validatePhoneNumber(std::string phone) const {
    return validatePhoneNumberVia(Host{channel_, hostCallTimeout_}, std::move(phone));
}

ordered_json PlatformChannel::paymentRequestMessage(
    const std::optional<bool>& isChildAccount, const std::optional<std::string>& selectedMethodId,
    const std::string& serviceId, const std::string& userBalance) {
    return ordered_json{
        {"service_id", serviceId},
        {"selected_method_id", orNull(selectedMethodId)},
        {"user_balance", userBalance},
        {"is_child_account", orNull(isChildAccount)},
    };
}

QCoro::Task<std::optional<std::string>> PlatformChannel::getOrderPaymentMethod(
    std::optional<bool> isChildAccount, std::optional<std::string> selectedMethodId,
    std::string serviceId, std::string userBalance) const {
    std::string message;
    try {
        message =
            encode(paymentRequestMessage(isChildAccount, selectedMethodId, serviceId, userBalance));
    } catch (const std::exception& error) {
        logger().error("Error", error);
        return []() -> QCoro::Task<std::optional<std::string>> { co_return std::nullopt; }();
    }
    return getOrderPaymentMethodVia(Host{channel_, hostCallTimeout_}, std::move(message));
}

QCoro::Task<std::optional<ordered_json>> PlatformChannel::getAppsFlyerConversionData() const {
    return getAppsFlyerConversionDataVia(Host{channel_, hostCallTimeout_});
}

QCoro::Task<> PlatformChannel::onCreateOrderSuccess(std::string orderId,
                                                    const PaymentMethod& paymentMethod) const {
    ordered_json message;
    try {
        message = ordered_json{{"order_id", std::move(orderId)},
                               {"payment_method", paymentMethod.code},
                               {"payment", writePaymentMethod_(paymentMethod)}};
    } catch (const std::exception& error) {
        logger().error("Error", error);
        return []() -> QCoro::Task<> { co_return; }();
    }
    return send(Host{channel_, hostCallTimeout_}, "onCreateOrderSuccess", std::move(message));
}

QCoro::Task<> PlatformChannel::openWebPage(std::string title, std::string url) const {
    return send(Host{channel_, hostCallTimeout_}, "openWebPage",
                ordered_json{{"url", std::move(url)}, {"title", std::move(title)}});
}

void PlatformChannel::closeModule() const {
    if (closeModule_) {
        closeModule_();
    }
}

}  // namespace tindaro
