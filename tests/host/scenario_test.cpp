#include "scenario.h"

#include "domain/entities/route_stop/route_stop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tindaro::host {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

const char* const kBuiltIn = ":/host/scenarios/";

TEST(HostScenario, EveryShippedScenarioLoads) {
    const QStringList names =
        QDir(QString::fromLatin1(kBuiltIn)).entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const char* required : {"default.json", "no-config.json", "bad-env.json"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(required))) << required;
    }
    for (const auto& name : names) {
        const std::string path = kBuiltIn + name.toStdString();
        EXPECT_NO_THROW(Scenario::load(path)) << path;
        EXPECT_FALSE(Scenario::load(path).description().empty()) << path;
    }
}

TEST(HostScenario, DefaultIsAWorkingUserInHoChiMinhCity) {
    const auto scenario = Scenario::load(std::string(kBuiltIn) + "default.json");

    EXPECT_EQ(scenario.device().localeName, "vi_VN");
    EXPECT_EQ(scenario.device().os, DeviceInfo::Os::Android);
    EXPECT_EQ(scenario.config(), json::parse(R"({"env": "stg", "token": "dev-access-token-1",
        "refresh_token": "dev-refresh-token-1", "user_id": "0901234567",
        "user_name": "Nguyễn Văn An", "language": "vi"})"));
    EXPECT_TRUE(scenario.createOrderRequest().is_null());
    EXPECT_EQ(scenario.paymentChoice(), std::optional<std::string>("CASH"));
    EXPECT_TRUE(scenario.faults().empty());
    EXPECT_TRUE(scenario.delays().empty());

    // Both stops are what the module reads from a host: it must accept them.
    const auto current = RouteStop::create(scenario.currentLocation());
    EXPECT_EQ(current.shortAddress, "Chợ Bến Thành");
    EXPECT_DOUBLE_EQ(current.lat, 10.772461);
    EXPECT_DOUBLE_EQ(current.lng, 106.698055);
    const auto pickup = RouteStop::create(scenario.pickup());
    EXPECT_THAT(pickup.address, HasSubstr("Thành phố Hồ Chí Minh"));

    const auto& attribution = scenario.appsFlyerConversionData();
    ASSERT_TRUE(attribution.is_object());
    for (const char* key : {"media_source", "campaign", "af_status"}) {
        EXPECT_TRUE(attribution.contains(key)) << key;
    }
    for (const auto& item : attribution.items()) {
        EXPECT_TRUE(item.value().is_primitive()) << "not flat: " << item.key();
    }
}

TEST(HostScenario, ConfigFailureScenarios) {
    EXPECT_TRUE(Scenario::load(std::string(kBuiltIn) + "no-config.json").config().is_null());
    EXPECT_EQ(Scenario::load(std::string(kBuiltIn) + "bad-env.json").config().at("env"), "PROD");
}

TEST(HostScenario, EmptyDocumentIsAHostWithNothing) {
    const auto scenario = Scenario::fromJson(json::object());
    EXPECT_EQ(scenario.device().localeName, "vi_VN");
    EXPECT_EQ(scenario.device().os, DeviceInfo::Os::Android);
    for (const json* answer :
         {&scenario.config(), &scenario.createOrderRequest(), &scenario.pickup(),
          &scenario.currentLocation(), &scenario.appsFlyerConversionData()}) {
        EXPECT_TRUE(answer->is_null());
    }
    EXPECT_EQ(scenario.paymentChoice(), std::nullopt);
}

TEST(HostScenario, ReadsFaultsAndDelays) {
    const auto scenario = Scenario::fromJson(json::parse(R"({
        "faults": {
            "getPickup": {"kind": "error", "code": "LOCATION_DENIED", "message": "denied"},
            "trackEvent": {"kind": "error", "code": "ANALYTICS_OFF"},
            "validatePhoneNumber": {"kind": "not_implemented"},
            "getOrderPaymentMethod": {"kind": "never"}
        },
        "delays_ms": {"getCurrentLocation": 1500, "setConfig": 0}
    })"));
    EXPECT_EQ(scenario.faults().at("getPickup"), Fault::error("LOCATION_DENIED", "denied"));
    EXPECT_EQ(scenario.faults().at("trackEvent"), Fault::error("ANALYTICS_OFF", ""));
    EXPECT_EQ(scenario.faults().at("validatePhoneNumber"), Fault::notImplemented());
    EXPECT_EQ(scenario.faults().at("getOrderPaymentMethod"), Fault::never());
    EXPECT_EQ(scenario.faults().size(), 4u);
    EXPECT_EQ(scenario.delays().at("getCurrentLocation"), std::chrono::milliseconds(1500));
    EXPECT_EQ(scenario.delays().at("setConfig"), std::chrono::milliseconds(0));
}

struct RejectedRow {
    std::string name;
    std::string document;
    std::string named;  // what the error message must name
};

void PrintTo(const RejectedRow& row, std::ostream* out) {
    *out << row.name;
}

class HostScenarioRejects : public ::testing::TestWithParam<RejectedRow> {};

TEST_P(HostScenarioRejects, NamingTheKey) {
    const auto& row = GetParam();
    try {
        Scenario::fromJson(json::parse(row.document));
        FAIL() << "accepted " << row.document;
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(row.named));
    }
}

