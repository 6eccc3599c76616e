#include "stand_in_host.h"

#include "host/call_outcome.h"
#include "host_methods.h"
#include "support/async.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QElapsedTimer>

namespace tindaro::host {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::callHost;
using test::CallOutcome;
using test::outcomeOf;
using ::testing::HasSubstr;
using Kind = CallOutcome::Kind;

Scenario scenarioOf(const char* document) {
    return Scenario::fromJson(json::parse(document));
}

Scenario defaultScenario() {
    return Scenario::load(":/host/scenarios/default.json");
}

std::string text(const char* value) {
    return value;
}

// --- answers ---------------------------------------------------------------------------

enum class Form { Object, Text, Null, Absent };

struct AnswerRow {
    std::string key;     // scenario key
    std::string method;  // method that answers it
    Form form;
};

void PrintTo(const AnswerRow& row, std::ostream* out) {
    *out << row.method;
}

std::string formName(Form form) {
    switch (form) {
        case Form::Object:
            return "object";
        case Form::Text:
            return "text";
        case Form::Null:
            return "null";
        case Form::Absent:
            return "absent";
    }
    return "?";
}

std::vector<AnswerRow> answerRows() {
    const std::vector<std::pair<std::string, std::string>> answered = {
        {"config", "setConfig"},
        {"create_order_request", "createOrderDeeplink"},
        {"pickup", "getPickup"},
        {"current_location", "getCurrentLocation"},
        {"apps_flyer_conversion_data", "getAppsFlyerConversionData"},
    };
    std::vector<AnswerRow> rows;
    for (const auto& [key, method] : answered) {
        for (const Form form : {Form::Object, Form::Text, Form::Null, Form::Absent}) {
            rows.push_back({key, method, form});
        }
    }
    return rows;
}

const json kObjectAnswer = json::parse(
    R"({"address": "Chợ Bến Thành, Quận 1", "short_address": "Chợ Bến Thành",
        "lat": 10.772461, "lng": 106.698055})");
const char* const kTextAnswer = R"({"env": "stg", "token": )";

class StandInHostAnswers : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(StandInHostAnswers, FromTheScenario) {
    const auto& row = GetParam();
    json document = json::object();
    switch (row.form) {
        case Form::Object:
            document[row.key] = kObjectAnswer;
            break;
        case Form::Text:
            document[row.key] = kTextAnswer;
            break;
        case Form::Null:
            document[row.key] = nullptr;
            break;
        case Form::Absent:
            break;
    }
    StandInHost host(Scenario::fromJson(document));

    const auto outcome = callHost(host, row.method);

    ASSERT_EQ(outcome.kind, Kind::Reply) << outcome.what;
    switch (row.form) {
        case Form::Object: {
            const auto* reply = std::get_if<std::string>(&outcome.reply);
            ASSERT_NE(reply, nullptr) << describe(outcome.reply);
            EXPECT_EQ(json::parse(*reply), kObjectAnswer);
            break;
        }
        case Form::Text:
            EXPECT_EQ(outcome.reply, ChannelValue(text(kTextAnswer)));
            break;
        case Form::Null:
        case Form::Absent:
            EXPECT_EQ(outcome.reply, ChannelValue()) << describe(outcome.reply);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, StandInHostAnswers, ::testing::ValuesIn(answerRows()),
                         [](const auto& info) {
                             return info.param.method + "_" + formName(info.param.form);
                         });

TEST(StandInHostMessages, PaymentPickerAnswersTheChoiceOrNothing) {
    const char* request =
        R"({"service_id": "bike", "selected_method_id": "m-1", "user_balance": "25.000 ₫",
            "is_child_account": false})";
    const std::vector<std::pair<const char*, ChannelValue>> pickers = {
        {R"({"payment_picker": {"choice": "CASH"}})", text("CASH")},
        {R"({"payment_picker": {"choice": null}})", ChannelValue()},
        {R"({})", ChannelValue()},
    };
    for (const auto& [document, expected] : pickers) {
        StandInHost host(scenarioOf(document));
        const auto outcome = callHost(host, "getOrderPaymentMethod", text(request));
        ASSERT_EQ(outcome.kind, Kind::Reply) << document << ": " << outcome.what;
        EXPECT_EQ(outcome.reply, expected) << document;

        ASSERT_EQ(host.paymentRequests().size(), 1u) << document;
        const auto& decoded = host.paymentRequests().front();
        EXPECT_EQ(decoded.serviceId, "bike");
        EXPECT_EQ(decoded.selectedMethodId, std::optional<std::string>("m-1"));
        EXPECT_EQ(decoded.userBalance, "25.000 ₫");
        EXPECT_EQ(decoded.isChildAccount, std::optional<bool>(false));
    }
}

