#pragma once

#include "config/app_config.h"
#include "injector/service_registry.h"
#include "platform_channel/platform_binding.h"
#include "platform_channel/platform_channel.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace tindaro {

/// The host bridge over the embedder's binding: its channel, its call that closes the
/// module, and payment methods written in their JSON form.
PlatformChannelPtr makePlatformChannel(std::shared_ptr<PlatformBinding> binding);
/// The host bridge over `channel`, closing the module with `closeModule`.
PlatformChannelPtr makePlatformChannel(std::shared_ptr<MethodChannel> channel,
                                       std::function<void()> closeModule);

/// Fills `registry` once, in the module's fixed order, starting with `config` and the host
/// bridge. The HTTP client it builds is the only one of the module.
QCoro::Task<> initializeDependencies(std::shared_ptr<AppConfig> config,
                                     PlatformChannelPtr platformChannel,
                                     ServiceRegistry& registry = injector());

}  // namespace tindaro
