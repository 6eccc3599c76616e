// What a host gives the module at start besides its channel, through both public APIs: the
// deployment settings and the screen to open first. Each is checked before anything starts.

#include "embedding/embedding_fixture.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using nlohmann::json;
using test::EmbeddingTest;
using ::testing::HasSubstr;

// The detail path ends with the same order id; platformAskedFor checks that the dev server
// received it.
constexpr const char* kOrderId = "65f4b0c0de00000000000101";
constexpr const char* kOrderDetail = "/api/v3/private/order/detail/65f4b0c0de00000000000101";

/// A C host that records its calls and answers the configuration.
struct CHost {
    // Set by tindaro_start and read by answerConfiguration to answer on this handle.
    tindaro_module* module = nullptr;
    std::vector<std::string> methods;
    int closed = 0;
};

// The temporary from kConfig.dump() lives until the end of the full expression, so its c_str stays
// valid for the whole tindaro_answer call.
void answerConfiguration(void* data, uint64_t id, const char* method, const char*) {
    auto* host = static_cast<CHost*>(data);
    host->methods.emplace_back(method);
    if (std::string(method) == "setConfig") {
        tindaro_answer(host->module, id, test::kConfig.dump().c_str());
    } else {
        tindaro_answer_not_implemented(host->module, id);
    }
}

void countClose(void* data) {
    ++static_cast<CHost*>(data)->closed;
}

class StartOptionsTest : public EmbeddingTest {
protected:
    // Frees the C handle before the base TearDown checks that no binding or services are left.
    void TearDown() override {
        tindaro_free(cHost.module);
        EmbeddingTest::TearDown();
    }

    tindaro_start_options cOptions() {
        tindaro_start_options options = TINDARO_START_OPTIONS_INIT;
        options.on_call = &answerConfiguration;
        options.on_closed = &countClose;
        options.user_data = &cHost;
        options.settings_json = settingsJson.c_str();
        return options;
    }

    /// Whether the platform was asked for `path` since the test began.
    bool platformAskedFor(const std::string& path) const {
        // Requests recorded by the dev server since the test began, filtered by exact path.
        return !server->requests().to(path).empty();
    }

    CHost cHost;
};

// --- Settings ------------------------------------------------------------------------------

struct SettingsRow {
    const char* name;
    /// The settings the host gives; nothing: none.
    std::optional<json> settings;
    const char* message;
};

// merge_patch follows JSON Merge Patch: {"environments":{"uat":null}} deletes uat and leaves the
// other environments as they were.
json settingsWith(const json& patch) {
    auto settings = test::settingsFor("http://127.0.0.1:1");
    settings.merge_patch(patch);
    return settings;
}

class RefusedSettings : public StartOptionsTest, public ::testing::WithParamInterface<SettingsRow> {
protected:
    // For not_json the value is a JSON string, so the host receives its raw, unfinished text;
    // nullopt gives an empty text.
    std::string text() const {
        const auto& given = GetParam().settings;
        if (!given) {
            return {};
        }
        return given->is_string() ? given->get<std::string>() : given->dump();
    }
};

TEST_P(RefusedSettings, StartNothingAndNameWhatIsWrong) {
    // Holds no settings file for the length of the test, so the file fallback cannot supply
    // settings.
    const test::SettingsVariable noFile(std::nullopt);
    const auto given = text();
    test::LogCapture log;

    auto options = hostOptions();
    options.settingsJson = given;
    // A successful start is a failure; only invalid_argument is caught, so any other exception
    // also fails the test.
    try {
        module = embed::Module::start(std::move(options));
        ADD_FAILURE() << "started";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }

    auto cOptions = this->cOptions();
    // The C side gives a null pointer for no settings instead of an empty string.
    cOptions.settings_json = GetParam().settings ? given.c_str() : nullptr;
    EXPECT_EQ(tindaro_start(&cOptions, &cHost.module), TINDARO_ERROR_INVALID_SETTINGS);
    EXPECT_EQ(cHost.module, nullptr);
    EXPECT_STREQ(tindaro_result_name(TINDARO_ERROR_INVALID_SETTINGS), "invalid settings");

    test::spin(std::chrono::milliseconds(50));
    EXPECT_FALSE(PlatformBinding::isInstalled());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(cHost.methods.empty());
    // Exactly two "Settings refused" lines, one for each API's attempt.
    EXPECT_EQ(log.errorLines(QStringLiteral("Settings refused")), 2);
    EXPECT_THAT(log.text().toStdString(), HasSubstr(GetParam().message));
}

