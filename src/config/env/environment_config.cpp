#include "config/env/environment_config.h"

#include "core/error/error.h"

namespace tindaro {

EnvironmentConfig::~EnvironmentConfig() = default;

EnvironmentConfig::EnvironmentConfig(const EnvironmentEndpoints& endpoints)
    : apiBaseUrl(endpoints.apiBaseUrl),
      geoBaseUrl(endpoints.geoBaseUrl),
      googlePlacesBaseUrl(endpoints.googlePlacesBaseUrl),
      placesBaseUrl(endpoints.placesBaseUrl),
      etaUrl(endpoints.etaUrl) {}

ProductionEnvironmentConfig::ProductionEnvironmentConfig(const DeploymentSettings& settings)
    : EnvironmentConfig(settings.environment("prod")) {}

UatEnvironmentConfig::UatEnvironmentConfig(const DeploymentSettings& settings)
    : EnvironmentConfig(settings.environment("uat")) {}

StagingEnvironmentConfig::StagingEnvironmentConfig(const DeploymentSettings& settings)
    : EnvironmentConfig(settings.environment("stg")) {}

std::shared_ptr<const EnvironmentConfig> EnvironmentConfig::create(
    const std::string& name, const DeploymentSettings& settings) {
    if (name == "prod") {
        return std::make_shared<ProductionEnvironmentConfig>(settings);
    }
    if (name == "uat") {
        return std::make_shared<UatEnvironmentConfig>(settings);
    }
    if (name == "stg") {
        return std::make_shared<StagingEnvironmentConfig>(settings);
    }
    throw PlainError("Invalid env param");
}

}  // namespace tindaro
