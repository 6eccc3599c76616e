#include "config/app_config.h"

#include "core/json/json_reader.h"

namespace tindaro {

AppConfig::AppConfig(std::shared_ptr<const EnvironmentConfig> environment, std::string token,
                     std::optional<std::string> refreshToken, std::optional<std::string> userId,
                     std::optional<std::string> userName, std::optional<std::string> promoCode,
                     Language language)
    : environment(std::move(environment)),
      token(std::move(token)),
      refreshToken(std::move(refreshToken)),
      userId(std::move(userId)),
      userName(std::move(userName)),
      promoCode(std::move(promoCode)),
      language(language) {}

std::shared_ptr<AppConfig> AppConfig::create(const nlohmann::json& map,
                                             const DeploymentSettings& settings,
                                             const DeviceInfo& device) {
    expectObject(map, "configuration");
    auto environment = EnvironmentConfig::create(readString(map, "env"), settings);
    auto token = readString(map, "token");
    auto refreshToken = readOptionalString(map, "refresh_token");
    auto userId = readOptionalString(map, "user_id");
    auto userName = readOptionalString(map, "user_name");
    auto promoCode = readOptionalString(map, "promo_code");
    const auto language =
        Language::fromConfig(readOptionalString(map, "language"), device.localeName);
    return std::make_shared<AppConfig>(std::move(environment), std::move(token),
                                       std::move(refreshToken), std::move(userId),
                                       std::move(userName), std::move(promoCode), language);
}

std::optional<std::string> AppConfig::getPendingPromoCode() {
    return std::exchange(promoCode, std::nullopt);
}

std::vector<QLocale> getLocaleFromConfig(const AppConfig& config) {
    return {QLocale(config.language == Language::vi ? QStringLiteral("vi") : QStringLiteral("en"))};
}

}  // namespace tindaro