// Each instance is named after its row's name.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedSettings,
    ::testing::Values(
        SettingsRow{"none_given_and_no_file", std::nullopt,
                    "Settings: none given, and TINDARO_SETTINGS names no file"},
        SettingsRow{"not_json", json("{\"environments\":"), "Settings: not a JSON object"},
        SettingsRow{"an_environment_missing", settingsWith({{"environments", {{"uat", nullptr}}}}),
                    "Settings: environment uat is missing"},
        SettingsRow{"an_address_without_its_scheme",
                    settingsWith({{"environments", {{"stg", {{"apiBaseUrl", "127.0.0.1:1"}}}}}}),
                    "Settings: stg.apiBaseUrl must start with http:// or https://"},
        SettingsRow{"a_key_left_empty", settingsWith({{"geoApiKey", ""}}),
                    "Settings: geoApiKey must be a non-empty text"},
        SettingsRow{"a_time_out_of_zero", settingsWith({{"hostCallTimeoutMs", 0}}),
                    "Settings: hostCallTimeoutMs must be a whole number from 1 to 600000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartOptionsTest, TheHostsSettingsComeFirstThenTheFileTheEnvironmentNames) {
    // A file that points at no server: the host's settings win over it.
    const test::SettingsVariable unusedFile(settingsWith({}).dump());
    startModule();
    ASSERT_TRUE(test::spinUntil([&] { return module->window() != nullptr; }));
    ASSERT_TRUE(test::spinUntil([&] { return !server->requests().all().empty(); }))
        << "the home screen's loads reached the host's servers";
    module.reset();
    ASSERT_TRUE(test::spinUntil([] { return !PlatformBinding::isInstalled(); }));

    // No settings from the host: those of the file.
    server->requests().clear();
    const test::SettingsVariable file(settingsJson);
    auto options = hostOptions();
    // With an empty settings text the module falls back to the file, which now holds the dev
    // server's settings.
    options.settingsJson.clear();
    module = embed::Module::start(std::move(options));
    ASSERT_TRUE(test::spinUntil([&] { return !server->requests().all().empty(); }));
}

// --- The first screen ----------------------------------------------------------------------

TEST_F(StartOptionsTest, AnEarlierOrderOpensByItsLinkAndBackHandsControlBack) {
    auto options = hostOptions();
    // The query carries the order id; start-up fetches that order's detail instead of opening the
    // home screen.
    options.initialRoute = std::string("/booking?order_id=") + kOrderId;
    module = embed::Module::start(std::move(options));
    ASSERT_TRUE(test::spinUntil([&] { return platformAskedFor(kOrderDetail); }));
    auto* route = test::waitForShown(QStringLiteral("routeCard"));
    ASSERT_NE(route, nullptr);
    // The card fills in after the detail loads, so the test waits for at least two texts.
    ASSERT_TRUE(test::spinUntil([&] { return test::shownTexts(route).size() >= 2; }));
    EXPECT_TRUE(test::shownTexts(route).contains(QStringLiteral("Chợ Bến Thành")));
    EXPECT_FALSE(called("createOrderDeeplink")) << "the home screen was not opened";

    // The order screen is the first screen here, so back from it hands control to the host.
    auto* window = module->window();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    ASSERT_TRUE(test::spinUntil([&] { return closedCount == 1; }));
}

TEST_F(StartOptionsTest, TheCApiOpensTheOrderToo) {
    auto options = cOptions();
    const std::string link = std::string("/booking?order_id=") + kOrderId;
    // link outlives tindaro_start, so the c_str pointer stays valid for the call.
    options.initial_route = link.c_str();
    ASSERT_EQ(tindaro_start(&options, &cHost.module), TINDARO_OK);
    ASSERT_TRUE(test::spinUntil([&] { return platformAskedFor(kOrderDetail); }));
    auto* route = test::waitForShown(QStringLiteral("routeCard"));
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(test::spinUntil([&] { return test::shownTexts(route).size() >= 2; }));
    EXPECT_TRUE(test::shownTexts(route).contains(QStringLiteral("Chợ Bến Thành")));
}

TEST_F(StartOptionsTest, AScreenWithItsArgumentOpensFirst) {
    auto options = hostOptions();
    options.initialRoute = "/add-save-place";
    options.initialRouteArgumentJson = R"({"name": "Phòng gym"})";
    module = embed::Module::start(std::move(options));
    // waitForShown gives null if the item never shows, which fails the assert below.
    auto* name = test::waitForShown(QStringLiteral("placeNameField"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(test::shownTexts(name).contains(QStringLiteral("Phòng gym")))
        << test::shownTexts(name).join(u'|').toStdString();
}

struct RouteRow {
    const char* name;
    const char* route;
    /// Null: none.
    const char* argument;
    const char* message;
};

class RefusedRoutes : public StartOptionsTest, public ::testing::WithParamInterface<RouteRow> {};

TEST_P(RefusedRoutes, StartNothingAndSayWhy) {
    const auto& row = GetParam();
    test::LogCapture log;
    auto options = hostOptions();
    options.initialRoute = row.route;
    // The C++ API marks no argument with an empty text, the C API with a null pointer.
    options.initialRouteArgumentJson = row.argument != nullptr ? row.argument : "";
    try {
        module = embed::Module::start(std::move(options));
        ADD_FAILURE() << "started";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr(row.message));
    }

    auto cOptions = this->cOptions();
    // An empty route is passed to C as null, matching the row that gives an argument without a
    // route.
    cOptions.initial_route = *row.route != '\0' ? row.route : nullptr;
    cOptions.initial_route_argument_json = row.argument;
    // Every row must be refused as INVALID_ROUTE, with no handle written.
    EXPECT_EQ(tindaro_start(&cOptions, &cHost.module), TINDARO_ERROR_INVALID_ROUTE);
    EXPECT_EQ(cHost.module, nullptr);

    test::spin(std::chrono::milliseconds(50));
    EXPECT_FALSE(PlatformBinding::isInstalled());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(cHost.methods.empty());
    // Exactly two "Route refused" lines, one for each API.
    EXPECT_EQ(log.errorLines(QStringLiteral("Route refused")), 2);
}

// One-stop bookings fail because "stops" needs at least 2 entries.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedRoutes,
    ::testing::Values(
        RouteRow{"a_name_the_module_does_not_have", "/nowhere", nullptr,
                 "Route /nowhere: it cannot be opened from outside"},
        RouteRow{"a_screen_that_needs_an_order_being_booked", "/promo-code-list", nullptr,
                 "Route /promo-code-list: it cannot be opened from outside"},
        RouteRow{"a_booking_link_without_its_order", "/booking?order_id=", nullptr,
                 "the order id is empty"},
        RouteRow{"an_argument_that_is_not_json", "/pick-address",
                 "{\"lat\":", "Route /pick-address: the argument is not JSON text"},
        RouteRow{"an_argument_of_another_shape", "/pick-address", "[10.77, 106.69]",
                 "Route /pick-address: \"lat\" must be a number"},
        RouteRow{"an_argument_for_a_screen_that_takes_none", "/save-place-list", "{}",
                 "Route /save-place-list: it takes no argument"},
        RouteRow{"a_route_of_one_stop", "/booking",
                 R"({"stops": [{"address": "Chợ Bến Thành", "short_address": "Chợ Bến Thành",)"
                 R"( "lat": 10.772461, "lng": 106.698055}]})",
                 "Route /booking: \"stops\" must list at least 2 stops"},
        RouteRow{"an_argument_without_a_route", "", "{}",
                 "An initial route argument needs an initial route"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartOptionsTest, TheCOptionsAreReadOnlyAsFarAsTheirSizeSays) {
    auto options = cOptions();
    // A size of 0 is refused before any field is read.
    options.size = 0;
    EXPECT_EQ(tindaro_start(&options, &cHost.module), TINDARO_ERROR_INVALID_SIZE);
    // A size ending before settings_json is also refused as too small.
    options.size = offsetof(tindaro_start_options, settings_json);
    EXPECT_EQ(tindaro_start(&options, &cHost.module), TINDARO_ERROR_INVALID_SIZE);

    const std::string badUtf8 = "/booking?order_id=\xFF";
    // Options are rebuilt so the size is valid again and only the text is at fault.
    options = cOptions();
    options.initial_route = badUtf8.c_str();
    // A byte 0xFF never occurs in valid UTF-8, so both the route and the settings text are refused
    // as INVALID_TEXT before anything starts.
    EXPECT_EQ(tindaro_start(&options, &cHost.module), TINDARO_ERROR_INVALID_TEXT);
    options = cOptions();
    options.settings_json = badUtf8.c_str();
    EXPECT_EQ(tindaro_start(&options, &cHost.module), TINDARO_ERROR_INVALID_TEXT);
    EXPECT_EQ(cHost.module, nullptr);
    EXPECT_FALSE(PlatformBinding::isInstalled());
}

}  // namespace
}  // namespace tindaro
