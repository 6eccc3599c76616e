#pragma once

#include "config/device_info.h"
#include "config/env/environment_config.h"
#include "config/language.h"

#include <QLocale>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// The configuration the host hands over at start: one instance for the life of the module.
/// Only `token` and `refreshToken` change afterwards (token refresh), and `promoCode` is
/// cleared once handed out.
class AppConfig {
public:
    AppConfig(std::shared_ptr<const EnvironmentConfig> environment, std::string token,
              std::optional<std::string> refreshToken, std::optional<std::string> userId,
              std::optional<std::string> userName, std::optional<std::string> promoCode,
              Language language);

    /// From the host's decoded configuration, on the endpoints `settings` give the environment
    /// it names; without a "language" the locale of `device` decides. Throws when "env" or
    /// "token" is missing, an entry has the wrong kind, or "env" names no environment.
    static std::shared_ptr<AppConfig> create(const nlohmann::json& map,
                                             const DeploymentSettings& settings,
                                             const DeviceInfo& device = DeviceInfo::current());

    /// The host's promo code, once: later calls give nothing.
    std::optional<std::string> getPendingPromoCode();

    std::shared_ptr<const EnvironmentConfig> environment;
    std::string token;
    std::optional<std::string> refreshToken;
    std::optional<std::string> userId;
    std::optional<std::string> userName;
    std::optional<std::string> promoCode;
    Language language;
};

/// The single display locale of the configured language ("vi", else "en").
std::vector<QLocale> getLocaleFromConfig(const AppConfig& config);

}  // namespace tindaro
