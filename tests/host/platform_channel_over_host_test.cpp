// The module's host bridge driven against the stand-in host through an installed binding:
// what the module sends is what a host receives, and each kind of host answer ends the way
// the bridge promises (nothing or false, with or without an "Error" line).

#include "config/env/deployment_settings.h"
#include "injector/injector.h"
#include "platform_channel/platform_channel.h"
#include "stand_in_host.h"
#include "support/async.h"
#include "support/log_capture.h"
#include "support/platform_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tindaro::host {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tindaro::test::await;
using tindaro::test::LogCapture;

std::vector<std::string> methodsOf(const std::vector<StandInHost::Call>& calls) {
    std::vector<std::string> methods;
    for (const auto& call : calls) {
        methods.push_back(call.method);
    }
    return methods;
}

const std::string& argumentText(const StandInHost::Call& call) {
    return std::get<std::string>(call.argument);
}

class PlatformChannelOverStandInHost : public ::testing::Test {
protected:
    void SetUp() override { use(Scenario::load(":/host/scenarios/default.json")); }

    void use(Scenario scenario) {
        host_ = std::make_shared<StandInHost>(std::move(scenario));
        bridge_ = makePlatformChannel(StandInHost::makeBinding(host_),
                                      DeploymentSettings::kDefaultHostCallTimeout);
    }
    void use(const char* document) { use(Scenario::fromJson(json::parse(document))); }

    const PlatformChannel& bridge() const { return *bridge_; }

    std::shared_ptr<StandInHost> host_;
    PlatformChannelPtr bridge_;
};

const char* const kNoPosition = R"({
    "current_location": null,
    "pickup": {"address": "Bưu điện Trung tâm Sài Gòn, 02 Công xã Paris, Quận 1",
               "short_address": "Bưu điện Trung tâm Sài Gòn", "lat": 10.779958, "lng": 106.699926}
})";

TEST_F(PlatformChannelOverStandInHost, NoPositionIsNothingAndTheFallbackAsksForThePickup) {
    use(kNoPosition);
    LogCapture log;

    EXPECT_FALSE(await(bridge().getCurrentLocation()).has_value());
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 0) << log.text().toStdString();

    host_->clearCalls();
    const auto stop = await(bridge().getCurrentLocationOrPickup());
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->shortAddress, "Bưu điện Trung tâm Sài Gòn");
    EXPECT_DOUBLE_EQ(stop->lat, 10.779958);
    EXPECT_THAT(methodsOf(host_->calls()), ElementsAre("getCurrentLocation", "getPickup"));
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 0) << log.text().toStdString();
}

TEST_F(PlatformChannelOverStandInHost, WithAPositionThePickupIsNotAsked) {
    const auto stop = await(bridge().getCurrentLocationOrPickup());
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->shortAddress, "Chợ Bến Thành");
    EXPECT_THAT(methodsOf(host_->calls()), ElementsAre("getCurrentLocation"));
}

TEST_F(PlatformChannelOverStandInHost, PickupWithoutShortAddressIsNothingWithOneErrorLine) {
    use(R"({"pickup": {"address": "Chợ Bến Thành, Quận 1", "lat": 10.772461, "lng": 106.698055}})");
    LogCapture log;

    EXPECT_FALSE(await(bridge().getPickup()).has_value());
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 1) << log.text().toStdString();
}

struct EventRow {
    std::string name;
    std::optional<nlohmann::ordered_json> data;
    std::string sent;
};

void PrintTo(const EventRow& row, std::ostream* out) {
    *out << row.name;
}

class PlatformChannelTrackEvent : public PlatformChannelOverStandInHost,
                                  public ::testing::WithParamInterface<EventRow> {};

