#pragma once

#include "config/env/deployment_settings.h"

#include <memory>
#include <string>

namespace tindaro {

/// One server environment: five endpoints, none ending with a slash. The three kinds differ
/// only in their values, which come from the deployment settings.
class EnvironmentConfig {
public:
    virtual ~EnvironmentConfig();

    /// Exact, case-sensitive: "prod", "uat" or "stg", with that environment's endpoints from
    /// `settings`; anything else throws "Invalid env param".
    static std::shared_ptr<const EnvironmentConfig> create(const std::string& name,
                                                           const DeploymentSettings& settings);

    /// The settings name of this kind ("prod", "uat", "stg").
    virtual std::string name() const = 0;

    std::string apiBaseUrl;
    std::string geoBaseUrl;
    std::string googlePlacesBaseUrl;
    std::string placesBaseUrl;
    std::string etaUrl;

protected:
    explicit EnvironmentConfig(const EnvironmentEndpoints& endpoints);
};

class ProductionEnvironmentConfig : public EnvironmentConfig {
public:
    explicit ProductionEnvironmentConfig(const DeploymentSettings& settings);
    std::string name() const override { return "prod"; }
};

class UatEnvironmentConfig : public EnvironmentConfig {
public:
    explicit UatEnvironmentConfig(const DeploymentSettings& settings);
    std::string name() const override { return "uat"; }
};

class StagingEnvironmentConfig : public EnvironmentConfig {
public:
    explicit StagingEnvironmentConfig(const DeploymentSettings& settings);
    std::string name() const override { return "stg"; }
};

}  // namespace tindaro
