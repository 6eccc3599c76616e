// The desktop runner: the module in a process of its own, with the stand-in host and, by
// default, the stand-in platform started in-process on loopback.

#include "booking_driver.h"
#include "config/env/deployment_settings.h"
#include "core/async/start_detached.h"
#include "injector/injector.h"
#include "peak_memory.h"
#include "platform_channel/platform_binding.h"
#include "presentation/app/app.h"
#include "presentation/app/route_from_json.h"
#include "stand_in_host.h"
#include "stand_in_loader.h"
#include "startup/startup.h"

#include <QCommandLineParser>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <iostream>
#include <memory>
#include <optional>

namespace {

constexpr int kDefaultStandInPort = 47800;

/// The host scenario from a file or a built-in resource, with the configured language
/// replaced when one is given.
tindaro::host::Scenario loadScenario(const QString& path, const QString& language) {
    if (language.isEmpty()) {
        return tindaro::host::Scenario::load(path.toStdString());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the scenario " + path.toStdString());
    }
    auto document = nlohmann::json::parse(file.readAll().toStdString());
    document["config"]["language"] = language.toStdString();
    return tindaro::host::Scenario::fromJson(document);
}

struct RunnerOptions {
    QString scenario = QStringLiteral(":/host/scenarios/default.json");
    QString settings;
    /// Replaces the language of the scenario's configuration ("vi", "en").
    QString language;
    bool standIn = true;
    int standInPort = kDefaultStandInPort;
    /// Faults for the embedded stand-in, as JSON; the stand-in checks them when it starts.
    std::vector<std::string> standInFaults;
    /// Set by the "book" command: book one ride headlessly, then stop.
    std::optional<tindaro::app::BookingRequest> booking;
    /// Render the window offscreen into this PNG once the screen has settled, then stop.
    QString screenshot;
    int screenshotDelayMs = 1500;
    /// Print the time from process start to the first frame, then stop.
    bool firstFrame = false;
    /// The window's size in logical pixels; empty: the phone-sized default.
    QSize windowSize;
    /// A screen opened over the home screen at start, with its argument.
    std::optional<tindaro::RouteSettings> open;
    /// Typed into the focused field once the window shows, a key per character.
    QString typeText;
    /// The control (by object name) tapped once the screen has loaded.
    QStringList tapNames;
};

/// The deployment settings the runner starts the module with: the file given with --settings,
/// else the one TINDARO_SETTINGS names, else the development settings, pointed at the stand-in
/// the runner started when it listens elsewhere than on the default port.
std::shared_ptr<const tindaro::DeploymentSettings> runnerSettings(
    const RunnerOptions& options, const tindaro::devserver::StandIn* platform) {
    std::optional<std::string> given;
    if (!options.settings.isEmpty()) {
        QFile file(options.settings);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("Settings: cannot read " + options.settings.toStdString());
        }
        given = file.readAll().toStdString();
    }
    const bool elsewhere = platform != nullptr && options.standInPort != kDefaultStandInPort;
    return tindaro::DeploymentSettings::resolve(
        given, tindaro::DeploymentSettings::developmentText(elsewhere ? platform->baseUrl() : ""));
}

/// The whole number an option gives, within [low, high]; anything else ends the runner with
/// a message naming the option, rather than a value that fails later for another reason.
int wholeNumberOption(const QCommandLineParser& parser, const QString& name, int low, int high,
                      const char* expected) {
    bool ok = false;
    const auto text = parser.value(name);
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) {
        std::cerr << "tindaro-app: --" << name.toStdString() << " takes " << expected << ", not \""
                  << text.toStdString() << "\"" << std::endl;
        std::exit(1);
    }
    return value;
}