INSTANTIATE_TEST_SUITE_P(
    WrongShapes, HostScenarioRejects,
    ::testing::Values(
        RejectedRow{"document_not_object", R"([])", "A scenario is a JSON object"},
        RejectedRow{"misspelt_key", R"({"current_locaton": null})",
                    R"(Scenario key "current_locaton": unknown key)"},
        RejectedRow{"description_number", R"({"description": 1})", R"("description")"},
        RejectedRow{"config_number", R"({"config": 5})", R"(Scenario key "config")"},
        RejectedRow{"pickup_list", R"({"pickup": [10.7, 106.7]})", R"(Scenario key "pickup")"},
        RejectedRow{"current_location_boolean", R"({"current_location": false})",
                    R"(Scenario key "current_location")"},
        RejectedRow{"device_text", R"({"device": "android"})", R"(Scenario key "device")"},
        RejectedRow{"device_platform_unknown",
                    R"({"device": {"locale": "vi_VN", "platform": "windows"}})",
                    R"(Scenario key "device.platform")"},
        RejectedRow{"device_locale_missing", R"({"device": {"platform": "ios"}})",
                    R"(Scenario key "device.locale")"},
        RejectedRow{"device_extra_key",
                    R"({"device": {"locale": "vi_VN", "platform": "ios", "model": "X"}})",
                    R"(Scenario key "device.model")"},
        RejectedRow{"payment_choice_number", R"({"payment_picker": {"choice": 1}})",
                    R"(Scenario key "payment_picker.choice")"},
        RejectedRow{"payment_choice_missing", R"({"payment_picker": {}})",
                    R"(Scenario key "payment_picker.choice")"},
        RejectedRow{"fault_unknown_method", R"({"faults": {"getPickups": {"kind": "never"}}})",
                    R"(Scenario key "faults.getPickups": not a host method)"},
        RejectedRow{"fault_kind_typo", R"({"faults": {"getPickup": {"kind": "eror"}}})",
                    R"(Scenario key "faults.getPickup.kind")"},
        RejectedRow{"fault_error_without_code", R"({"faults": {"getPickup": {"kind": "error"}}})",
                    R"(Scenario key "faults.getPickup.code")"},
        RejectedRow{"fault_error_empty_code",
                    R"({"faults": {"getPickup": {"kind": "error", "code": ""}}})",
                    R"(Scenario key "faults.getPickup.code")"},
        RejectedRow{"fault_never_with_code",
                    R"({"faults": {"getPickup": {"kind": "never", "code": "X"}}})",
                    R"(Scenario key "faults.getPickup.code": unknown key)"},
        RejectedRow{"fault_message_number",
                    R"({"faults": {"getPickup": {"kind": "error", "code": "X", "message": 1}}})",
                    R"(Scenario key "faults.getPickup.message")"},
        RejectedRow{"fault_text", R"({"faults": {"getPickup": "never"}})",
                    R"(Scenario key "faults.getPickup")"},
        RejectedRow{"delay_negative", R"({"delays_ms": {"getPickup": -1}})",
                    R"(Scenario key "delays_ms.getPickup": must not be negative)"},
        RejectedRow{"delay_real", R"({"delays_ms": {"getPickup": 1.5}})",
                    R"(Scenario key "delays_ms.getPickup")"},
        RejectedRow{"delay_over_a_day", R"({"delays_ms": {"getPickup": 86400001}})",
                    R"(Scenario key "delays_ms.getPickup": longer than a day)"},
        RejectedRow{"delay_unknown_method", R"({"delays_ms": {"getLocation": 10}})",
                    R"(Scenario key "delays_ms.getLocation": not a host method)"},
        RejectedRow{"contacts_permission_typo", R"({"contacts": {"permission": "allowed"}})",
                    R"(Scenario key "contacts.permission")"},
        RejectedRow{"contacts_rationale_text", R"({"contacts": {"rationale": "yes"}})",
                    R"(Scenario key "contacts.rationale")"},
        RejectedRow{"contact_without_name", R"({"contacts": {"list": [{"phones": []}]}})",
                    R"(Scenario key "contacts.list[0].name")"},
        RejectedRow{"contact_phone_number",
                    R"({"contacts": {"list": [{"name": "A", "phones": [90]}]}})",
                    R"(Scenario key "contacts.list[0].phones")"}),
    [](const auto& info) { return info.param.name; });

class HostScenarioFile : public ::testing::Test {
protected:
    std::string write(const char* name, const QByteArray& content) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path.toStdString();
    }

    QTemporaryDir dir_;
};

TEST_F(HostScenarioFile, LoadsAPlainFile) {
    const auto path = write("copy.json", R"({"description": "my copy", "config": "not json"})");
    const auto scenario = Scenario::load(path);
    EXPECT_EQ(scenario.description(), "my copy");
    EXPECT_EQ(scenario.config(), "not json");
}

TEST_F(HostScenarioFile, ErrorsNameTheFile) {
    const auto missing = dir_.filePath(QStringLiteral("missing.json")).toStdString();
    const auto malformed = write("malformed.json", R"({"config": )");
    const auto wrong = write("wrong.json", R"({"pickup": 3})");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {missing, "cannot read the scenario"},
        {malformed, "not JSON"},
        {wrong, R"(Scenario key "pickup")"},
        {":/host/scenarios/absent.json", "cannot read the scenario"},
    };
    for (const auto& [path, problem] : cases) {
        try {
            Scenario::load(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(path)) << path;
            EXPECT_THAT(error.what(), HasSubstr(problem)) << path;
        }
    }
}

}  // namespace
}  // namespace tindaro::host