TEST(StandInHostMessages, PhoneCheckAnswersTheRulesVerdict) {
    StandInHost host(Scenario{});
    const std::vector<std::pair<const char*, bool>> phones = {
        {"090 123 4567", true}, {"+84987654321", true}, {"0281234567", false}, {"", false}};
    for (const auto& [phone, valid] : phones) {
        const auto outcome = callHost(host, "validatePhoneNumber", text(phone));
        ASSERT_EQ(outcome.kind, Kind::Reply) << phone << ": " << outcome.what;
        EXPECT_EQ(outcome.reply, ChannelValue(valid)) << phone;
    }
}

TEST(StandInHostMessages, DecodesWhatItActsOn) {
    StandInHost host(Scenario{});

    const auto event =
        callHost(host, "trackEvent",
                 text(R"({"screen": "Screen_Tindaro_Home", "action": "Tindaro_Home_select_dropoff",
                 "data": {"type": "manual_input", "category_address": null}})"));
    const auto plainEvent =
        callHost(host, "trackEvent",
                 text(R"({"screen": "Screen_Tindaro_Home", "action": "Screen_Tindaro_Home"})"));
    const auto order = callHost(host, "onCreateOrderSuccess",
                                text(R"({"order_id": "ord-1", "payment_method": "CASH",
                 "payment": {"method_id": "m-1", "code": "CASH"}})"));
    const auto page =
        callHost(host, "openWebPage",
                 text(R"({"url": "https://zorvane.vn/help/pets", "title": "Thú cưng"})"));

    for (const auto* outcome : {&event, &plainEvent, &order, &page}) {
        EXPECT_EQ(outcome->kind, Kind::Reply) << outcome->what;
        EXPECT_EQ(outcome->reply, ChannelValue());
    }

    ASSERT_EQ(host.events().size(), 2u);
    EXPECT_EQ(host.events()[0].screen, "Screen_Tindaro_Home");
    EXPECT_EQ(host.events()[0].action, "Tindaro_Home_select_dropoff");
    ASSERT_TRUE(host.events()[0].data.has_value());
    // Data keeps the order in which it was sent.
    EXPECT_EQ(host.events()[0].data->dump(), R"({"type":"manual_input","category_address":null})");
    EXPECT_EQ(host.events()[1].data, std::nullopt);

    ASSERT_EQ(host.createdOrders().size(), 1u);
    EXPECT_EQ(host.createdOrders()[0].orderId, "ord-1");
    EXPECT_EQ(host.createdOrders()[0].paymentMethod, "CASH");
    EXPECT_EQ(host.createdOrders()[0].payment.dump(), R"({"method_id":"m-1","code":"CASH"})");

    ASSERT_EQ(host.openedPages().size(), 1u);
    EXPECT_EQ(host.openedPages()[0].url, "https://zorvane.vn/help/pets");
    EXPECT_EQ(host.openedPages()[0].title, "Thú cưng");
}

TEST(StandInHostMessages, RawReplyReplacesTheAnswerUntilCleared) {
    StandInHost host(defaultScenario());
    host.setRawReply("setConfig", ChannelValue(std::int64_t{42}));
    EXPECT_EQ(callHost(host, "setConfig").reply, ChannelValue(std::int64_t{42}));
    // Without reading the argument: a buggy host.
    host.setRawReply("validatePhoneNumber", text("yes"));
    EXPECT_EQ(callHost(host, "validatePhoneNumber", ChannelValue(true)).reply,
              ChannelValue(text("yes")));

    host.setRawReply("setConfig", std::nullopt);
    const auto restored = callHost(host, "setConfig");
    ASSERT_TRUE(std::holds_alternative<std::string>(restored.reply));
    EXPECT_EQ(json::parse(std::get<std::string>(restored.reply)), host.scenario().config());
}

// --- malformed arguments ----------------------------------------------------------------

struct MalformedRow {
    std::string name;
    std::string method;
    ChannelValue argument;
    std::string problem;  // what the error message says
};

void PrintTo(const MalformedRow& row, std::ostream* out) {
    *out << row.name;
}

class StandInHostRejects : public ::testing::TestWithParam<MalformedRow> {};

TEST_P(StandInHostRejects, MalformedArguments) {
    const auto& row = GetParam();
    StandInHost host(defaultScenario());

    const auto outcome = callHost(host, row.method, row.argument);

    EXPECT_EQ(outcome.kind, Kind::PlatformError);
    EXPECT_EQ(outcome.code, "INVALID_ARGUMENT");
    EXPECT_THAT(outcome.what, HasSubstr(row.method + ": "));
    EXPECT_THAT(outcome.what, HasSubstr(row.problem));
    EXPECT_EQ(host.calls(), (std::vector<StandInHost::Call>{{row.method, row.argument}}));
    EXPECT_TRUE(host.events().empty());
    EXPECT_TRUE(host.paymentRequests().empty());
    EXPECT_TRUE(host.createdOrders().empty());
    EXPECT_TRUE(host.openedPages().empty());
}

MalformedRow row(std::string name, std::string method, ChannelValue argument, std::string problem) {
    return {std::move(name), std::move(method), std::move(argument), std::move(problem)};
}

INSTANTIATE_TEST_SUITE_P(
    EveryMethod, StandInHostRejects,
    ::testing::Values(
        row("setConfig_with_argument", "setConfig", text("{}"), "takes no argument"),
        row("getPickup_with_argument", "getPickup", true, "takes no argument"),
        row("trackEvent_not_text", "trackEvent", true, "expected the JSON text of an object"),
        row("trackEvent_not_json", "trackEvent", text("screen=Home"), "not JSON"),
        row("trackEvent_list", "trackEvent", text("[]"), "expected a JSON object"),
        row("trackEvent_no_screen", "trackEvent", text(R"({"action": "A"})"),
            R"(missing key "screen")"),
        row("trackEvent_action_number", "trackEvent", text(R"({"screen": "S", "action": 1})"),
            R"("action" must be a text)"),
        row("trackEvent_empty_action", "trackEvent", text(R"({"screen": "S", "action": ""})"),
            R"("action" must not be empty)"),
        row("trackEvent_data_null", "trackEvent",
            text(R"({"screen": "S", "action": "A", "data": null})"), R"("data" must be an object)"),
        row("trackEvent_data_list", "trackEvent",
            text(R"({"screen": "S", "action": "A", "data": []})"), R"("data" must be an object)"),
        row("trackEvent_extra_key", "trackEvent",
            text(R"({"screen": "S", "action": "A", "time": 1})"), R"(unexpected key "time")"),
        row("validatePhoneNumber_null", "validatePhoneNumber", ChannelValue(),
            "expected the phone number as a text"),
        row("validatePhoneNumber_number", "validatePhoneNumber", std::int64_t{901234567},
            "expected the phone number as a text"),
        row("payment_missing_key", "getOrderPaymentMethod",
            text(R"({"service_id": "bike", "selected_method_id": null, "user_balance": ""})"),
            R"(missing key "is_child_account")"),
        row("payment_extra_key", "getOrderPaymentMethod",
            text(R"({"service_id": "bike", "selected_method_id": null, "user_balance": "",
                     "is_child_account": null, "currency": "VND"})"),
            R"(unexpected key "currency")"),
        row("payment_service_null", "getOrderPaymentMethod",
            text(R"({"service_id": null, "selected_method_id": null, "user_balance": "",
                     "is_child_account": null})"),
            R"("service_id" must be a text)"),
        row("payment_balance_number", "getOrderPaymentMethod",
            text(R"({"service_id": "bike", "selected_method_id": null, "user_balance": 25000,
                     "is_child_account": null})"),
            R"("user_balance" must be a text)"),
        row("payment_child_flag_text", "getOrderPaymentMethod",
            text(R"({"service_id": "bike", "selected_method_id": null, "user_balance": "",
                     "is_child_account": "false"})"),
            R"("is_child_account" must be a boolean or null)"),
        row("payment_method_id_number", "getOrderPaymentMethod",
            text(R"({"service_id": "bike", "selected_method_id": 7, "user_balance": "",
                     "is_child_account": null})"),
            R"("selected_method_id" must be a text or null)"),
        row("order_payment_text", "onCreateOrderSuccess",
            text(R"({"order_id": "ord-1", "payment_method": "CASH", "payment": "CASH"})"),
            R"("payment" must be an object)"),
        row("order_empty_id", "onCreateOrderSuccess",
            text(R"({"order_id": "", "payment_method": "CASH", "payment": {}})"),
            R"("order_id" must not be empty)"),
        row("order_no_method", "onCreateOrderSuccess",
            text(R"({"order_id": "ord-1", "payment": {}})"), R"(missing key "payment_method")"),
        row("page_relative_url", "openWebPage", text(R"({"url": "help/pets", "title": "Pets"})"),
            "not an absolute http or https address"),
        row("page_ftp_url", "openWebPage",
            text(R"({"url": "ftp://zorvane.vn/file", "title": "File"})"),
            "not an absolute http or https address"),
        row("page_no_title", "openWebPage", text(R"({"url": "https://zorvane.vn"})"),
            R"(missing key "title")"),
        row("page_not_text", "openWebPage", std::int64_t{1},
            "expected the JSON text of an object")),
    [](const auto& info) { return info.param.name; });

