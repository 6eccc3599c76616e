#include "scenario.h"

#include "host_methods.h"
#include "scenario_reader_p.h"

#include <QFile>
#include <QString>
#include <map>
#include <stdexcept>

namespace tindaro::host {

namespace {

using namespace detail;
using nlohmann::json;

const json* find(const json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

/// One of the host's answers: null when absent, else an object, a text or null. The answer
/// is sent as JSON text, so it must be writable as such (texts in UTF-8).
json readAnswer(const json& document, std::string_view key) {
    const json* value = find(document, key);
    if (value == nullptr || value->is_null()) {
        return nullptr;
    }
    if (!value->is_object() && !value->is_string()) {
        wrongKind(std::string(key), "an object, a text or null", *value);
    }
    try {
        (void)value->dump();
    } catch (const json::type_error&) {
        fail(std::string(key), "holds a text that is not UTF-8");
    }
    return *value;
}

DeviceInfo readDevice(const json& value) {
    if (!value.is_object()) {
        wrongKind("device", "an object", value);
    }
    rejectUnknownKeys(value, {"locale", "platform"}, "device");
    DeviceInfo device;
    device.localeName = requireText(value, "locale", "device");
    if (device.localeName.empty()) {
        fail("device.locale", "must not be empty");
    }
    const auto platform = requireText(value, "platform", "device");
    if (platform == "android") {
        device.os = DeviceInfo::Os::Android;
    } else if (platform == "ios") {
        device.os = DeviceInfo::Os::Ios;
    } else {
        fail("device.platform", "expected \"android\" or \"ios\", found \"" + platform + "\"");
    }
    return device;
}

std::optional<std::string> readPaymentChoice(const json& value) {
    if (!value.is_object()) {
        wrongKind("payment_picker", "an object", value);
    }
    rejectUnknownKeys(value, {"choice"}, "payment_picker");
    const json* choice = find(value, "choice");
    if (choice == nullptr) {
        fail("payment_picker.choice", "missing; expected a method code or null");
    }
    if (choice->is_null()) {
        return std::nullopt;
    }
    if (!choice->is_string()) {
        wrongKind("payment_picker.choice", "a method code (text) or null", *choice);
    }
    return choice->get<std::string>();
}

ContactsPermission readPermission(const json& value, const std::string& path) {
    static const std::map<std::string, ContactsPermission, std::less<>> kStates{
        {"granted", ContactsPermission::granted},
        {"denied", ContactsPermission::denied},
        {"permanently_denied", ContactsPermission::permanentlyDenied},
        {"restricted", ContactsPermission::restricted}};
    if (!value.is_string()) {
        wrongKind(path, "a text", value);
    }
    const auto found = kStates.find(value.get<std::string>());
    if (found == kStates.end()) {
        fail(path,
             "expected \"granted\", \"denied\", \"permanently_denied\" or \"restricted\", "
             "found \"" +
                 value.get<std::string>() + "\"");
    }
    return found->second;
}

ContactsScenario readContacts(const json& value) {
    if (!value.is_object()) {
        wrongKind("contacts", "an object", value);
    }
    rejectUnknownKeys(value, {"permission", "after_request", "rationale", "list"}, "contacts");
    ContactsScenario contacts;
    if (const json* permission = find(value, "permission")) {
        contacts.permission = readPermission(*permission, "contacts.permission");
    }
    if (const json* after = find(value, "after_request")) {
        contacts.afterRequest = readPermission(*after, "contacts.after_request");
    }
    if (const json* rationale = find(value, "rationale")) {
        if (!rationale->is_boolean()) {
            wrongKind("contacts.rationale", "true or false", *rationale);
        }
        contacts.rationale = rationale->get<bool>();
    }
    if (const json* list = find(value, "list")) {
        if (!list->is_array()) {
            wrongKind("contacts.list", "a list", *list);
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto path = "contacts.list[" + std::to_string(i) + "]";
            const json& entry = list->at(i);
            if (!entry.is_object()) {
                wrongKind(path, "an object", entry);
            }
            rejectUnknownKeys(entry, {"name", "phones"}, path);
            DeviceContact contact;
            contact.displayName = requireText(entry, "name", path);
            if (const json* phones = find(entry, "phones")) {
                if (!phones->is_array()) {
                    wrongKind(path + ".phones", "a list of texts", *phones);
                }
                for (const auto& phone : *phones) {
                    if (!phone.is_string()) {
                        wrongKind(path + ".phones", "a list of texts", phone);
                    }
                    contact.phones.push_back(phone.get<std::string>());
                }
            }
            contacts.list.push_back(std::move(contact));
        }
    }
    return contacts;
}

/// Keys of "faults" and "delays_ms" are method names; a misspelt one would silently apply
/// to nothing.
void requireHostMethod(const std::string& method, std::string_view where) {
    if (!isHostMethod(method)) {
        std::string known;
        for (const auto name : kHostMethods) {
            known += known.empty() ? "" : ", ";
            known += name;
        }
        fail(keyPath(where, method), "not a host method; expected one of " + known);
    }
}

Scenario::Faults readFaults(const json& value) {
    if (!value.is_object()) {
        wrongKind("faults", "an object", value);
    }
    Scenario::Faults faults;
    for (const auto& item : value.items()) {
        requireHostMethod(item.key(), "faults");
        faults.emplace(item.key(), Fault::fromJson(item.value(), keyPath("faults", item.key())));
    }
    return faults;
}

constexpr std::chrono::milliseconds kLongestDelay = std::chrono::hours(24);

Scenario::Delays readDelays(const json& value) {
    if (!value.is_object()) {
        wrongKind("delays_ms", "an object", value);
    }
    Scenario::Delays delays;
    for (const auto& item : value.items()) {
        requireHostMethod(item.key(), "delays_ms");
        const auto path = keyPath("delays_ms", item.key());
        const json& ms = item.value();
        if (!ms.is_number_integer()) {
            wrongKind(path, "a whole number of milliseconds", ms);
        }
        if (!ms.is_number_unsigned() && ms.get<std::int64_t>() < 0) {
            fail(path, "must not be negative");
        }
        if (ms.get<std::uint64_t>() > static_cast<std::uint64_t>(kLongestDelay.count())) {
            fail(path,
                 "longer than a day; use the fault kind \"never\" for a host that does "
                 "not answer");
        }
        delays.emplace(item.key(), std::chrono::milliseconds(ms.get<std::int64_t>()));
    }
    return delays;
}

}  // namespace

Scenario::Scenario() : device_{"vi_VN", DeviceInfo::Os::Android} {}

Scenario Scenario::fromJson(const json& document) {
    if (!document.is_object()) {
        throw std::runtime_error("A scenario is a JSON object, found " + kindOf(document));
    }
    rejectUnknownKeys(
        document,
        {"description", "device", "config", "create_order_request", "pickup", "current_location",
         "apps_flyer_conversion_data", "payment_picker", "contacts", "faults", "delays_ms"},
        "");
    Scenario scenario;
    if (const json* description = find(document, "description")) {
        if (!description->is_string()) {
            wrongKind("description", "a text", *description);
        }
        scenario.description_ = description->get<std::string>();
    }
    if (const json* device = find(document, "device")) {
        scenario.device_ = readDevice(*device);
    }
    scenario.config_ = readAnswer(document, "config");
    scenario.createOrderRequest_ = readAnswer(document, "create_order_request");
    scenario.pickup_ = readAnswer(document, "pickup");
    scenario.currentLocation_ = readAnswer(document, "current_location");
    scenario.appsFlyerConversionData_ = readAnswer(document, "apps_flyer_conversion_data");
    if (const json* picker = find(document, "payment_picker")) {
        scenario.paymentChoice_ = readPaymentChoice(*picker);
    }
    if (const json* contacts = find(document, "contacts")) {
        scenario.contacts_ = readContacts(*contacts);
    }
    if (const json* faults = find(document, "faults")) {
        scenario.faults_ = readFaults(*faults);
    }
    if (const json* delays = find(document, "delays_ms")) {
        scenario.delays_ = readDelays(*delays);
    }
    return scenario;
}

Scenario Scenario::load(const std::filesystem::path& path) {
    // QFile reads plain files and, for paths starting with ":/", the embedded resources.
    const std::string name = path.string();
    QFile file(QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(name +
                                 ": cannot read the scenario: " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    json document;
    try {
        document = json::parse(bytes.cbegin(), bytes.cend());
    } catch (const json::parse_error& error) {
        throw std::runtime_error(name + ": not JSON: " + error.what());
    }
    try {
        return fromJson(document);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(name + ": " + error.what());
    }
}

}  // namespace tindaro::host
