#include "startup/startup.h"

#include "config/app_config.h"
#include "config/translation_loader.h"
#include "core/logger.h"
#include "data/datasources/local/app_database.h"
#include "injector/injector.h"
#include "platform_channel/platform_binding.h"
#include "platform_channel/platform_channel.h"

#include <QCoreApplication>
#include <stdexcept>

namespace tindaro {

namespace {

/// The host bridge over the embedder's binding; throws when Qt or the binding is missing.
PlatformChannelPtr bridgeToHost(const DeploymentSettings& settings) {
    if (QCoreApplication::instance() == nullptr) {
        throw std::logic_error("Start the Qt application before the module");
    }
    return makePlatformChannel(PlatformBinding::shared(), settings.hostCallTimeout());
}

}  // namespace

QCoro::Task<StartupOutcome> main(std::shared_ptr<const DeploymentSettings> settings,
                                 AppLauncher launchApp) {
    if (!settings) {
        throw std::invalid_argument("The module starts with its deployment settings");
    }
    auto platformChannel = bridgeToHost(*settings);
    auto config = co_await platformChannel->getConfig();
    if (!config) {
        platformChannel->closeModule();
        co_return StartupOutcome::ModuleClosed;
    }
    co_return co_await runMain(std::move(*config), std::move(platformChannel), std::move(settings),
                               std::move(launchApp));
}

QCoro::Task<StartupOutcome> runMain(nlohmann::json config, PlatformChannelPtr platformChannel,
                                    std::shared_ptr<const DeploymentSettings> settings,
                                    AppLauncher launchApp) {
    const auto binding = PlatformBinding::shared();
    TranslationLoader::instance().initialize();
    auto store = co_await AppDatabase::initDb();

    std::shared_ptr<AppConfig> appConfig;
    try {
        appConfig = AppConfig::create(config, *settings, binding->device());
    } catch (const std::exception& error) {
        logger().error("Create app config error", error);
        platformChannel->closeModule();
        co_return StartupOutcome::ModuleClosed;
    }

    StartupResources resources{.settings = std::move(settings),
                               .contacts = binding->contacts(),
                               .store = std::move(store),
                               .os = binding->device().os};
    auto registering =
        initializeDependencies(appConfig, std::move(platformChannel), std::move(resources));
    auto* services = co_await std::move(registering);
    const auto locales = getLocaleFromConfig(*appConfig);
    TranslationLoader::instance().use(locales);
    if (launchApp) {
        launchApp(locales, *services);
    }
    co_return StartupOutcome::Started;
}

}  // namespace tindaro