TEST(StandInHostCalls, UnknownMethodIsMissingLikeOnARealChannel) {
    StandInHost host(defaultScenario());
    const auto outcome = callHost(host, "getPickupPoint");
    EXPECT_EQ(outcome.kind, Kind::MissingPlugin);
    EXPECT_THAT(outcome.what, HasSubstr("getPickupPoint"));
    EXPECT_EQ(host.calls(), (std::vector<StandInHost::Call>{{"getPickupPoint", ChannelValue()}}));
}

// --- recording --------------------------------------------------------------------------

TEST(StandInHostCalls, RecordsEveryCallInOrderWithItsArgument) {
    StandInHost host(defaultScenario());
    const std::string event = R"({"screen":"S","action":"A"})";
    const std::vector<StandInHost::Call> expected = {
        {"setConfig", ChannelValue()},
        {"trackEvent", event},
        {"validatePhoneNumber", text("0901234567")},
        {"noSuchMethod", std::int64_t{7}},
        {"trackEvent", text("not json")},
    };

    std::vector<QCoro::Task<CallOutcome>> pending;
    for (const auto& call : expected) {
        pending.push_back(outcomeOf(host.invokeMethod(call.method, call.argument)));
    }
    // Recorded as they arrive, before any answer.
    EXPECT_EQ(host.calls(), expected);
    EXPECT_EQ(host.unansweredCalls(), expected.size());
    for (auto& task : pending) {
        tindaro::test::await(std::move(task));
    }
    EXPECT_EQ(host.calls(), expected);
    EXPECT_EQ(host.unansweredCalls(), 0u);
    EXPECT_EQ(host.callsTo("trackEvent"),
              (std::vector<StandInHost::Call>{expected[1], expected[4]}));
    EXPECT_TRUE(host.callsTo("getPickup").empty());
    ASSERT_EQ(host.events().size(), 1u);  // the malformed one was refused

    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(host.events().empty());
    callHost(host, "getPickup");
    EXPECT_EQ(host.calls(), (std::vector<StandInHost::Call>{{"getPickup", ChannelValue()}}));
}

