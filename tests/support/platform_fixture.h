#pragma once

#include "config/app_config.h"
#include "dev_server.h"
#include "injector/service_registry.h"
#include "platform_channel/platform_channel.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace tindaro::test {

/// Deployment settings whose every endpoint points at `baseUrl`, with the paths the real
/// environments use.
nlohmann::json settingsFor(const std::string& baseUrl);

/// A host bridge that reaches whichever stand-in host is installed when it is used.
PlatformChannelPtr followInstalledHost();

/// A stand-in platform on a free loopback port, deployment settings pointing at it, and a
/// the module's service registry filled by `initializeDependencies` with a signed-in user.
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
    /// The module's one registry, emptied before and after each test.
    ServiceRegistry& registry = injector();
    std::shared_ptr<AppConfig> config;
};

}  // namespace tindaro::test