RunnerOptions parseArguments(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs the Tindaro ride-booking module against the stand-in host and platform."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("scenario"),
                      QStringLiteral("Stand-in host scenario (JSON). Default: the built-in one."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("settings"),
                      QStringLiteral("Deployment settings (JSON): endpoints and service keys."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("language"),
                      QStringLiteral("The language the host configures (vi, en), in place of "
                                     "the scenario's."),
                      QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("no-standin"),
                      QStringLiteral("Do not start the stand-in platform; use the servers of the "
                                     "settings.")});
    parser.addOption({QStringLiteral("standin-port"),
                      QStringLiteral("Port of the embedded stand-in platform."),
                      QStringLiteral("N"), QStringLiteral("47800")});
    parser.addOption({QStringLiteral("verbose"),
                      QStringLiteral("book: also print every HTTP exchange (secrets masked).")});
    parser.addOption({QStringLiteral("standin-fault"),
                      QStringLiteral("A fault the embedded stand-in platform plays, as JSON "
                                     "(the form POST /__dev/faults takes), e.g. "
                                     "{\"kind\":\"status\",\"status\":500,\"path_prefix\":"
                                     "\"/api/v3/private/user-place\"}; repeatable."),
                      QStringLiteral("JSON")});
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("\"book\": book one ride without screens and print every state. Exit "
                       "code 0: booked; 2: not booked (the reason is printed); 3: outcome "
                       "unknown, the order may exist."),
        QStringLiteral("[book]"));
    parser.addOption({QStringLiteral("from"),
                      QStringLiteral("book: the pickup, searched as typed. Default: where the "
                                     "host says the user is."),
                      QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("to"),
                      QStringLiteral("book: the drop-off, searched as typed."),
                      QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("payment"),
                      QStringLiteral("book: payment method code (CASH, WALLET, ...)."),
                      QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("promo"), QStringLiteral("book: promo code to apply."),
                      QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("request"),
                      QStringLiteral("book: a yes/no special request, by name or id; repeatable."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("leave-unplaced"),
                      QStringLiteral("book: compose and price the order, then stop before the "
                                     "book button; it stays on the device as the pending "
                                     "order.")});
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("Render the screen offscreen into a PNG file once it has "
                                     "settled, then exit."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("screenshot-delay"),
                      QStringLiteral("Milliseconds between the first frame and --screenshot."),
                      QStringLiteral("MS"), QStringLiteral("1500")});
    parser.addOption({QStringLiteral("window-size"),
                      QStringLiteral("The window's size, WIDTHxHEIGHT (default 390x844)."),
                      QStringLiteral("SIZE")});
    parser.addOption({QStringLiteral("open"),
                      QStringLiteral("Open this screen over the home screen at start "
                                     "(/pick-address, /confirm-destination, /add-location, "
                                     "/add-single-location, /save-place-list, /add-save-place, "
                                     "/for-other-booking)."),
                      QStringLiteral("ROUTE")});
    parser.addOption({QStringLiteral("argument"),
                      QStringLiteral("--open: the screen's argument as JSON, e.g. "
                                     "{\"pickup\":true,\"lat\":10.7725,\"lng\":106.698}."),
                      QStringLiteral("JSON")});
    parser.addOption({QStringLiteral("type"),
                      QStringLiteral("Type TEXT into the focused field once the window shows "
                                     "(after the last --tap, if any), a key per character, as "
                                     "a keyboard does."),
                      QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("tap"),
                      QStringLiteral("Tap the control of that object name once the screen has "
                                     "loaded (2.5 s after the first frame), as a finger does; "
                                     "repeatable, each tap 2.5 s after the one before."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("first-frame"),
                      QStringLiteral("Print the milliseconds from process start to the home "
                                     "screen's first frame, then exit.")});
    parser.process(app);

    RunnerOptions options;
    if (parser.isSet(QStringLiteral("scenario"))) {
        options.scenario = parser.value(QStringLiteral("scenario"));
    }
    options.settings = parser.value(QStringLiteral("settings"));
    options.language = parser.value(QStringLiteral("language"));
    options.standIn = !parser.isSet(QStringLiteral("no-standin"));
    options.standInPort =
        wholeNumberOption(parser, QStringLiteral("standin-port"), 0, 65535, "a port, 0 to 65535");
    options.screenshot = parser.value(QStringLiteral("screenshot"));
    options.screenshotDelayMs = wholeNumberOption(parser, QStringLiteral("screenshot-delay"), 0,
                                                  600000, "milliseconds, 0 to 600000");
    options.firstFrame = parser.isSet(QStringLiteral("first-frame"));
    for (const auto& fault : parser.values(QStringLiteral("standin-fault"))) {
        options.standInFaults.push_back(fault.toStdString());
    }
    if (parser.isSet(QStringLiteral("open"))) {
        const auto route = parser.value(QStringLiteral("open")).toStdString();
        // Without --argument the screen gets none (a JSON null).
        const auto argument =
            parser.isSet(QStringLiteral("argument"))
                ? nlohmann::json::parse(parser.value(QStringLiteral("argument")).toStdString(),
                                        nullptr, false)
                : nlohmann::json();
        try {
            if (argument.is_discarded()) {
                throw std::invalid_argument("--argument is not JSON");
            }
            options.open = tindaro::routeFromJson(route, argument);
        } catch (const std::invalid_argument& error) {
            std::cerr << "tindaro-app: --open " << route << ": " << error.what() << std::endl;
            std::exit(1);
        }
    }
    options.typeText = parser.value(QStringLiteral("type"));
    options.tapNames = parser.values(QStringLiteral("tap"));
    if (parser.isSet(QStringLiteral("window-size"))) {
        const auto parts = parser.value(QStringLiteral("window-size")).split(QLatin1Char('x'));
        if (parts.size() == 2) {
            options.windowSize = QSize(parts[0].toInt(), parts[1].toInt());
        }
        if (!options.windowSize.isValid() || options.windowSize.isEmpty()) {
            std::cerr << "tindaro-app: --window-size takes WIDTHxHEIGHT, e.g. 390x844" << std::endl;
            std::exit(1);
        }
    }

    const auto positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        if (positional.size() != 1 || positional.front() != QStringLiteral("book")) {
            std::cerr << "tindaro-app: unknown command \""
                      << positional.join(QLatin1Char(' ')).toStdString()
                      << "\"; the only command is book (see --help)" << std::endl;
            std::exit(1);
        }
        if (!parser.isSet(QStringLiteral("to"))) {
            std::cerr << "tindaro-app: book needs --to" << std::endl;
            std::exit(1);
        }
        tindaro::app::BookingRequest booking;
        if (parser.isSet(QStringLiteral("from"))) {
            booking.from = parser.value(QStringLiteral("from")).toStdString();
        }
        booking.to = parser.value(QStringLiteral("to")).toStdString();
        if (parser.isSet(QStringLiteral("payment"))) {
            booking.paymentCode = parser.value(QStringLiteral("payment")).toStdString();
        }
        if (parser.isSet(QStringLiteral("promo"))) {
            booking.promoCode = parser.value(QStringLiteral("promo")).toStdString();
        }
        for (const auto& name : parser.values(QStringLiteral("request"))) {
            booking.specialRequests.push_back(name.toStdString());
        }
        booking.leaveUnplaced = parser.isSet(QStringLiteral("leave-unplaced"));
        if (!parser.isSet(QStringLiteral("verbose"))) {
            // The state lines are what a person reads here; the exchanges only on request.
            // QT_LOGGING_RULES still has the last word.
            QLoggingCategory::setFilterRules(QStringLiteral("tindaro.http.debug=false"));
        }
        options.booking = std::move(booking);
    }
    return options;
}