TEST(StandInHostCalls, KeepsOnlyTheLatestCallsAndMessages) {
    StandInHost host(Scenario{});
    const auto count = StandInHost::kKept + 5;
    for (std::size_t i = 0; i < count; ++i) {
        const auto event = R"({"screen": "S", "action": "A)" + std::to_string(i) + R"("})";
        callHost(host, "trackEvent", text(event.c_str()));
    }
    ASSERT_EQ(host.calls().size(), StandInHost::kKept);
    ASSERT_EQ(host.events().size(), StandInHost::kKept);
    EXPECT_EQ(host.events().front().action, "A5") << "the oldest went first";
    EXPECT_EQ(host.events().back().action, "A" + std::to_string(count - 1));
}

// --- asynchrony and delays ----------------------------------------------------------------

TEST(StandInHostTiming, NeverAnswersInsideTheCall) {
    StandInHost host(defaultScenario());
    const std::vector<StandInHost::Call> calls = {
        {"setConfig", ChannelValue()},
        {"trackEvent", text(R"({"screen":"S","action":"A"})")},
        {"validatePhoneNumber", text("0901234567")},
        {"getOrderPaymentMethod", text("malformed")},
        {"noSuchMethod", ChannelValue()},
    };
    for (const auto& call : calls) {
        const auto eventsBefore = host.events().size();
        auto task = host.invokeMethod(call.method, call.argument);
        EXPECT_FALSE(task.isReady()) << call.method;
        EXPECT_EQ(host.events().size(), eventsBefore) << call.method;
        EXPECT_TRUE(tindaro::test::spinUntil([&task] { return task.isReady(); })) << call.method;
    }
    EXPECT_EQ(host.events().size(), 1u);
}