TEST_P(PlatformChannelTrackEvent, SendsTheKeysInOrderAndLogsThem) {
    const auto& row = GetParam();
    LogCapture log;

    await(bridge().trackEvent("Tindaro_PlaceOrder_payment", "Screen_Tindaro_PlaceOrder", row.data));

    const auto calls = host_->callsTo("trackEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(argumentText(calls[0]), row.sent);
    EXPECT_EQ(log.debugLines(QStringLiteral("trackEvent args = ")), 1);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("tindaro|debug|trackEvent args = ") +
                                     QString::fromStdString(row.sent)))
        << log.text().toStdString();
    ASSERT_EQ(host_->events().size(), 1u);
    EXPECT_EQ(host_->events()[0].action, "Tindaro_PlaceOrder_payment");
    EXPECT_EQ(host_->events()[0].data.has_value(), row.data.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    WithAndWithoutData, PlatformChannelTrackEvent,
    ::testing::Values(
        EventRow{"without_data", std::nullopt,
                 R"({"screen":"Screen_Tindaro_PlaceOrder","action":"Tindaro_PlaceOrder_payment"})"},
        EventRow{"with_data", nlohmann::ordered_json{{"pickup_lat", 10.772461}, {"type", nullptr}},
                 R"({"screen":"Screen_Tindaro_PlaceOrder","action":"Tindaro_PlaceOrder_payment",)"
                 R"("data":{"pickup_lat":10.772461,"type":null}})"}),
    [](const auto& info) { return info.param.name; });

/// The code of the `PlatformException` that ends `task`; empty when it ends without one.
QCoro::Task<std::string> platformErrorOf(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const PlatformException& error) {
        co_return error.code();
    }
    co_return std::string();
}

TEST_F(PlatformChannelOverStandInHost, FailingTrackEventFailsItsTask) {
    host_->setFault("trackEvent", Fault::error("ANALYTICS_OFF", "Analytics disabled"));
    LogCapture log;
    EXPECT_EQ(
        await(platformErrorOf(bridge().trackEvent("Screen_Tindaro_Home", "Screen_Tindaro_Home"))),
        "ANALYTICS_OFF");
    // The caller sees the failure; the bridge itself does not log it.
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 0) << log.text().toStdString();
}

struct PickerRow {
    std::string name;
    const char* document;
    std::optional<std::string> chosen;
};

void PrintTo(const PickerRow& row, std::ostream* out) {
    *out << row.name;
}

class PlatformChannelPaymentPicker : public PlatformChannelOverStandInHost,
                                     public ::testing::WithParamInterface<PickerRow> {};

TEST_P(PlatformChannelPaymentPicker, GivesTheChoiceOrNothing) {
    const auto& row = GetParam();
    use(row.document);
    LogCapture log;

    const auto chosen =
        await(bridge().getOrderPaymentMethod(std::nullopt, "m-1", "bike", "25.000 ₫"));

    EXPECT_EQ(chosen, row.chosen);
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 0) << log.text().toStdString();
    ASSERT_EQ(host_->paymentRequests().size(), 1u);
    const auto& request = host_->paymentRequests()[0];
    EXPECT_EQ(request.serviceId, "bike");
    EXPECT_EQ(request.selectedMethodId, std::optional<std::string>("m-1"));
    EXPECT_EQ(request.userBalance, "25.000 ₫");
    EXPECT_EQ(request.isChildAccount, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PlatformChannelPaymentPicker,
    ::testing::Values(PickerRow{"backed_out", R"({"payment_picker": {"choice": null}})",
                                std::nullopt},
                      PickerRow{"cash", R"({"payment_picker": {"choice": "CASH"}})", "CASH"}),
    [](const auto& info) { return info.param.name; });

struct PhoneRow {
    std::string name;
    std::string phone;
    std::function<void(StandInHost&)> setUp;
    bool verdict;
    int errorLines;
};

void PrintTo(const PhoneRow& row, std::ostream* out) {
    *out << row.name;
}

class PlatformChannelPhoneCheck : public PlatformChannelOverStandInHost,
                                  public ::testing::WithParamInterface<PhoneRow> {};

