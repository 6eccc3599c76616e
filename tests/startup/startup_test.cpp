/*
 * Tests start-up two ways. StartupTest calls tindaro::main in this process against a
 * host::StandInHost that is installed as the PlatformBinding, then checks the returned
 * StartupOutcome, what landed in injector() and how often the host saw the module close.
 * RunnerTest starts the built app as its own process through QProcess and judges it only by exit
 * code and merged output text. FaultyPlatform runs a devserver::DevServer with faults and a
 * settings file that points the runner at it. A binding must be installed before main runs, and
 * the registry must be emptied between runs, because each run registers services into the same
 * injector().
 */
#include "startup/startup.h"

#include "config/app_config.h"
#include "config/env/deployment_settings.h"
#include "core/event_bus.h"
#include "data/datasources/remote/http/http_client.h"
#include "injector/service_registry.h"
#include "platform_channel/platform_binding.h"
#include "stand_in_host.h"
#include "support/async.h"
#include "support/log_capture.h"
#include "support/platform_fixture.h"

#include <gmock/gmock.h>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace tindaro {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

class StartupTest : public ::testing::Test {
protected:
    // Empties the shared registry before each test, so the checks that injector().size() is 0 are
    // not thrown off by services an earlier test registered.
    void SetUp() override { injector().reset(); }
    // Uninstalls the binding before the registry is reset, so no host stays installed once the
    // test's services are gone.
    void TearDown() override {
        PlatformBinding::uninstall();
        injector().reset();
    }

    // Builds the host from the scenario JSON and installs its binding; the caller keeps the
    // returned pointer to ask the host about closes and calls afterwards.
    std::shared_ptr<host::StandInHost> startHost(json scenario) {
        auto stand = std::make_shared<host::StandInHost>(host::Scenario::fromJson(scenario));
        PlatformBinding::install(host::StandInHost::makeBinding(stand));
        return stand;
    }

    // update overwrites top-level keys only, so configWith({{"env", "PROD"}}) keeps the token and
    // language and swaps only env.
    static json configWith(json changes) {
        json config{{"env", "stg"}, {"token", "secret-token"}, {"language", "en"}};
        config.update(changes);
        return config;
    }

    /// Settings whose servers nobody answers; `changes` merged in.
    static std::shared_ptr<const DeploymentSettings> settingsWith(json changes) {
        // Overrides such as hostCallTimeoutMs are merged into the JSON, then dumped and parsed
        // again, so they pass through the same DeploymentSettings::parse as a settings file does.
        auto settings = test::settingsFor("http://127.0.0.1:1");
        settings.update(changes);
        return std::make_shared<const DeploymentSettings>(
            DeploymentSettings::parse(settings.dump()));
    }

    // Settings with no overrides, used by every test that does not need its own.
    std::shared_ptr<const DeploymentSettings> settings = settingsWith(json::object());
};