struct DelayRow {
    std::string name;
    const char* document;
    std::optional<std::chrono::milliseconds> set;  // given from C++
};

void PrintTo(const DelayRow& row, std::ostream* out) {
    *out << row.name;
}

class StandInHostDelay : public ::testing::TestWithParam<DelayRow> {};

TEST_P(StandInHostDelay, AnswersThatMethodLate) {
    const auto& row = GetParam();
    StandInHost host(scenarioOf(row.document));
    if (row.set) {
        host.setDelay("getPickup", *row.set);
    }
    QElapsedTimer clock;
    clock.start();
    auto late = outcomeOf(host.invokeMethod("getPickup", {}));
    auto prompt = outcomeOf(host.invokeMethod("getCurrentLocation", {}));

    EXPECT_TRUE(tindaro::test::spinUntil([&prompt] { return prompt.isReady(); }));
    EXPECT_FALSE(late.isReady());
    EXPECT_EQ(host.unansweredCalls(), 1u);

    EXPECT_EQ(tindaro::test::await(std::move(late)).kind, Kind::Reply);
    EXPECT_GE(clock.elapsed(), 150);
}

INSTANTIATE_TEST_SUITE_P(
    FromEitherSource, StandInHostDelay,
    ::testing::Values(DelayRow{"scenario", R"({"delays_ms": {"getPickup": 150}})", std::nullopt},
                      DelayRow{"cpp", "{}", 150ms},
                      DelayRow{"cpp_over_scenario", R"({"delays_ms": {"getPickup": 5000}})",
                               150ms}),
    [](const auto& info) { return info.param.name; });

TEST(StandInHostTiming, HostGoneBeforeAnsweringMeansNoHandler) {
    auto host = std::make_shared<StandInHost>(defaultScenario());
    host->setDelay("getPickup", 50ms);
    auto call = outcomeOf(host->invokeMethod("getPickup", {}));
    host.reset();
    const auto outcome = tindaro::test::await(std::move(call));
    EXPECT_EQ(outcome.kind, Kind::MissingPlugin);
}

// --- faults -------------------------------------------------------------------------------

struct FaultRow {
    std::string name;
    const char* document;
    std::optional<std::optional<Fault>> set;  // given from C++ (nothing inside: cleared)
    Kind kind;
    std::string code;
    std::string message;
};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.name;
}

class StandInHostFaults : public ::testing::TestWithParam<FaultRow> {};