TEST_P(PlatformChannelPhoneCheck, GivesTheVerdictOrFalse) {
    const auto& row = GetParam();
    if (row.setUp) {
        row.setUp(*host_);
    }
    LogCapture log;

    EXPECT_EQ(await(bridge().validatePhoneNumber(row.phone)), row.verdict);
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), row.errorLines) << log.text().toStdString();
    EXPECT_EQ(host_->calls(),
              (std::vector<StandInHost::Call>{{"validatePhoneNumber", ChannelValue(row.phone)}}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PlatformChannelPhoneCheck,
    ::testing::Values(PhoneRow{"valid", "098 765 4321", nullptr, true, 0},
                      PhoneRow{"invalid", "0281234567", nullptr, false, 0},
                      PhoneRow{"not_implemented", "0987654321",
                               [](StandInHost& host) {
                                   host.setFault("validatePhoneNumber", Fault::notImplemented());
                               },
                               false, 1},
                      PhoneRow{"host_error", "0987654321",
                               [](StandInHost& host) {
                                   host.setFault("validatePhoneNumber",
                                                 Fault::error("RULES_UNAVAILABLE"));
                               },
                               false, 1},
                      PhoneRow{"reply_not_boolean", "0987654321",
                               [](StandInHost& host) {
                                   host.setRawReply("validatePhoneNumber",
                                                    ChannelValue(std::string("true")));
                               },
                               false, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlatformChannelOverStandInHost, ConfigIsDecoded) {
    const auto config = await(bridge().getConfig());
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(*config, host_->scenario().config());
}

struct ConfigRow {
    std::string name;
    const char* document;
    std::optional<ChannelValue> rawReply;
};

void PrintTo(const ConfigRow& row, std::ostream* out) {
    *out << row.name;
}

class PlatformChannelBadConfig : public PlatformChannelOverStandInHost,
                                 public ::testing::WithParamInterface<ConfigRow> {};

TEST_P(PlatformChannelBadConfig, IsNothingWithOneErrorLine) {
    const auto& row = GetParam();
    use(row.document);
    if (row.rawReply) {
        host_->setRawReply("setConfig", *row.rawReply);
    }
    LogCapture log;

    EXPECT_EQ(await(bridge().getConfig()), std::nullopt);
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 1) << log.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    HostAnswers, PlatformChannelBadConfig,
    ::testing::Values(
        ConfigRow{"json_list", R"({"config": "[1, 2]"})", std::nullopt},
        ConfigRow{"json_text", R"({"config": "\"stg\""})", std::nullopt},
        ConfigRow{"truncated_json", R"({"config": "{\"env\": \"stg\", "})", std::nullopt},
        ConfigRow{"nothing", R"({"config": null})", std::nullopt},
        ConfigRow{"reply_boolean", R"({"config": {"env": "stg"}})", ChannelValue(true)},
        ConfigRow{"reply_number", R"({"config": {"env": "stg"}})", ChannelValue(std::int64_t{42})},
        ConfigRow{"host_error", R"({"faults": {"setConfig": {"kind": "error", "code": "E"}}})",
                  std::nullopt},
        ConfigRow{"not_implemented", R"({"faults": {"setConfig": {"kind": "not_implemented"}}})",
                  std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct PreparedOrderRow {
    std::string name;
    const char* document;
    std::optional<ChannelValue> rawReply;
    bool decoded;
    int errorLines;
};

void PrintTo(const PreparedOrderRow& row, std::ostream* out) {
    *out << row.name;
}

class PlatformChannelPreparedOrder : public PlatformChannelOverStandInHost,
                                     public ::testing::WithParamInterface<PreparedOrderRow> {};

TEST_P(PlatformChannelPreparedOrder, IsTheRequestOrNothing) {
    const auto& row = GetParam();
    use(row.document);
    if (row.rawReply) {
        host_->setRawReply("createOrderDeeplink", *row.rawReply);
    }
    LogCapture log;

    const auto request = await(bridge().getCreateOrderRequest());
    if (row.decoded) {
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(*request, host_->scenario().createOrderRequest());
    } else {
        EXPECT_EQ(request, std::nullopt);
    }
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), row.errorLines) << log.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    HostAnswers, PlatformChannelPreparedOrder,
    ::testing::Values(
        PreparedOrderRow{"prepared",
                         R"({"create_order_request": {"path": [{"address": "Chợ Bến Thành",
                             "lat": 10.772, "lng": 106.698}], "promo_code": "XIN_CHAO"}})",
                         std::nullopt, true, 0},
        // The usual start: no prepared order, which the host says with null.
        PreparedOrderRow{"none_prepared", R"({"create_order_request": null})", std::nullopt, false,
                         0},
        PreparedOrderRow{"json_list", R"({"create_order_request": "[1, 2]"})", std::nullopt, false,
                         1},
        PreparedOrderRow{"truncated_json", R"({"create_order_request": "{\"path\": "})",
                         std::nullopt, false, 1},
        PreparedOrderRow{"reply_boolean", R"({"create_order_request": null})", ChannelValue(true),
                         false, 1},
        PreparedOrderRow{"host_error",
                         R"({"faults": {"createOrderDeeplink": {"kind": "error", "code": "E"}}})",
                         std::nullopt, false, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlatformChannelOverStandInHost, OrderCreatedAndWebPageReachTheHost) {
    LogCapture log;
    const PaymentMethod card{.nameViVn = "Thẻ",
                             .code = "VISA",
                             .iconUrl = "https://zorvane.vn/icons/card.png",
                             .enable = true,
                             .methodId = "m-1",
                             .methodType = "card"};

    await(bridge().onCreateOrderSuccess("ord-1", card));
    await(bridge().openWebPage("Thú cưng", "https://zorvane.vn/help/pets"));

    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 0) << log.text().toStdString();
    ASSERT_EQ(host_->createdOrders().size(), 1u);
    EXPECT_EQ(host_->createdOrders()[0].orderId, "ord-1");
    // The host gets the method's own code, not the "CARD" that order requests carry.
    EXPECT_EQ(host_->createdOrders()[0].paymentMethod, "VISA");
    EXPECT_EQ(
        host_->createdOrders()[0].payment.dump(),
        R"({"name_vi_vn":"Thẻ","name_en_us":null,"code":"VISA","is_default":false,)"
        R"("description_vi_vn":null,"description_en_us":null,)"
        R"("icon_url":"https://zorvane.vn/icons/card.png","enable":true,"short_name_vi_vn":null,)"
        R"("short_name_en_us":null,"method_id":"m-1","method_type":"card","extra_data":null})");
    ASSERT_EQ(host_->openedPages().size(), 1u);
    EXPECT_EQ(argumentText(host_->callsTo("openWebPage").at(0)),
              R"({"url":"https://zorvane.vn/help/pets","title":"Thú cưng"})");
}