TEST_F(StartupTest, ConfigurationThatCannotBeUsedClosesTheModuleBeforeAnythingIsRegistered) {
    struct Case {
        const char* name;
        json config;
        int configErrorLines;
    };
    // configErrorLines separates the cases. When the host gives nothing, gives text that is not
    // JSON, or gives JSON that is not an object, no "Create app config error" line is logged. When
    // an object fails validation (env in capitals, no token, user_id a number), exactly one line
    // is logged. In every case the module closes once and nothing is registered.
    const std::vector<Case> cases{
        {"host has nothing", nullptr, 0},
        {"not JSON", "{env: prod", 0},
        {"JSON but not an object", "[1, 2]", 0},
        {"env in capitals", configWith({{"env", "PROD"}}), 1},
        {"token missing", json{{"env", "stg"}}, 1},
        {"user id a number", configWith({{"user_id", 901234567}}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        // For "host has nothing" the scenario's config is JSON null.
        auto stand = startHost({{"config", c.config}});
        // The launcher calls FAIL, so the test fails if start-up ever reaches the user interface.
        const auto outcome =
            test::await(tindaro::main(settings, [](const std::vector<QLocale>&, ServiceRegistry&) {
                FAIL() << "the user interface was started";
            }));

        EXPECT_EQ(outcome, StartupOutcome::ModuleClosed);
        EXPECT_EQ(stand->moduleClosedCount(), 1);
        EXPECT_EQ(injector().size(), 0U);
        EXPECT_EQ(log.errorLines(QStringLiteral("Create app config error")), c.configErrorLines);
        // Uninstalled inside the loop because each case installs a new host; TearDown only sees
        // the last one.
        PlatformBinding::uninstall();
    }
}

TEST_F(StartupTest, AHostThatNeverHandsOverTheConfigurationClosesTheModule) {
    test::LogCapture log;
    // The "never" fault makes the host hold back its setConfig answer. With hostCallTimeoutMs set
    // to 100, main stops waiting after that timeout and closes the module instead of hanging the
    // test.
    auto stand = startHost(
        {{"config", configWith(json::object())}, {"faults", {{"setConfig", {{"kind", "never"}}}}}});
    const auto outcome =
        test::await(tindaro::main(settingsWith({{"hostCallTimeoutMs", 100}}),
                                  [](const std::vector<QLocale>&, ServiceRegistry&) {
                                      FAIL() << "the user interface was started";
                                  }));
    EXPECT_EQ(outcome, StartupOutcome::ModuleClosed);
    EXPECT_EQ(stand->moduleClosedCount(), 1);
    EXPECT_EQ(injector().size(), 0U);
    EXPECT_THAT(log.text().toStdString(), HasSubstr("The host did not answer setConfig"));
}

TEST_F(StartupTest, UsableConfigurationRegistersServicesAndStartsInItsOneLanguage) {
    auto stand = startHost({{"config", configWith({{"language", "vi"}})}});
    std::vector<QLocale> shown;
    const ServiceRegistry* services = nullptr;

    // The launcher records the locales it is given and the registry it is handed, so the checks
    // below can inspect both after main returns.
    const auto outcome = test::await(
        tindaro::main(settings, [&](const std::vector<QLocale>& locales, ServiceRegistry& given) {
            shown = locales;
            services = &given;
        }));

    EXPECT_EQ(outcome, StartupOutcome::Started);
    // Compares addresses: the launcher must get the same registry object that start-up filled, not
    // a copy.
    EXPECT_EQ(services, &injector()) << "the launcher drives the services start-up registered";
    EXPECT_FALSE(stand->moduleClosed());
    // A configured language yields exactly one locale; for "vi" it is Vietnamese.
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].language(), QLocale::Vietnamese);
    EXPECT_EQ(injector().get<AppConfig>()->token, "secret-token");
    EXPECT_TRUE(injector().isRegistered<HttpClient>());
    EXPECT_TRUE(injector().isRegistered<EventBus>());
    // A Vietnamese translation of the pickup_point id shows that start-up loaded the translations
    // for the configured language.
    EXPECT_EQ(qtTrId("pickup_point"), QString::fromUtf8("Điểm đón"));
    // setConfig is asked for exactly once per start-up.
    ASSERT_EQ(stand->callsTo("setConfig").size(), 1U);
}

TEST_F(StartupTest, WithoutALanguageTheDeviceLocaleDecides) {
    // Worked cases: en_US gives English, while en_GB and vi_VN both give Vietnamese, so among
    // these three only en_US leads to English.
    for (const auto& [locale, expected] :
         {std::pair{"en_US", Language::en}, std::pair{"en_GB", Language::vi},
          std::pair{"vi_VN", Language::vi}}) {
        // Reset on every pass because each successful main registers services, and SetUp ran only
        // once for the whole loop.
        injector().reset();
        auto config = configWith(json::object());
        // Removing language from the config leaves the choice to the device locale in the
        // scenario.
        config.erase("language");
        startHost({{"device", {{"locale", locale}, {"platform", "android"}}}, {"config", config}});
        // A null launcher is accepted, and start-up still reports Started.
        ASSERT_EQ(test::await(tindaro::main(settings, nullptr)), StartupOutcome::Started);
        EXPECT_EQ(injector().get<AppConfig>()->language, expected) << locale;
        PlatformBinding::uninstall();
    }
}

