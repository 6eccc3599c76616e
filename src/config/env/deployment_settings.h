#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tindaro {

/// The five endpoints of one server environment. None ends with a slash.
struct EnvironmentEndpoints {
    std::string apiBaseUrl;
    std::string geoBaseUrl;
    std::string googlePlacesBaseUrl;
    std::string placesBaseUrl;
    std::string etaUrl;
};

/// Where the map's raster tiles come from.
struct MapTileSource {
    /// An http(s) URL with {z}, {x} and {y}; empty when the deployment has no map tiles.
    std::string urlTemplate;
    /// Whose map it is, shown in a corner of the map.
    std::string attribution;
    /// The deepest level the source has.
    int maxZoom = 20;
};

/// Everything deployment-specific: the endpoints of "prod", "uat" and "stg", the two
/// service keys and the map's tile source. Read from JSON text of the shape of the development
/// settings built into the module, which point every endpoint at the stand-in platform on
/// loopback. Resolved once, at start-up, and handed to whoever uses them.
class DeploymentSettings {
public:
    static constexpr const char* kDefaultResource = ":/tindaro/settings/development.json";
    /// The environment variable that names a settings file.
    static constexpr const char* kFileVariable = "TINDARO_SETTINGS";

    /// Reads and checks a settings text; throws `std::runtime_error` saying what is wrong.
    static DeploymentSettings parse(const std::string& text);
    static DeploymentSettings load(const std::filesystem::path& file);
    /// The built-in development defaults as text; given `standInBaseUrl`, with every address of
    /// the stand-in on its default port ("http://127.0.0.1:47800") replaced by that one.
    static std::string developmentText(const std::string& standInBaseUrl = {});

    /// The settings a module starts with, the one place where they are chosen: `given` (the
    /// embedder's text) when there is one, else the file named by TINDARO_SETTINGS, else
    /// `fallback`. Throws `std::runtime_error` saying what is wrong, or that there are none.
    static std::shared_ptr<const DeploymentSettings> resolve(
        const std::optional<std::string>& given, const std::optional<std::string>& fallback);

    const EnvironmentEndpoints& environment(const std::string& name) const;
    const std::string& placesApiKey() const { return placesApiKey_; }
    const std::string& geoApiKey() const { return geoApiKey_; }
    const MapTileSource& mapTiles() const { return mapTiles_; }
    /// How long a call to the host may take before it counts as failed ("hostCallTimeoutMs",
    /// 1 to 600 000; 10 s when absent).
    std::chrono::milliseconds hostCallTimeout() const { return hostCallTimeout_; }
    static constexpr std::chrono::milliseconds kDefaultHostCallTimeout{10000};

private:
    std::map<std::string, EnvironmentEndpoints> environments_;
    std::string placesApiKey_;
    std::string geoApiKey_;
    MapTileSource mapTiles_;
    std::chrono::milliseconds hostCallTimeout_ = kDefaultHostCallTimeout;
};

}  // namespace tindaro
