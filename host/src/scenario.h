#pragma once

#include "fault.h"
#include "platform_channel/platform_binding.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tindaro::host {

/// What a stand-in host knows and how it behaves: the device, the answers of the user's
/// host app (configuration, prepared order, positions, attribution data, the payment
/// picker's choice) and, per method, a fault or a delay. Read from a JSON file whose keys are
/// described in host/scenarios/README.md. Reading is strict: an unknown key or a value of the
/// wrong kind throws std::runtime_error naming the key, so a typo in a hand-edited copy is
/// caught at load instead of silently changing what the host answers.
/// The phone's address book and what the user does with its permission.
struct ContactsScenario {
    /// The permission when the screen first asks.
    ContactsPermission permission = ContactsPermission::denied;
    /// What the user answers to the system prompt (a request changes `permission` to it).
    ContactsPermission afterRequest = ContactsPermission::granted;
    /// The system would have the app explain before asking again.
    bool rationale = false;
    std::vector<DeviceContact> list;
};

class Scenario {
public:
    using Delays = std::map<std::string, std::chrono::milliseconds, std::less<>>;
    using Faults = std::map<std::string, Fault, std::less<>>;

    /// A host with nothing to hand over: every answer null, the user backs out of the
    /// payment picker, a Vietnamese Android device, no faults.
    Scenario();

    static Scenario fromJson(const nlohmann::json& document);
    /// Reads a scenario file; a path starting with ":/" names a Qt resource (the built-in
    /// scenarios live under ":/host/scenarios/"). Errors name the file.
    static Scenario load(const std::filesystem::path& path);

    /// A line for people reading the file; the host does nothing with it.
    const std::string& description() const { return description_; }
    const DeviceInfo& device() const { return device_; }

    /// Each of these is null (the host has nothing), an object (answered as its JSON text)
    /// or a text (answered as it is, which lets a scenario send malformed JSON).
    const nlohmann::json& config() const { return config_; }
    const nlohmann::json& createOrderRequest() const { return createOrderRequest_; }
    const nlohmann::json& pickup() const { return pickup_; }
    const nlohmann::json& currentLocation() const { return currentLocation_; }
    const nlohmann::json& appsFlyerConversionData() const { return appsFlyerConversionData_; }

    /// The payment-method code the user picks in the host's picker; nothing when the user
    /// closes it without choosing.
    const std::optional<std::string>& paymentChoice() const { return paymentChoice_; }

    const ContactsScenario& contacts() const { return contacts_; }

    const Faults& faults() const { return faults_; }
    const Delays& delays() const { return delays_; }

private:
    std::string description_;
    DeviceInfo device_;
    nlohmann::json config_;
    nlohmann::json createOrderRequest_;
    nlohmann::json pickup_;
    nlohmann::json currentLocation_;
    nlohmann::json appsFlyerConversionData_;
    std::optional<std::string> paymentChoice_;
    ContactsScenario contacts_;
    Faults faults_;
    Delays delays_;
};

}  // namespace tindaro::host
