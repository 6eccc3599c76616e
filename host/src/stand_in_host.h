#pragma once

#include "fault.h"
#include "platform_channel/method_channel.h"
#include "platform_channel/platform_binding.h"
#include "received_messages.h"
#include "scenario.h"
#include "url_recorder.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tindaro::host {

/// Plays the native host app on "channelCommon" for tests and the desktop runner. It
/// answers from a `Scenario` the way a host app would: always later on the Qt event loop,
/// never inside the call; it checks every argument as strictly as the host app reads it
/// (`PlatformException` "INVALID_ARGUMENT" otherwise); it validates phone numbers with a
/// real rule (`VietnamesePhoneRule`); and it records every call, in order, for tests to
/// inspect. Faults and delays come from the scenario and can be changed from C++. It also
/// plays the phone's address book and its permission from the scenario's "contacts". Lives
/// on the thread of the event loop that answers its calls.
class StandInHost : public tindaro::MethodChannel, public tindaro::ContactBook {
public:
    struct Call {
        std::string method;
        ChannelValue argument;
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit StandInHost(Scenario scenario);
    ~StandInHost() override;

    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    /// A binding whose channel is `self`, whose close call is `self->closeModule()` and whose
    /// device is `self->device()`: what the runner and the tests install before start-up.
    static std::shared_ptr<tindaro::PlatformBinding> makeBinding(std::shared_ptr<StandInHost> self);

    std::string name() const override;
    /// Records the call at once and answers it on a later turn of the event loop (after the
    /// method's delay, if any). A call to a method no host has fails with
    /// `MissingPluginException`, as on a real channel. If the host is destroyed before it
    /// answers, the call fails with `MissingPluginException`: nobody handles it any more.
    QCoro::Task<ChannelValue> invokeMethod(std::string method, ChannelValue argument) override;

    const Scenario& scenario() const { return scenario_; }
    DeviceInfo device() const { return scenario_.device(); }

    /// How many calls, and of each kind of decoded message, are kept: the latest ones, so a
    /// host that runs for hours holds what a test or a person looks at, not everything.
    static constexpr std::size_t kKept = 1000;

    /// The latest calls received (at most `kKept`), in order, with their argument as sent.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsTo(std::string_view method) const;
    /// Forgets the recorded calls and the messages decoded from them.
    void clearCalls();
    /// Calls received and not answered yet: delayed ones, and those that will never be.
    std::size_t unansweredCalls() const { return unanswered_; }

    /// The messages the host acted on, decoded, in order. A call that failed (a fault, a
    /// malformed argument) is in `calls()` but not here.
    const std::vector<TrackedEvent>& events() const { return events_; }
    const std::vector<PaymentRequest>& paymentRequests() const { return paymentRequests_; }
    const std::vector<CreatedOrder>& createdOrders() const { return createdOrders_; }
    const std::vector<OpenedPage>& openedPages() const { return openedPages_; }
    /// Links the module handed to the device (the browser, mail or phone app), in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    /// Gives `method` this fault, or none, in place of the scenario's. Applies to calls made
    /// from now on. Throws std::invalid_argument for a name that is not a host method.
    void setFault(const std::string& method, std::optional<Fault> fault);
    /// Gives `method` this delay in place of the scenario's. Applies to calls made from now
    /// on. Throws std::invalid_argument for a name that is not a host method.
    void setDelay(const std::string& method, std::chrono::milliseconds delay);
    /// Makes `method` answer `reply` as it is, without reading the argument: a host app with
    /// a bug, answering a kind the module does not expect. With nothing, the method answers
    /// normally again. Faults still come first. Throws std::invalid_argument for a name that
    /// is not a host method.
    void setRawReply(const std::string& method, std::optional<ChannelValue> reply);

    // The phone's address book, from the scenario's "contacts". A request turns a permission
    // that is still "denied" into the scenario's "after_request" (and a refusal there makes
    // the system want a rationale next time); a permanent refusal or a restriction stays.
    QCoro::Task<ContactsPermission> permissionStatus() override;
    QCoro::Task<ContactsPermission> requestPermission() override;
    QCoro::Task<bool> shouldShowRationale() override;
    QCoro::Task<bool> openAppSettings() override;
    QCoro::Task<std::vector<DeviceContact>> contacts() override;
    ContactsPermission contactsPermission() const { return contactsPermission_; }
    void setContactsPermission(ContactsPermission permission) { contactsPermission_ = permission; }
    int permissionRequests() const { return permissionRequests_; }
    /// How often the app's settings page was opened.
    int settingsOpened() const { return settingsOpened_; }

    /// The module handed control back to the host.
    void closeModule();
    bool moduleClosed() const { return moduleClosedCount_ > 0; }
    int moduleClosedCount() const { return moduleClosedCount_; }
    /// Called on every `closeModule()`, after it is recorded (the runner quits there).
    void onModuleClosed(std::function<void()> callback);

private:
    /// How one call is to be answered, fixed when it arrives.
    struct Plan {
        std::optional<Fault> fault;
        std::chrono::milliseconds delay{0};
        std::optional<ChannelValue> rawReply;
    };

    Plan planFor(const std::string& method) const;
    ChannelValue answer(const std::string& method, const ChannelValue& argument);
    ChannelValue answerFromScenario(const std::string& method, const ChannelValue& argument,
                                    const nlohmann::json& value) const;

    Scenario scenario_;
    std::map<std::string, std::optional<Fault>, std::less<>> faultOverrides_;
    std::map<std::string, std::chrono::milliseconds, std::less<>> delayOverrides_;
    std::map<std::string, ChannelValue, std::less<>> rawReplies_;

    std::vector<Call> calls_;
    std::size_t unanswered_ = 0;
    std::vector<TrackedEvent> events_;
    std::vector<PaymentRequest> paymentRequests_;
    std::vector<CreatedOrder> createdOrders_;
    std::vector<OpenedPage> openedPages_;
    std::vector<std::string> openedUrls_;
    /// The device's link opener while this host plays the phone.
    std::unique_ptr<UrlRecorder> urlRecorder_;

    /// Answers on a later turn of the event loop; false when the host went meanwhile.
    QCoro::Task<bool> nextTurn();

    ContactsPermission contactsPermission_;
    bool rationale_;
    int permissionRequests_ = 0;
    int settingsOpened_ = 0;

    int moduleClosedCount_ = 0;
    std::function<void()> onModuleClosed_;

    /// Expires with the host: a call resuming after that must not touch it.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace tindaro::host
