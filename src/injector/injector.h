#pragma once

#include "config/app_config.h"
#include "config/device_info.h"
#include "config/env/deployment_settings.h"
#include "data/datasources/local/box_store/box_store.h"
#include "injector/service_registry.h"
#include "platform_channel/contact_book.h"
#include "platform_channel/platform_binding.h"
#include "platform_channel/platform_channel.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>

namespace tindaro {

/// The host bridge over the embedder's binding: its channel, its call that closes the
/// module, and payment methods written in their JSON form; a host call may take
/// `hostCallTimeout`.
PlatformChannelPtr makePlatformChannel(std::shared_ptr<PlatformBinding> binding,
                                       std::chrono::milliseconds hostCallTimeout);
/// The host bridge over `channel`, closing the module with `closeModule`.
PlatformChannelPtr makePlatformChannel(std::shared_ptr<MethodChannel> channel,
                                       std::function<void()> closeModule,
                                       std::chrono::milliseconds hostCallTimeout);

/// What start-up gives the registry besides the host's configuration and bridge: what the
/// embedder handed over, and the store start-up opened.
struct StartupResources {
    std::shared_ptr<const DeploymentSettings> settings{};
    /// The device's address book; without one, that of a device the module may not read.
    std::shared_ptr<ContactBook> contacts{};
    /// The store `AppDatabase::initDb` opened.
    std::shared_ptr<BoxStore> store{};
    /// The device's kind, which the token refresh names.
    DeviceInfo::Os os = DeviceInfo::Os::Other;
};

/// Fills `registry` once, in the module's fixed order, starting with `config`, the host
/// bridge and `resources`; gives back the registry it filled, for the one who drives the
/// module. The HTTP client it builds is the only one of the module.
QCoro::Task<ServiceRegistry*> initializeDependencies(std::shared_ptr<AppConfig> config,
                                                     PlatformChannelPtr platformChannel,
                                                     StartupResources resources,
                                                     ServiceRegistry& registry = injector());

/// Empties the registry start-up filled; each service goes once its last user lets it go.
void releaseDependencies(ServiceRegistry& registry = injector());

}  // namespace tindaro