TEST_P(StandInHostFaults, FailTheCall) {
    const auto& row = GetParam();
    StandInHost host(scenarioOf(row.document));
    if (row.set) {
        host.setFault("getPickup", *row.set);
    }

    const auto outcome = callHost(host, "getPickup");

    EXPECT_EQ(outcome.kind, row.kind) << outcome.what;
    EXPECT_EQ(outcome.code, row.code);
    EXPECT_THAT(outcome.what, HasSubstr(row.message));
    EXPECT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.unansweredCalls(), 0u);
    // Only the faulty method fails.
    EXPECT_EQ(callHost(host, "getCurrentLocation").kind, Kind::Reply);
}

const char* const kPickupDenied =
    R"({"pickup": {"address": "A, B", "short_address": "A", "lat": 10.1, "lng": 106.1},
        "faults": {"getPickup": {"kind": "error", "code": "LOCATION_DENIED",
                                 "message": "User denied location"}}})";

INSTANTIATE_TEST_SUITE_P(
    EveryKind, StandInHostFaults,
    ::testing::Values(FaultRow{"scenario_error", kPickupDenied, std::nullopt, Kind::PlatformError,
                               "LOCATION_DENIED", "User denied location"},
                      FaultRow{
                          "scenario_error_without_message",
                          R"({"faults": {"getPickup": {"kind": "error", "code": "UNAVAILABLE"}}})",
                          std::nullopt, Kind::PlatformError, "UNAVAILABLE", "UNAVAILABLE"},
                      FaultRow{"scenario_not_implemented",
                               R"({"faults": {"getPickup": {"kind": "not_implemented"}}})",
                               std::nullopt, Kind::MissingPlugin, "", "getPickup"},
                      FaultRow{"cpp_error", "{}", Fault::error("BUSY", "Picker already open"),
                               Kind::PlatformError, "BUSY", "Picker already open"},
                      FaultRow{"cpp_not_implemented", "{}", Fault::notImplemented(),
                               Kind::MissingPlugin, "", "getPickup"},
                      FaultRow{"cpp_replaces_scenario", kPickupDenied, Fault::notImplemented(),
                               Kind::MissingPlugin, "", "getPickup"},
                      FaultRow{"cpp_clears_scenario", kPickupDenied, std::optional<Fault>(),
                               Kind::Reply, "", ""}),
    [](const auto& info) { return info.param.name; });

class StandInHostNever : public ::testing::TestWithParam<bool> {};

TEST_P(StandInHostNever, StaysPendingEvenAfterTheHostIsGone) {
    const bool fromScenario = GetParam();
    auto host = std::make_shared<StandInHost>(
        fromScenario ? scenarioOf(R"({"faults": {"getCurrentLocation": {"kind": "never"}}})")
                     : Scenario{});
    if (!fromScenario) {
        host->setFault("getCurrentLocation", Fault::never());
    }

    auto stuck = host->invokeMethod("getCurrentLocation", {});
    tindaro::test::spin(50ms);
    EXPECT_FALSE(stuck.isReady());
    EXPECT_EQ(host->unansweredCalls(), 1u);
    // The host still answers everything else.
    EXPECT_EQ(callHost(*host, "getPickup").kind, Kind::Reply);
    EXPECT_EQ(host->unansweredCalls(), 1u);

    host.reset();
    tindaro::test::spin(20ms);
    EXPECT_FALSE(stuck.isReady());
}

INSTANTIATE_TEST_SUITE_P(FromEitherSource, StandInHostNever, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "scenario" : "cpp"; });

TEST(StandInHostFaults, SettersRefuseNamesNoHostHas) {
    StandInHost host(Scenario{});
    EXPECT_THROW(host.setFault("getPickups", Fault::never()), std::invalid_argument);
    EXPECT_THROW(host.setDelay("getLocation", 10ms), std::invalid_argument);
    EXPECT_THROW(host.setRawReply("config", ChannelValue()), std::invalid_argument);
    EXPECT_THROW(host.setDelay("getPickup", -1ms), std::invalid_argument);
}

// --- the binding and closing ---------------------------------------------------------------

