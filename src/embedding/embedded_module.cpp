#include "embedding/embedded_module.h"

#include "core/async/start_detached.h"
#include "core/logger.h"
#include "data/datasources/local/app_database.h"
#include "embedding/host_address_book.h"
#include "injector/injector.h"
#include "platform_channel/platform_binding.h"
#include "presentation/app/app.h"
#include "presentation/app/route_from_json.h"
#include "startup/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <stdexcept>

namespace tindaro {

namespace {

DeviceInfo deviceInfoOf(const embed::DeviceFacts& facts) {
    DeviceInfo device;
    device.localeName = facts.localeName;
    switch (facts.os) {
        case embed::DeviceFacts::Os::android:
            device.os = DeviceInfo::Os::Android;
            break;
        case embed::DeviceFacts::Os::ios:
            device.os = DeviceInfo::Os::Ios;
            break;
        case embed::DeviceFacts::Os::other:
            device.os = DeviceInfo::Os::Other;
            break;
    }
    return device;
}

/// The settings the host gave, else those TINDARO_SETTINGS names; the module has no others.
std::shared_ptr<const DeploymentSettings> settingsOf(const embed::ModuleOptions& options) {
    try {
        std::optional<std::string> given;
        if (!options.settingsJson.empty()) {
            given = options.settingsJson;
        }
        return DeploymentSettings::resolve(given, std::nullopt);
    } catch (const std::exception& error) {
        logger().error("Settings refused", error);
        throw SettingsRefused(error.what());
    }
}

/// The screen to open first: the home screen, or the host's route checked against the table.
RouteSettings initialRouteOf(const embed::ModuleOptions& options) {
    if (options.initialRoute.empty()) {
        if (!options.initialRouteArgumentJson.empty()) {
            logger().error("Route refused", "an argument without an initial route");
            throw RouteRefused("An initial route argument needs an initial route");
        }
        return RouteSettings{AppRoutes::kHome};
    }
    try {
        nlohmann::json argument;
        if (!options.initialRouteArgumentJson.empty()) {
            argument = nlohmann::json::parse(options.initialRouteArgumentJson, nullptr, false);
            if (argument.is_discarded()) {
                throw std::invalid_argument("Route " + options.initialRoute +
                                            ": the argument is not JSON text");
            }
        }
        return routeFromJson(options.initialRoute, argument);
    } catch (const std::exception& error) {
        logger().error("Route refused", error);
        throw RouteRefused(error.what());
    }
}

/// Counts a call out to the host for as long as it runs.
class InsideHost {
public:
    explicit InsideHost(int& depth) : depth_(depth) { ++depth_; }
    ~InsideHost() { --depth_; }
    InsideHost(const InsideHost&) = delete;
    InsideHost& operator=(const InsideHost&) = delete;

private:
    int& depth_;
};

}  // namespace

std::shared_ptr<EmbeddedModule> EmbeddedModule::start(embed::ModuleOptions options) {
    if (!options.onCall) {
        throw std::invalid_argument("The module needs a handler for the host's method calls");
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::logic_error("Start a QGuiApplication before the module");
    }
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        throw std::logic_error("Start the module on the thread of the QGuiApplication");
    }
    if (PlatformBinding::isInstalled()) {
        throw std::logic_error("Another module runs in this process");
    }
    if (options.parentItem != nullptr && options.parentItem->window() == nullptr) {
        throw std::invalid_argument("The host's item must be in a window");
    }
    auto settings = settingsOf(options);
    auto initialRoute = initialRouteOf(options);
    std::shared_ptr<EmbeddedModule> module(
        new EmbeddedModule(std::move(options), std::move(settings), std::move(initialRoute)));
    module->begin();
    return module;
}

EmbeddedModule::EmbeddedModule(embed::ModuleOptions options,
                               std::shared_ptr<const DeploymentSettings> settings,
                               RouteSettings initialRoute)
    : options_(std::move(options)),
      settings_(std::move(settings)),
      initialRoute_(std::move(initialRoute)),
      parentItem_(options_.parentItem) {}

EmbeddedModule::~EmbeddedModule() {
    running_ = false;
    tearDown();
}

