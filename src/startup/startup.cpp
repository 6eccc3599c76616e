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
PlatformChannelPtr bridgeToHost() {
    if (QCoreApplication::instance() == nullptr) {
        throw std::logic_error("Start the Qt application before the module");
    }
    return makePlatformChannel(PlatformBinding::shared());
}

}  // namespace

QCoro::Task<StartupOutcome> main(AppLauncher launchApp) {
    auto platformChannel = bridgeToHost();
    auto config = co_await platformChannel->getConfig();
    if (!config) {
        platformChannel->closeModule();
        co_return StartupOutcome::ModuleClosed;
    }
    co_return co_await runMain(std::move(*config), std::move(platformChannel),
                               std::move(launchApp));
}

QCoro::Task<StartupOutcome> runMain(nlohmann::json config, PlatformChannelPtr platformChannel,
                                    AppLauncher launchApp) {
    TranslationLoader::instance().initialize();
    co_await AppDatabase::initDb();

    std::shared_ptr<AppConfig> appConfig;
    try {
        appConfig = AppConfig::create(config, PlatformBinding::instance().device());
    } catch (const std::exception& error) {
        logger().error("Create app config error", error);
        platformChannel->closeModule();
        co_return StartupOutcome::ModuleClosed;
    }

    co_await initializeDependencies(appConfig, std::move(platformChannel));
    const auto locales = getLocaleFromConfig(*appConfig);
    TranslationLoader::instance().use(locales);
    if (launchApp) {
        launchApp(locales);
    }
    co_return StartupOutcome::Started;
}

}  // namespace tindaro
