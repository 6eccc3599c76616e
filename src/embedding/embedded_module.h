#pragma once

#include "config/env/deployment_settings.h"
#include "embedding/embedded_channel.h"
#include "presentation/navigation/route_settings.h"

#include <tindaro/tindaro.h>

#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <stdexcept>

namespace tindaro {

class App;

/// The host's deployment settings cannot be used: none were given, or they are wrong.
class SettingsRefused : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The host's initial route is not one the module opens, or its argument not one it takes.
class RouteRefused : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// One run of the module in a host: the host's channel and facts installed as the platform
/// binding, start-up, the user interface once start-up asks for it, and the tear-down when
/// the module closes itself or the host closes it. Lives on the application's thread; only
/// the answers may come from other threads.
class EmbeddedModule : public std::enable_shared_from_this<EmbeddedModule> {
public:
    /// Throws like `Module::start` documents: `SettingsRefused` and `RouteRefused` (each
    /// logged) for the settings and the initial route.
    static std::shared_ptr<EmbeddedModule> start(embed::ModuleOptions options);
    ~EmbeddedModule();

    EmbeddedChannel& channel() { return *channel_; }
    bool isRunning() const { return running_; }
    QQuickWindow* window() const;

    /// Closes at the host's wish: `onClosed` is not called.
    void close();

private:
    EmbeddedModule(embed::ModuleOptions options, std::shared_ptr<const DeploymentSettings> settings,
                   RouteSettings initialRoute);
    void begin();
    void runStartup();
    void launch();
    /// The module asked to close itself.
    void closedByModule();
    void tearDown();
    void finishTearDown();
    /// Empties what start-up filled and takes the binding away, when it is still this
    /// channel's: the module's services are process-wide, one module at a time.
    static void releaseServices(const std::shared_ptr<EmbeddedChannel>& channel);

    embed::ModuleOptions options_;
    std::shared_ptr<const DeploymentSettings> settings_;
    RouteSettings initialRoute_;
    std::shared_ptr<EmbeddedChannel> channel_;
    std::unique_ptr<App> app_;
    QPointer<QQuickItem> parentItem_;
    bool running_ = true;
    bool startupRunning_ = false;
    bool tornDown_ = false;
    /// The host closed it: it is not told of the close it asked for.
    bool closedByHost_ = false;
    /// Set while the module's own code calls out to the host: tearing down there would pull
    /// the module out from under its own stack, so it waits for a later turn.
    int insideHostCallback_ = 0;
};

}  // namespace tindaro