void EmbeddedModule::begin() {
    const std::weak_ptr<EmbeddedModule> weak = weak_from_this();
    channel_ = std::make_shared<EmbeddedChannel>(
        [weak](std::uint64_t id, const std::string& method, const std::string& argument) {
            // Kept alive for the callback: a host may drop its module from inside it.
            const auto self = weak.lock();
            if (!self) {
                throw std::runtime_error("the module is closed");
            }
            InsideHost inside(self->insideHostCallback_);
            self->options_.onCall(embed::HostCall{id, method, argument});
        });
    std::shared_ptr<ContactBook> contacts;
    if (options_.addressBook) {
        contacts = std::make_shared<HostAddressBook>(
            options_.addressBook, [weak](const std::function<void()>& call) {
                const auto self = weak.lock();
                if (!self) {
                    return;  // the module is gone: its requests end unanswered
                }
                InsideHost inside(self->insideHostCallback_);
                call();
            });
    }
    PlatformBinding::install(std::make_shared<PlatformBinding>(
        channel_,
        [weak] {
            if (const auto self = weak.lock()) {
                self->closedByModule();
            }
        },
        deviceInfoOf(options_.device), std::move(contacts)));
    // Start-up calls the host at once; on the next turn the host holds its module handle
    // and may answer inside the call.
    startupRunning_ = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [weak, channel = channel_] {
        if (const auto self = weak.lock()) {
            self->runStartup();
        } else {
            releaseServices(channel);  // dropped before it started
        }
    });
}

void EmbeddedModule::runStartup() {
    const std::weak_ptr<EmbeddedModule> weak = weak_from_this();
    if (!running_) {
        startupRunning_ = false;
        finishTearDown();
        return;
    }
    auto startup = tindaro::main(settings_, [weak](const std::vector<QLocale>&, ServiceRegistry&) {
        if (const auto self = weak.lock(); self && self->running_) {
            self->launch();
        }
    });
    const auto ended = [weak, channel = channel_](bool failed) {
        const auto self = weak.lock();
        if (!self) {
            // The host dropped the module while it was starting: what start-up registered
            // goes now.
            releaseServices(channel);
            return;
        }
        self->startupRunning_ = false;
        if (failed) {
            self->closedByModule();
        }
        self->finishTearDown();
    };
    std::move(startup).then([ended](StartupOutcome) { ended(false); },
                            [ended](const std::exception& error) {
                                logger().error("Error", error);
                                ended(true);
                            });
}

void EmbeddedModule::launch() {
    try {
        const std::weak_ptr<EmbeddedModule> weak = weak_from_this();
        app_ = std::make_unique<App>([weak] {
            if (const auto self = weak.lock()) {
                self->closedByModule();
            }
        });
        if (parentItem_) {
            app_->startIn(parentItem_, initialRoute_);
        } else {
            app_->start(initialRoute_);
        }
    } catch (const std::exception& error) {
        logger().error("Error", error);
        app_.reset();
        closedByModule();
    }
}

QQuickWindow* EmbeddedModule::window() const {
    return running_ && app_ ? app_->window() : nullptr;
}

void EmbeddedModule::close() {
    running_ = false;
    closedByHost_ = true;
    channel_->close();
    if (tornDown_) {
        return;
    }
    if (insideHostCallback_ > 0) {
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [self = shared_from_this()] { self->tearDown(); });
        return;
    }
    // Now, not on a later turn: a host may close its module after its event loop has ended,
    // right before the application goes.
    tearDown();
}

void EmbeddedModule::closedByModule() {
    if (!running_) {
        return;
    }
    running_ = false;
    channel_->close();
    // The module's own code asked (a back gesture, a finished booking): it is still on the
    // stack, so the window goes on a later turn, and the host hears of it after that.
    QTimer::singleShot(0, QCoreApplication::instance(), [self = shared_from_this()] {
        self->tearDown();
        if (self->options_.onClosed && !self->closedByHost_) {
            InsideHost inside(self->insideHostCallback_);
            try {
                self->options_.onClosed();
            } catch (const std::exception& error) {
                logger().error("Error", error);
            }
        }
    });
}

void EmbeddedModule::tearDown() {
    if (tornDown_) {
        return;
    }
    tornDown_ = true;
    channel_->close();
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    finishTearDown();
}

void EmbeddedModule::finishTearDown() {
    // Start-up still running keeps its services until it ends: it registers them, and a later
    // start must find an empty registry.
    if (!tornDown_ || startupRunning_) {
        return;
    }
    releaseServices(channel_);
}

void EmbeddedModule::releaseServices(const std::shared_ptr<EmbeddedChannel>& channel) {
    if (!PlatformBinding::isInstalled() || PlatformBinding::shared()->channel() != channel) {
        return;  // released already, or another module's
    }
    releaseDependencies();
    AppDatabase::closeDb();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PlatformBinding::uninstall();
}

}  // namespace tindaro
