#pragma once

#include "config/env/deployment_settings.h"
#include "injector/service_registry.h"
#include "platform_channel/platform_channel.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace tindaro {

/// How start-up ended.
enum class StartupOutcome {
    /// No usable configuration: the module closed itself and handed control back.
    ModuleClosed,
    /// Everything is registered and the user interface was started.
    Started,
};

/// Starts the user interface in the given single locale, on the services start-up registered.
/// Supplied by the embedder.
using AppLauncher =
    std::function<void(const std::vector<QLocale>& supportedLocales, ServiceRegistry& services)>;

/// The entry point: asks the host for its configuration and either closes the module or
/// goes on with `runMain`. Every step is awaited before the next. Needs an installed
/// `PlatformBinding` (the host's channel, the device, its address book) and a running Qt
/// application; `settings` are those the embedder resolved (`DeploymentSettings::resolve`).
QCoro::Task<StartupOutcome> main(std::shared_ptr<const DeploymentSettings> settings,
                                 AppLauncher launchApp);

/// The second stage, given the host's decoded configuration and the bridge it came over.
QCoro::Task<StartupOutcome> runMain(nlohmann::json config, PlatformChannelPtr platformChannel,
                                    std::shared_ptr<const DeploymentSettings> settings,
                                    AppLauncher launchApp);

}  // namespace tindaro