/// How long after the first frame --type starts typing: the opened screen is up by then.
constexpr int kTypeDelayMs = 500;
/// How long after the first frame --tap taps: the screen's first answers are in by then.
constexpr int kTapDelayMs = 2500;

/// The first shown item of that object name in the window, or null.
QQuickItem* shownItem(QQuickItem* root, const QString& name) {
    if (root == nullptr || !root->isVisible()) {
        return nullptr;
    }
    if (root->objectName() == name) {
        return root;
    }
    for (auto* child : root->childItems()) {
        if (auto* found = shownItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// A finger's tap in the middle of the named item.
void tapItem(QQuickWindow* window, const QString& name) {
    auto* item = shownItem(window->contentItem(), name);
    if (item == nullptr) {
        std::cerr << "tindaro-app: --tap: nothing named " << name.toStdString() << " is shown"
                  << std::endl;
        return;
    }
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, window->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
}

/// Opens the module's window; for a screenshot or the first-frame figure, arranges the exit.
void launchWindow(std::unique_ptr<tindaro::App>& window, const RunnerOptions& options,
                  const std::shared_ptr<tindaro::host::StandInHost>& host,
                  const QElapsedTimer& sinceStart) {
    window = std::make_unique<tindaro::App>([host] { host->closeModule(); });
    auto* app = window.get();
    QObject::connect(app, &tindaro::App::firstFrameSwapped, app, [app, options, &sinceStart] {
        if (!options.typeText.isEmpty()) {
            // After the last tap when there are taps: a tap usually gives a field the focus.
            const int typeAt =
                kTapDelayMs * static_cast<int>(options.tapNames.size()) + kTypeDelayMs;
            QTimer::singleShot(typeAt, app, [app, text = options.typeText] {
                for (const QChar c : text) {
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QCoreApplication::sendEvent(app->window(), &press);
                    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                    QCoreApplication::sendEvent(app->window(), &release);
                }
            });
        }
        // Each tap 2.5 s after the one before, so the screen it opens has its answers.
        for (int i = 0; i < options.tapNames.size(); ++i) {
            QTimer::singleShot(kTapDelayMs * (i + 1), app,
                               [app, name = options.tapNames[i]] { tapItem(app->window(), name); });
        }
        if (options.firstFrame) {
            std::cout << "first frame after " << sinceStart.elapsed() << " ms, peak memory "
                      << peakMemoryKiB() << " KiB" << std::endl;
            QCoreApplication::exit(0);
        } else if (!options.screenshot.isEmpty()) {
            QTimer::singleShot(options.screenshotDelayMs, app, [app, file = options.screenshot] {
                const QImage image = app->window()->grabWindow();
                const bool saved = image.save(file);
                std::cout << (saved ? "screenshot written: " : "cannot write the screenshot: ")
                          << file.toStdString() << std::endl;
                QCoreApplication::exit(saved ? 0 : 1);
            });
        }
    });
    app->start();
    if (options.windowSize.isValid()) {
        app->window()->resize(options.windowSize);
    }
    if (options.open) {
        tindaro::startDetached(
            app->navigator().pushNamed(options.open->name, options.open->arguments));
    }
}

QCoro::Task<int> runModule(RunnerOptions options,
                           std::shared_ptr<const tindaro::DeploymentSettings> settings,
                           std::shared_ptr<tindaro::host::StandInHost> host,
                           std::unique_ptr<tindaro::App>* window, const QElapsedTimer* sinceStart) {
    auto booking = options.booking;
    tindaro::StartupOutcome outcome{};
    // The booking drives the services start-up registered, in place of the window.
    tindaro::ServiceRegistry* services = nullptr;
    const tindaro::AppLauncher launcher = [window, options, host, sinceStart, &services](
                                              const std::vector<QLocale>&,
                                              tindaro::ServiceRegistry& registered) {
        services = &registered;
        if (!options.booking) {
            launchWindow(*window, options, host, *sinceStart);
        }
    };
    try {
        outcome = co_await tindaro::main(std::move(settings), launcher);
    } catch (const std::exception& error) {
        std::cerr << "tindaro-app: start-up failed: " << error.what() << std::endl;
        co_return 1;
    }
    if (outcome == tindaro::StartupOutcome::ModuleClosed) {
        std::cout << "Module closed: control went back to the host." << std::endl;
        if (booking) {
            // A deployment check must not pass when nothing was booked.
            std::cout << "Booking stopped: the module closed at start-up: the host's "
                         "configuration is missing or unusable (see the log above)"
                      << std::endl;
            co_return tindaro::app::BookingDriver::kNotBooked;
        }
    } else if (booking) {
        tindaro::app::BookingDriver driver(std::move(host), *services);
        co_return co_await driver.run(std::move(*booking));
    } else {
        // The window runs until the module closes itself or the user closes the window.
        co_return -1;
    }
    co_return 0;
}

}  // namespace

/// Without a display, the window is drawn offscreen (screenshots, the first-frame figure,
/// the headless booking); with one, it opens on the desktop.
void chooseDisplay(int argc, char** argv) {
    bool drawsOffscreenOnPurpose = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "book" || argument.startsWith("--screenshot") ||
            argument == "--first-frame" || argument == "--help" || argument == "-h") {
            drawsOffscreenOnPurpose = true;
        }
    }
    const bool headless =
        drawsOffscreenOnPurpose ||
        (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!drawsOffscreenOnPurpose) {
            std::cout << "No display: the window is drawn offscreen. Use --screenshot FILE to "
                         "see it."
                      << std::endl;
        }
    }
    if (headless && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
}

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    chooseDisplay(argc, argv);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tindaro-app"));
    qSetMessagePattern(QStringLiteral(
        "%{time hh:mm:ss.zzz} %{if-debug}DEBUG%{endif}%{if-info}INFO %{endif}%{if-warning}WARN "
        "%{endif}%{if-critical}ERROR%{endif}%{if-fatal}FATAL%{endif} [%{category}] %{message}"));
    const auto options = parseArguments(app);

    std::unique_ptr<tindaro::devserver::StandIn> platform;
    std::shared_ptr<tindaro::host::StandInHost> host;
    std::shared_ptr<const tindaro::DeploymentSettings> settings;
    try {
        host = std::make_shared<tindaro::host::StandInHost>(
            loadScenario(options.scenario, options.language));
        if (options.standIn) {
            platform = tindaro::app::loadStandIn(options.standInPort);
            for (const auto& fault : options.standInFaults) {
                try {
                    platform->addFault(fault);
                } catch (const std::invalid_argument& error) {
                    throw std::invalid_argument(std::string("--standin-fault: ") + error.what());
                }
            }
            platform->start();
            std::cout << "Stand-in platform on " << platform->baseUrl() << std::endl;
        }
        settings = runnerSettings(options, platform.get());
    } catch (const std::exception& error) {
        std::cerr << "tindaro-app: " << error.what() << std::endl;
        return 1;
    }

    tindaro::PlatformBinding::install(tindaro::host::StandInHost::makeBinding(host));
    std::unique_ptr<tindaro::App> window;
    if (!options.booking) {
        host->onModuleClosed([&window] {
            if (window) {  // start-up says so itself when it closes the module
                std::cout << "Module closed: control went back to the host." << std::endl;
            }
            QCoreApplication::exit(0);
        });
    }
    runModule(options, settings, host, &window, &sinceStart).then([](int code) {
        if (code >= 0) {
            QCoreApplication::exit(code);
        }
    });
    const int code = app.exec();
    window.reset();
    // The module goes before the stand-in: its HTTP connections close, so the stand-in's
    // stop need not wait out their keep-alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tindaro::releaseDependencies();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tindaro::PlatformBinding::uninstall();
    if (platform) {
        platform->stop();
    }
    return code;
}