TEST_F(StartupTest, WhatTheEmbedderGaveIsRegisteredForTheScreens) {
    auto stand = startHost({{"config", configWith(json::object())}});
    ASSERT_EQ(test::await(tindaro::main(settings, nullptr)), StartupOutcome::Started);
    // Pointer equality: the settings object the embedder passed in is registered itself.
    EXPECT_EQ(injector().get<const DeploymentSettings>(), settings);
    // The host object itself is registered as the ContactBook, cast from the same shared pointer.
    EXPECT_EQ(injector().get<ContactBook>(), std::static_pointer_cast<ContactBook>(stand))
        << "the stand-in host plays the address book";
    // Clears the first half's binding and services so the second start-up begins empty.
    PlatformBinding::uninstall();
    injector().reset();

    // A binding without an address book: a device whose contacts the module may not read.
    auto channel = std::make_shared<host::StandInHost>(
        host::Scenario::fromJson({{"config", configWith(json::object())}}));
    // A binding built directly from channel, an empty callback and the device, given no address
    // book. Start-up still succeeds, and the ContactBook it registers reports a restricted
    // permission and an empty list.
    PlatformBinding::install(std::make_shared<PlatformBinding>(
        channel, [] {}, channel->device()));
    ASSERT_EQ(test::await(tindaro::main(settings, nullptr)), StartupOutcome::Started);
    const auto book = injector().get<ContactBook>();
    EXPECT_EQ(test::await(book->permissionStatus()), ContactsPermission::restricted);
    EXPECT_TRUE(test::await(book->contacts()).empty());
}

/// The runner as a user starts it: its own process, the stand-in host's scenario files.
class RunnerTest : public ::testing::Test {
protected:
    // Exit code and the run's stdout and stderr, in the order the process wrote them.
    struct Run {
        int exitCode;
        std::string output;
    };

    // program defaults to the built app; a different path lets a test run a copy placed in another
    // folder.
    static Run run(const QStringList& arguments,
                   const std::vector<std::pair<QString, QString>>& extraEnvironment = {},
                   const QString& program = QStringLiteral(TINDARO_APP_PATH)) {
        QProcess process;
        // Merged channels let each check search log lines and error messages in one string.
        process.setProcessChannelMode(QProcess::MergedChannels);
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : extraEnvironment) {
            environment.insert(name, value);
        }
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // On a 30 s timeout the expectation fails, but the function still returns whatever exit
        // code and output it got.
        EXPECT_TRUE(process.waitForFinished(30000)) << "the runner did not end";
        return {process.exitCode(), process.readAll().toStdString()};
    }

    // Scenario files are read from the source tree, so no copy into the build folder is needed.
    static QString scenario(const char* name) {
        return QStringLiteral(TINDARO_SOURCE_DIR "/host/scenarios/") + QLatin1String(name);
    }
};

