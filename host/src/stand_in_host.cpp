#include "stand_in_host.h"

#include "host_methods.h"
#include "vietnamese_phone_rule.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QLoggingCategory>
#include <QTimer>
#include <coroutine>
#include <stdexcept>

namespace tindaro::host {

namespace {

// Off by default so that test runs stay quiet; QT_LOGGING_RULES="tindaro.host.debug=true"
// shows every call the host receives.
Q_LOGGING_CATEGORY(lcHost, "tindaro.host", QtInfoMsg)

/// Suspends the awaiting coroutine for good: the host never answers. The handle is kept in a
/// process-wide list so that the frame, and the caller's frames waiting on it, stay
/// reachable: an unanswered call is the intended behaviour, not a leak, and a leak checker
/// must not report it as one. Nothing ever resumes or destroys these frames, so destroying
/// the host later is harmless.
struct NeverResume {
    static std::vector<std::coroutine_handle<>>& parked() {
        // Never destroyed: the leak check runs after static destructors.
        static auto* handles = new std::vector<std::coroutine_handle<>>();
        return *handles;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { parked().push_back(handle); }
    void await_resume() const noexcept {}
};

/// Appends `item` to a record of the host, dropping the oldest entry once `kKept` are kept.
template <typename T>
void keepLatest(std::vector<T>& record, T item) {
    if (record.size() >= StandInHost::kKept) {
        record.erase(record.begin());
    }
    record.push_back(std::move(item));
}

/// Waits at least `delay`: a coarse timer may fire a few percent early, and a host told to
/// answer after 150 ms must not answer after 143.
QCoro::Task<> waitAtLeast(std::chrono::milliseconds delay) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

void requireHostMethod(const std::string& method) {
    if (!isHostMethod(method)) {
        throw std::invalid_argument("Not a host method: " + method);
    }
}

}  // namespace

StandInHost::StandInHost(Scenario scenario)
    : scenario_(std::move(scenario)),
      urlRecorder_(std::make_unique<UrlRecorder>([this](const QUrl& url) {
          keepLatest(openedUrls_, url.toString(QUrl::FullyEncoded).toStdString());
          qInfo().noquote() << "Stand-in host: opened" << url.toString(QUrl::FullyEncoded);
      })),
      contactsPermission_(scenario_.contacts().permission),
      rationale_(scenario_.contacts().rationale) {}

StandInHost::~StandInHost() = default;

std::shared_ptr<tindaro::PlatformBinding> StandInHost::makeBinding(
    std::shared_ptr<StandInHost> self) {
    if (!self) {
        throw std::invalid_argument("A binding needs a host");
    }
    const auto device = self->device();
    const std::weak_ptr<StandInHost> host = self;
    std::shared_ptr<tindaro::ContactBook> contacts = self;
    return std::make_shared<tindaro::PlatformBinding>(
        std::move(self),
        [host] {
            if (const auto alive = host.lock()) {
                alive->closeModule();
            }
        },
        device, std::move(contacts));
}

QCoro::Task<bool> StandInHost::nextTurn() {
    const std::weak_ptr<const int> alive = alive_;
    co_await waitAtLeast(std::chrono::milliseconds(0));
    co_return !alive.expired();
}

QCoro::Task<ContactsPermission> StandInHost::permissionStatus() {
    const bool alive = co_await nextTurn();
    if (!alive) {
        co_return ContactsPermission::restricted;
    }
    co_return contactsPermission_;
}

QCoro::Task<ContactsPermission> StandInHost::requestPermission() {
    const bool alive = co_await nextTurn();
    if (!alive) {
        co_return ContactsPermission::restricted;
    }
    ++permissionRequests_;
    if (contactsPermission_ == ContactsPermission::denied) {
        contactsPermission_ = scenario_.contacts().afterRequest;
        rationale_ = contactsPermission_ == ContactsPermission::denied;
    }
    co_return contactsPermission_;
}

QCoro::Task<bool> StandInHost::shouldShowRationale() {
    const bool alive = co_await nextTurn();
    if (!alive) {
        co_return false;
    }
    co_return rationale_&& contactsPermission_ == ContactsPermission::denied;
}

QCoro::Task<bool> StandInHost::openAppSettings() {
    const bool alive = co_await nextTurn();
    if (!alive) {
        co_return false;
    }
    ++settingsOpened_;
    qInfo().noquote() << "Stand-in host: opened the app's settings page";
    co_return true;
}

QCoro::Task<std::vector<DeviceContact>> StandInHost::contacts() {
    const bool alive = co_await nextTurn();
    if (!alive || contactsPermission_ != ContactsPermission::granted) {
        co_return std::vector<DeviceContact>{};
    }
    co_return scenario_.contacts().list;
}

std::string StandInHost::name() const {
    return tindaro::PlatformBinding::kChannelName;
}

QCoro::Task<ChannelValue> StandInHost::invokeMethod(std::string method, ChannelValue argument) {
    qCDebug(lcHost) << "call" << method.c_str() << describe(argument).c_str();
    keepLatest(calls_, Call{method, argument});
    ++unanswered_;
    const Plan plan = planFor(method);
    if (plan.fault && plan.fault->kind == Fault::Kind::Never) {
        co_await NeverResume{};
    }

    // A host answers on a later turn of the event loop, never inside the call itself.
    const std::weak_ptr<const int> alive = alive_;
    co_await waitAtLeast(plan.delay);
    if (alive.expired()) {
        // The host is gone (and `this` with it): nobody handles the call any more.
        throw MissingPluginException(method);
    }
    --unanswered_;

    if (plan.fault) {
        qCDebug(lcHost) << "fault on" << method.c_str();
        if (plan.fault->kind == Fault::Kind::NotImplemented) {
            throw MissingPluginException(method);
        }
        throw PlatformException(plan.fault->code, plan.fault->message);
    }
    if (plan.rawReply) {
        co_return *plan.rawReply;
    }
    co_return answer(method, argument);
}

StandInHost::Plan StandInHost::planFor(const std::string& method) const {
    Plan plan;
    if (const auto it = faultOverrides_.find(method); it != faultOverrides_.end()) {
        plan.fault = it->second;
    } else if (const auto fault = scenario_.faults().find(method);
               fault != scenario_.faults().end()) {
        plan.fault = fault->second;
    }
    if (const auto it = delayOverrides_.find(method); it != delayOverrides_.end()) {
        plan.delay = it->second;
    } else if (const auto delay = scenario_.delays().find(method);
               delay != scenario_.delays().end()) {
        plan.delay = delay->second;
    }
    if (const auto it = rawReplies_.find(method); it != rawReplies_.end()) {
        plan.rawReply = it->second;
    }
    return plan;
}

ChannelValue StandInHost::answer(const std::string& method, const ChannelValue& argument) {
    if (method == "setConfig") {
        return answerFromScenario(method, argument, scenario_.config());
    }
    if (method == "createOrderDeeplink") {
        return answerFromScenario(method, argument, scenario_.createOrderRequest());
    }
    if (method == "getPickup") {
        return answerFromScenario(method, argument, scenario_.pickup());
    }
    if (method == "getCurrentLocation") {
        return answerFromScenario(method, argument, scenario_.currentLocation());
    }
    if (method == "getAppsFlyerConversionData") {
        return answerFromScenario(method, argument, scenario_.appsFlyerConversionData());
    }
    if (method == "trackEvent") {
        keepLatest(events_, TrackedEvent::fromArgument(argument));
        return {};
    }
    if (method == "validatePhoneNumber") {
        const auto* phone = std::get_if<std::string>(&argument);
        if (phone == nullptr) {
            throw PlatformException(
                "INVALID_ARGUMENT",
                "validatePhoneNumber: expected the phone number as a text, got " +
                    describe(argument));
        }
        return VietnamesePhoneRule::isValid(*phone);
    }
    if (method == "getOrderPaymentMethod") {
        keepLatest(paymentRequests_, PaymentRequest::fromArgument(argument));
        const auto& choice = scenario_.paymentChoice();
        return choice ? ChannelValue(*choice) : ChannelValue();
    }
    if (method == "onCreateOrderSuccess") {
        keepLatest(createdOrders_, CreatedOrder::fromArgument(argument));
        return {};
    }
    if (method == "openWebPage") {
        keepLatest(openedPages_, OpenedPage::fromArgument(argument));
        return {};
    }
    throw MissingPluginException(method);
}

ChannelValue StandInHost::answerFromScenario(const std::string& method,
                                             const ChannelValue& argument,
                                             const nlohmann::json& value) const {
    if (!std::holds_alternative<std::monostate>(argument)) {
        throw PlatformException("INVALID_ARGUMENT",
                                method + ": takes no argument, got " + describe(argument));
    }
    if (value.is_null()) {
        return {};
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

std::vector<StandInHost::Call> StandInHost::callsTo(std::string_view method) const {
    std::vector<Call> matching;
    for (const auto& call : calls_) {
        if (call.method == method) {
            matching.push_back(call);
        }
    }
    return matching;
}

void StandInHost::clearCalls() {
    calls_.clear();
    events_.clear();
    paymentRequests_.clear();
    createdOrders_.clear();
    openedPages_.clear();
    openedUrls_.clear();
}

void StandInHost::setFault(const std::string& method, std::optional<Fault> fault) {
    requireHostMethod(method);
    faultOverrides_[method] = std::move(fault);
}

void StandInHost::setDelay(const std::string& method, std::chrono::milliseconds delay) {
    requireHostMethod(method);
    if (delay.count() < 0) {
        throw std::invalid_argument("A delay cannot be negative");
    }
    delayOverrides_[method] = delay;
}

void StandInHost::setRawReply(const std::string& method, std::optional<ChannelValue> reply) {
    requireHostMethod(method);
    if (reply) {
        rawReplies_[method] = std::move(*reply);
    } else {
        rawReplies_.erase(method);
    }
}

void StandInHost::closeModule() {
    qCDebug(lcHost) << "module closed";
    ++moduleClosedCount_;
    if (onModuleClosed_) {
        // A copy: the callback may replace itself.
        const auto callback = onModuleClosed_;
        callback();
    }
}

void StandInHost::onModuleClosed(std::function<void()> callback) {
    onModuleClosed_ = std::move(callback);
}

}  // namespace tindaro::host