TEST_F(PlatformChannelOverStandInHost, HostRefusingAMessageIsOneErrorLine) {
    LogCapture log;
    await(bridge().openWebPage("Pets", "help/pets"));
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 1) << log.text().toStdString();
    EXPECT_THAT(log.text().toStdString(), HasSubstr("INVALID_ARGUMENT"));
    EXPECT_TRUE(host_->openedPages().empty());
}

TEST(HostCallTimeout, AHostThatNeverAnswersFailsTheCallAfterTheSettingsTimeOut) {
    auto settings = test::settingsFor("http://127.0.0.1:1");
    settings["hostCallTimeoutMs"] = 150;
    const auto timeout = DeploymentSettings::parse(settings.dump()).hostCallTimeout();
    const auto host = std::make_shared<StandInHost>(
        Scenario::fromJson(json::parse(R"({"faults": {"getPickup": {"kind": "never"},
                                   "validatePhoneNumber": {"kind": "never"}},
                                   "payment_picker": {"choice": "CASH"}})")));
    const auto bridge = makePlatformChannel(StandInHost::makeBinding(host), timeout);
    LogCapture log;
    EXPECT_FALSE(await(bridge->getPickup(), std::chrono::seconds(5)).has_value());
    EXPECT_FALSE(await(bridge->validatePhoneNumber("0901234567"), std::chrono::seconds(5)));
    EXPECT_THAT(log.text().toStdString(),
                HasSubstr("The host did not answer getPickup within 150 ms"));
    EXPECT_EQ(host->unansweredCalls(), 2U) << "the calls are still pending at the host";

    // A host that answers in time is not cut short.
    host->setFault("validatePhoneNumber", std::nullopt);
    host->setDelay("validatePhoneNumber", std::chrono::milliseconds(50));
    EXPECT_TRUE(await(bridge->validatePhoneNumber("0901234567"), std::chrono::seconds(5)));

    // The payment picker is answered when the user has chosen: a slow choice still counts.
    host->setDelay("getOrderPaymentMethod", std::chrono::milliseconds(450));
    EXPECT_EQ(await(bridge->getOrderPaymentMethod(std::nullopt, "m-1", "bike", "25.000 ₫"),
                    std::chrono::seconds(5)),
              std::optional<std::string>("CASH"));
}

}  // namespace
}  // namespace tindaro::host