// Closing the module is a normal end of a run, so the exit code is 0. The output must carry the
// validation message and must not echo the scenario's token.
TEST_F(RunnerTest, BadConfigurationClosesTheModuleWithTheLogLine) {
    const auto run = this->run(
        {QStringLiteral("--no-standin"), QStringLiteral("--scenario"), scenario("bad-env.json")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("Create app config error: Invalid env param"));
    EXPECT_THAT(run.output, HasSubstr("Module closed"));
    EXPECT_THAT(run.output, Not(HasSubstr("dev-access-token-1")));
}

// Missing configuration closes the module without the config-error line, matching the in-process
// case with 0 error lines.
TEST_F(RunnerTest, NoConfigurationClosesTheModuleSilently) {
    const auto run = this->run(
        {QStringLiteral("--no-standin"), QStringLiteral("--scenario"), scenario("no-config.json")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("Module closed"));
    EXPECT_THAT(run.output, Not(HasSubstr("Create app config error")));
}

// The screenshot must be 390 by 844 pixels and show the header's colour near the top. The output
// must hold none of the listed credential strings.
TEST_F(RunnerTest, DefaultScenarioOpensTheHomeScreenAndRendersIt) {
    QTemporaryDir folder;
    const auto file = folder.filePath(QStringLiteral("home.png"));
    const auto run = this->run({QStringLiteral("--standin-port"), QStringLiteral("0"),
                                QStringLiteral("--scenario"), scenario("default.json"),
                                QStringLiteral("--screenshot"), file,
                                QStringLiteral("--screenshot-delay"), QStringLiteral("300")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Stand-in platform on http://127.0.0.1:"));
    EXPECT_THAT(run.output, HasSubstr("screenshot written"));
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(390, 844));
    // Not a blank page: the header's light green is drawn at the top.
    const auto top = image.pixelColor(image.width() / 2, 2);
    // Green above red at the centre of the second pixel row is what tells the header apart from an
    // empty white page.
    EXPECT_GT(top.green(), top.red());
    for (const auto* secret :
         {"dev-access-token-1", "dev-refresh-token-1", "TindaroDevGeoKey0000000000000001",
          "TindaroDevPlacesKey0000000000001"}) {
        EXPECT_THAT(run.output, Not(HasSubstr(secret)));
    }
}

// With --leave-unplaced the run ends after pricing: it reports the order as left unplaced and the
// host never gets onCreateOrderSuccess.
TEST_F(RunnerTest, AnOrderLeftUnplacedIsNotBooked) {
    const auto run = this->run({QStringLiteral("book"), QStringLiteral("--standin-port"),
                                QStringLiteral("0"), QStringLiteral("--to"),
                                QStringLiteral("Landmark 81"), QStringLiteral("--leave-unplaced")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Order left unplaced"));
    EXPECT_THAT(run.output, Not(HasSubstr("onCreateOrderSuccess")));
}

// A full booking with no screens, from pickup to module close. Each expected line shows that one
// step ran, from the saved places on home through the payment, the promo, the created order, the
// host callback and the return of control.
TEST_F(RunnerTest, BooksARideWithoutScreens) {
    const auto run = this->run(
        {QStringLiteral("book"), QStringLiteral("--standin-port"), QStringLiteral("0"),
         QStringLiteral("--from"), QStringLiteral("Chợ Bến Thành"), QStringLiteral("--to"),
         QStringLiteral("Sân bay Tân Sơn Nhất"), QStringLiteral("--payment"),
         QStringLiteral("WALLET"), QStringLiteral("--promo"), QStringLiteral("GIAM20")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const auto* line :
         {"[home] saved places:", "[add-location] rides offered at the pickup Chợ Bến Thành",
          "service Xe máy, paid by WALLET", "promo code applied:", "[booking] order created: ",
          "Host received onCreateOrderSuccess: {\"order_id\":", "\"payment_method\":\"WALLET\"",
          "Module closed: control went back to the host."}) {
        EXPECT_THAT(run.output, HasSubstr(line));
    }
    for (const auto* secret : {"dev-access-token-1", "TindaroDevPlacesKey0000000000001"}) {
        EXPECT_THAT(run.output, Not(HasSubstr(secret)));
    }
}

// Exit code 2 is what a stopped booking gives; here the search finds no place for the destination.
TEST_F(RunnerTest, ABookingThatCannotGoOnSaysWhy) {
    const auto run =
        this->run({QStringLiteral("book"), QStringLiteral("--standin-port"), QStringLiteral("0"),
                   QStringLiteral("--to"), QStringLiteral("xyzzy không có nơi này")});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Booking stopped: no place found for"));
}

// Points XDG_DATA_HOME beneath a regular file. The order can still be priced, but not stored, so
// the run must stop with exit code 2 rather than claim the order was left waiting.
TEST_F(RunnerTest, AnOrderThatCannotBeStoredIsNotSaidToWait) {
    // The data folder lies under a plain file, so the store cannot have a file at all.
    QTemporaryDir folder;
    // Opened for writing only to create an empty file that later blocks the data folder.
    QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto run = this->run(
        {QStringLiteral("book"), QStringLiteral("--standin-port"), QStringLiteral("0"),
         QStringLiteral("--to"), QStringLiteral("Landmark 81"), QStringLiteral("--leave-unplaced")},
        {{QStringLiteral("XDG_DATA_HOME"), blocker.fileName() + QStringLiteral("/data")}});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Booking stopped: the order was priced but not stored"));
    EXPECT_THAT(run.output, Not(HasSubstr("Order left unplaced")));
}

/// A stand-in platform of the test's own, with faults, and the settings file that sends the
/// runner to it (run with --no-standin).
class FaultyPlatform {
public:
    // Each fault's times is set to 1000, whatever the caller gave, before it is added to the
    // server, so callers supply only kind, status and path prefix.
    explicit FaultyPlatform(std::vector<devserver::Fault> faults) {
        server_.start();
        for (auto& fault : faults) {
            fault.times = 1000;
            server_.faults().add(fault);
        }
        // The settings file points at this server's base URL. The QFile closes when the
        // constructor returns, before any run reads it.
        QFile settings(folder_.filePath(QStringLiteral("settings.json")));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QByteArray::fromStdString(test::settingsFor(server_.baseUrl()).dump()));
        settingsFile_ = settings.fileName();
    }
    // Stops the server when the platform goes out of scope at the end of each test or loop pass.
    ~FaultyPlatform() { server_.stop(); }
    // Not copyable, because each object owns a running server and a temporary folder.
    FaultyPlatform(const FaultyPlatform&) = delete;
    FaultyPlatform& operator=(const FaultyPlatform&) = delete;

    /// The runner's arguments for a booking on this platform, then `more`.
    QStringList book(const QStringList& more) const {
        // --no-standin keeps the runner from starting its own platform, so every request goes to
        // this server.
        return QStringList{QStringLiteral("book"), QStringLiteral("--no-standin"),
                           QStringLiteral("--settings"), settingsFile_} +
               more;
    }
    // How many requests the server saw for path; tests use it to show a fault was actually hit or
    // a call was not repeated.
    std::size_t received(const std::string& path) const {
        return server_.requests().to(path).size();
    }

private:
    // mutable so the const received() can query the server's request log.
    mutable devserver::DevServer server_{devserver::DevServer::Options{}};
    QTemporaryDir folder_;
    QString settingsFile_;
};

// Makes every request whose path starts with path get the given HTTP status.
devserver::Fault failing(const char* path, int status) {
    devserver::Fault fault;
    fault.kind = devserver::Fault::Kind::Status;
    fault.status = status;
    fault.pathPrefix = path;
    return fault;
}

// Makes requests under path lose their answer, so the client cannot tell whether the server acted
// on them.
devserver::Fault losingItsAnswer(const char* path) {
    devserver::Fault fault;
    fault.kind = devserver::Fault::Kind::LoseAnswer;
    fault.pathPrefix = path;
    return fault;
}

constexpr const char* kCreateOrder = "/api/v3/private/order/create";
constexpr const char* kRunningOrders = "/api/v3/public/order/list";

// An arrival-time request failing with 503 must not stop the booking. The request count above zero
// shows the failing path was really called.
TEST_F(RunnerTest, AnArrivalTimeOutageDoesNotStopABooking) {
    const FaultyPlatform platform({failing("/staging/api/v1/ride_hailing_eta", 503)});
    const auto run =
        this->run(platform.book({QStringLiteral("--from"), QStringLiteral("Chợ Bến Thành"),
                                 QStringLiteral("--to"), QStringLiteral("Landmark 81")}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("No arrival time"));
    EXPECT_THAT(run.output, HasSubstr("[booking] order created: "));
    EXPECT_GT(platform.received("/staging/api/v1/ride_hailing_eta"), 0U);
}

// Three ways the search can fail: a 500 from autocomplete, empty text, and a 100000-character
// name. Each must stop with exit code 2 and the search-failed message, never "no place found".
TEST_F(RunnerTest, AFailedSearchIsToldWithItsReasonNotAsNoPlace) {
    struct Case {
        const char* name;
        std::vector<devserver::Fault> faults;
        QString to;
    };
    const std::vector<Case> cases{
        {"server error", {failing("/places/v2/autocomplete", 500)}, QStringLiteral("Landmark 81")},
        {"empty text", {}, QString()},
        {"name too long for a URL", {}, QString(100000, u'a')},
    };
    for (const auto& c : cases) {
        const FaultyPlatform platform(c.faults);
        const auto run = this->run(platform.book({QStringLiteral("--to"), c.to}));
        EXPECT_EQ(run.exitCode, 2) << c.name << run.output;
        EXPECT_THAT(run.output, HasSubstr("Booking stopped: the search for \"")) << c.name;
        EXPECT_THAT(run.output, HasSubstr("\" failed: ")) << c.name;
        EXPECT_THAT(run.output, Not(HasSubstr("no place found"))) << c.name;
    }
}

// The stand-in platform is a library the runner loads when it starts one: a start without it
// loads neither that library nor the HTTP server's TLS libraries, and a runner whose library is
// missing still runs the module on other servers.
TEST_F(RunnerTest, TheStandInLibraryIsLoadedOnlyWhenTheRunnerStartsTheStandIn) {
    // LD_DEBUG=files makes the glibc dynamic loader print a "file=/..." line for each library it
    // loads. Checking for "file=/" first shows the report really appeared, so the later absence
    // checks mean something.
    const std::vector<std::pair<QString, QString>> loaderReport{
        {QStringLiteral("LD_DEBUG"), QStringLiteral("files")}};
    const QStringList servedLibraries{QStringLiteral("libtindaro-standin"),
                                      QStringLiteral("libcpp-httplib"), QStringLiteral("libssl"),
                                      QStringLiteral("libcrypto")};
    const auto without =
        run({QStringLiteral("--no-standin"), QStringLiteral("--first-frame")}, loaderReport);
    ASSERT_EQ(without.exitCode, 0) << without.output;
    ASSERT_THAT(without.output, HasSubstr("file=/"));
    for (const auto& library : servedLibraries) {
        EXPECT_THAT(without.output, Not(HasSubstr("/" + library.toStdString())))
            << "loaded without a stand-in";
    }
    const auto with = run(
        {QStringLiteral("--standin-port"), QStringLiteral("0"), QStringLiteral("--first-frame")},
        loaderReport);
    ASSERT_EQ(with.exitCode, 0) << with.output;
    for (const auto& library : servedLibraries) {
        EXPECT_THAT(with.output, HasSubstr("/" + library.toStdString()));
    }

    QTemporaryDir alone;
    const auto lonelyRunner = alone.filePath(QStringLiteral("tindaro-app"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINDARO_APP_PATH), lonelyRunner));
    const auto missing = run(
        {QStringLiteral("--standin-port"), QStringLiteral("0"), QStringLiteral("--first-frame")},
        {}, lonelyRunner);
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_THAT(missing.output, HasSubstr("tindaro-app: cannot load the stand-in platform: "));
    const auto elsewhere =
        run({QStringLiteral("--no-standin"), QStringLiteral("--first-frame")}, {}, lonelyRunner);
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
    EXPECT_THAT(elsewhere.output, HasSubstr("first frame after"));
}

// A status fault given as JSON on the command line makes the autocomplete search fail (exit code
// 2). An unknown kind is refused as a usage error (exit code 1) that names the option.
TEST_F(RunnerTest, TheEmbeddedStandInPlaysTheFaultsItIsGiven) {
    // On a port of its own, so the run does not meet another runner's stand-in.
    const auto failed = run({QStringLiteral("book"), QStringLiteral("--to"),
                             QStringLiteral("Landmark 81"), QStringLiteral("--standin-port"),
                             QStringLiteral("0"), QStringLiteral("--standin-fault"),
                             QStringLiteral(R"({"kind":"status","status":500,)"
                                            R"("path_prefix":"/places/v2/autocomplete"})")});
    EXPECT_EQ(failed.exitCode, 2) << failed.output;
    EXPECT_THAT(failed.output, HasSubstr("Booking stopped: the search for \"Landmark 81\" failed"));

    const auto refused =
        run({QStringLiteral("book"), QStringLiteral("--to"), QStringLiteral("Landmark 81"),
             QStringLiteral("--standin-fault"), QStringLiteral(R"({"kind":"shrug"})")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output, HasSubstr("--standin-fault: "));
}

// The create-order answer is lost, but the order is still reported as created and sent to the
// host. create-order was requested exactly once, so the order was not placed a second time.
TEST_F(RunnerTest, APlacementWhoseAnswerWasLostIsFoundAmongTheRunningOrders) {
    const FaultyPlatform platform({losingItsAnswer(kCreateOrder)});
    const auto run =
        this->run(platform.book({QStringLiteral("--to"), QStringLiteral("Landmark 81")}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("[booking] order created: "));
    EXPECT_THAT(run.output, HasSubstr("Host received onCreateOrderSuccess"));
    EXPECT_EQ(platform.received(kCreateOrder), 1U);
}

// When the answer is lost and the running-orders list also fails, the result cannot be known. The
// run exits with code 3 and claims neither success nor failure, and create-order is still sent
// only once.
TEST_F(RunnerTest, APlacementThatCannotBeConfirmedIsReportedAsUnknown) {
    const FaultyPlatform platform({losingItsAnswer(kCreateOrder), failing(kRunningOrders, 503)});
    const auto run =
        this->run(platform.book({QStringLiteral("--to"), QStringLiteral("Landmark 81")}));
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Outcome unknown: the create-order request got no answer"));
    EXPECT_THAT(run.output, Not(HasSubstr("not created")));
    EXPECT_THAT(run.output, Not(HasSubstr("onCreateOrderSuccess")));
    EXPECT_EQ(platform.received(kCreateOrder), 1U);
}

TEST_F(RunnerTest, BadNumbersAndUnknownCommandsAreNamed) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // 70000 is above the highest TCP port number, "abc" is not a number, and a negative delay is
    // refused. Each case, like the misspelled command, must exit with code 1 and name what was
    // wrong.
    const std::vector<Case> cases{
        {{QStringLiteral("--standin-port"), QStringLiteral("70000")}, "--standin-port takes"},
        {{QStringLiteral("--standin-port"), QStringLiteral("abc")}, "--standin-port takes"},
        {{QStringLiteral("--screenshot-delay"), QStringLiteral("-1000")},
         "--screenshot-delay takes"},
        {{QStringLiteral("bok"), QStringLiteral("--to"), QStringLiteral("Landmark 81")},
         "unknown command \"bok\""},
    };
    for (const auto& c : cases) {
        const auto run = this->run(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.message)) << run.output;
    }
}

// Under book, a module that closes at start-up is a stopped booking (exit code 2), while the same
// scenarios without book exit with code 0.
TEST_F(RunnerTest, ABookingFailsWhenTheModuleClosesAtStartUp) {
    for (const char* file : {"bad-env.json", "no-config.json"}) {
        const auto run = this->run({QStringLiteral("book"), QStringLiteral("--no-standin"),
                                    QStringLiteral("--scenario"), scenario(file),
                                    QStringLiteral("--to"), QStringLiteral("Landmark 81")});
        EXPECT_EQ(run.exitCode, 2) << file << run.output;
        EXPECT_THAT(run.output, HasSubstr("Booking stopped: the module closed at start-up"))
            << file;
    }
}

// A scenario path that cannot be read is a usage error (exit code 1), and the message begins with
// the program name.
TEST_F(RunnerTest, UnreadableScenarioIsAClearError) {
    const auto run = this->run({QStringLiteral("--no-standin"), QStringLiteral("--scenario"),
                                QStringLiteral("/nonexistent/scenario.json")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("tindaro-app:"));
}

}  // namespace
}  // namespace tindaro
