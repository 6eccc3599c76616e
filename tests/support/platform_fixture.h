#pragma once

#include "config/app_config.h"
#include "config/env/deployment_settings.h"
#include "data/datasources/local/box_store/box_store.h"
#include "dev_server.h"
#include "injector/service_registry.h"
#include "platform_channel/contact_book.h"
#include "platform_channel/platform_channel.h"
#include "support/box_store_support.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace tindaro::test {

/// Deployment settings whose every endpoint points at `baseUrl`, with the paths the real
/// environments use.
nlohmann::json settingsFor(const std::string& baseUrl);

/// A host bridge that reaches whichever stand-in host is installed when it is used.
PlatformChannelPtr followInstalledHost();
/// An address book that is the installed host's when it is used, or that of a device without
/// one when no host is installed or it has none.
std::shared_ptr<ContactBook> followInstalledContacts();

/// A stand-in platform on a free loopback port, deployment settings pointing at it, the
/// device store on a private file, and the module's service registry filled by
/// `initializeDependencies` with a signed-in user.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Signs in as the stand-in user 0987654321, who has rides in progress in Ho Chi Minh City
    /// and Hanoi (call from a derived constructor).
    void signInAsUserWithRides() {
        configMap["token"] = "dev-access-token-2";
        configMap["refresh_token"] = "dev-refresh-token-2";
        configMap["user_id"] = "0987654321";
    }

    /// Overrides before `SetUp` runs the server (call from a derived constructor).
    devserver::DevServer::Options serverOptions;
    /// The configuration map handed to `AppConfig::create`.
    nlohmann::json configMap = {{"env", "stg"},
                                {"token", "dev-access-token-1"},
                                {"refresh_token", "dev-refresh-token-1"},
                                {"user_id", "0901234567"},
                                {"user_name", "Nguyễn Văn An"},
                                {"language", "vi"}};

    std::unique_ptr<devserver::DevServer> server;
    /// The settings the registry was given: every endpoint on the stand-in.
    std::shared_ptr<const DeploymentSettings> settings;
    /// The module's one registry, emptied before and after each test.
    ServiceRegistry& registry = injector();
    std::shared_ptr<AppConfig> config;
    /// The store `AppDatabase::initDb` opened, which the registry's data-access objects use.
    std::shared_ptr<BoxStore> store;

private:
    StoreFolder storeFolder_;
};

}  // namespace tindaro::test