TEST(StandInHostBinding, ConnectsChannelCloseAndDevice) {
    auto host = std::make_shared<StandInHost>(
        scenarioOf(R"({"device": {"locale": "en_US", "platform": "ios"}})"));
    int callbacks = 0;
    host->onModuleClosed([&callbacks] { ++callbacks; });

    const auto binding = StandInHost::makeBinding(host);

    EXPECT_EQ(binding->channel().get(), host.get());
    EXPECT_EQ(binding->channel()->name(), "channelCommon");
    EXPECT_EQ(binding->device().localeName, "en_US");
    EXPECT_EQ(binding->device().os, DeviceInfo::Os::Ios);
    EXPECT_FALSE(host->moduleClosed());

    binding->closeModule();
    EXPECT_TRUE(host->moduleClosed());
    EXPECT_EQ(host->moduleClosedCount(), 1);
    EXPECT_EQ(callbacks, 1);

    binding->closeModule();
    EXPECT_EQ(host->moduleClosedCount(), 2);
    EXPECT_EQ(callbacks, 2);
}

TEST(StandInHostBinding, NeedsAHost) {
    EXPECT_THROW(StandInHost::makeBinding(nullptr), std::invalid_argument);
}

TEST(StandInHostContacts, PlaysThePermissionFlowsOfAPhone) {
    using P = ContactsPermission;
    struct Case {
        const char* name;
        json contacts;
        P before;
        bool rationaleBefore;
        P afterRequest;
        bool rationaleAfter;
    };
    const json list =
        json::array({{{"name", "Mẹ"}, {"phones", {"0903 456 789"}}}, {{"name", "Bác sĩ Hạnh"}}});
    const std::vector<Case> cases{
        {"first prompt accepted", {{"list", list}}, P::denied, false, P::granted, false},
        {"first prompt refused",
         {{"after_request", "denied"}, {"list", list}},
         P::denied,
         false,
         P::denied,
         true},
        {"refused before",
         {{"rationale", true}, {"list", list}},
         P::denied,
         true,
         P::granted,
         false},
        {"refused for good",
         {{"permission", "permanently_denied"}, {"list", list}},
         P::permanentlyDenied,
         false,
         P::permanentlyDenied,
         false},
        {"granted already",
         {{"permission", "granted"}, {"list", list}},
         P::granted,
         false,
         P::granted,
         false},
        {"restricted device",
         {{"permission", "restricted"}},
         P::restricted,
         false,
         P::restricted,
         false},
    };
    for (const auto& c : cases) {
        StandInHost host(Scenario::fromJson({{"contacts", c.contacts}}));
        EXPECT_EQ(tindaro::test::await(host.permissionStatus()), c.before) << c.name;
        EXPECT_EQ(tindaro::test::await(host.shouldShowRationale()), c.rationaleBefore) << c.name;
        EXPECT_EQ(tindaro::test::await(host.requestPermission()), c.afterRequest) << c.name;
        EXPECT_EQ(tindaro::test::await(host.shouldShowRationale()), c.rationaleAfter) << c.name;
        const auto contacts = tindaro::test::await(host.contacts());
        EXPECT_EQ(contacts.size(), c.afterRequest == P::granted ? list.size() : 0U) << c.name;
        EXPECT_EQ(host.permissionRequests(), 1) << c.name;
    }
}

TEST(StandInHostContacts, RecordsTheSettingsPageAndIsTheBindingsAddressBook) {
    auto host = std::make_shared<StandInHost>(Scenario::fromJson(
        {{"contacts",
          {{"permission", "granted"},
           {"list",
            {{{"name", "Trần Minh Tuấn"}, {"phones", {"+84 91 234 5678", "028 3822 1234"}}}}}}}}));
    const auto binding = StandInHost::makeBinding(host);
    ASSERT_EQ(binding->contacts().get(), static_cast<ContactBook*>(host.get()));
    const auto contacts = tindaro::test::await(binding->contacts()->contacts());
    ASSERT_EQ(contacts.size(), 1U);
    EXPECT_EQ(contacts[0].phones, (std::vector<std::string>{"+84 91 234 5678", "028 3822 1234"}));
    EXPECT_TRUE(tindaro::test::await(binding->contacts()->openAppSettings()));
    EXPECT_EQ(host->settingsOpened(), 1);
}

}  // namespace
}  // namespace tindaro::host
