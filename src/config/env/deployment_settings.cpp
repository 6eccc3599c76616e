#include "config/env/deployment_settings.h"

#include "core/json/json_reader.h"

#include <QFile>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tindaro {

namespace {

constexpr std::array kEnvironments{"prod", "uat", "stg"};

std::string endpoint(const Json& object, const std::string& environment, const char* key) {
    const std::string where = environment + "." + key;
    const Json* value = object.contains(key) ? &object.at(key) : nullptr;
    if (value == nullptr || !value->is_string()) {
        throw std::runtime_error("Settings: " + where + " must be a URL text");
    }
    auto url = value->get<std::string>();
    if (!(url.starts_with("http://") || url.starts_with("https://"))) {
        throw std::runtime_error("Settings: " + where + " must start with http:// or https://");
    }
    if (url.ends_with('/')) {
        throw std::runtime_error("Settings: " + where + " must not end with a slash");
    }
    return url;
}

std::string key(const Json& root, const char* name) {
    if (!root.contains(name) || !root.at(name).is_string() ||
        root.at(name).get<std::string>().empty()) {
        throw std::runtime_error(std::string("Settings: ") + name + " must be a non-empty text");
    }
    return root.at(name).get<std::string>();
}

/// The optional map tile source: "mapTileUrl" (with {z}, {x} and {y}), "mapAttribution" and
/// "mapMaxZoom" (0 to 22). Without "mapTileUrl" the map shows no tiles.
MapTileSource readMapTiles(const Json& root) {
    MapTileSource source;
    if (!root.contains("mapTileUrl")) {
        return source;
    }
    const auto& url = root.at("mapTileUrl");
    if (!url.is_string()) {
        throw std::runtime_error("Settings: mapTileUrl must be a URL text");
    }
    source.urlTemplate = url.get<std::string>();
    if (!(source.urlTemplate.starts_with("http://") ||
          source.urlTemplate.starts_with("https://"))) {
        throw std::runtime_error("Settings: mapTileUrl must start with http:// or https://");
    }
    for (const char* part : {"{z}", "{x}", "{y}"}) {
        if (source.urlTemplate.find(part) == std::string::npos) {
            throw std::runtime_error(std::string("Settings: mapTileUrl must contain ") + part);
        }
    }
    if (root.contains("mapAttribution")) {
        if (!root.at("mapAttribution").is_string()) {
            throw std::runtime_error("Settings: mapAttribution must be a text");
        }
        source.attribution = root.at("mapAttribution").get<std::string>();
    }
    if (root.contains("mapMaxZoom")) {
        const auto& zoom = root.at("mapMaxZoom");
        if (!zoom.is_number_integer() || zoom.get<int>() < 0 || zoom.get<int>() > 22) {
            throw std::runtime_error("Settings: mapMaxZoom must be a whole number from 0 to 22");
        }
        source.maxZoom = zoom.get<int>();
    }
    return source;
}

std::optional<DeploymentSettings>& installed() {
    static std::optional<DeploymentSettings> settings;
    return settings;
}

}  // namespace

DeploymentSettings DeploymentSettings::parse(const std::string& text) {
    const auto root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw std::runtime_error("Settings: not a JSON object");
    }
    if (!root.contains("environments") || !root.at("environments").is_object()) {
        throw std::runtime_error("Settings: \"environments\" must be an object");
    }
    DeploymentSettings settings;
    const auto& environments = root.at("environments");
    for (const std::string name : kEnvironments) {
        if (!environments.contains(name) || !environments.at(name).is_object()) {
            throw std::runtime_error("Settings: environment " + name + " is missing");
        }
        const auto& env = environments.at(name);
        settings.environments_[name] = EnvironmentEndpoints{
            endpoint(env, name, "apiBaseUrl"), endpoint(env, name, "geoBaseUrl"),
            endpoint(env, name, "googlePlacesBaseUrl"), endpoint(env, name, "placesBaseUrl"),
            endpoint(env, name, "etaUrl")};
    }
    settings.placesApiKey_ = key(root, "placesApiKey");
    settings.geoApiKey_ = key(root, "geoApiKey");
    settings.mapTiles_ = readMapTiles(root);
    return settings;
}

DeploymentSettings DeploymentSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("Settings: cannot read " + file.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

const DeploymentSettings& DeploymentSettings::current() {
    auto& settings = installed();
    if (!settings) {
        if (const char* path = std::getenv("TINDARO_SETTINGS"); path != nullptr && *path != '\0') {
            settings = load(path);
        } else {
            QFile resource(kDefaultResource);
            if (!resource.open(QIODevice::ReadOnly)) {
                throw std::runtime_error("Settings: the built-in development settings are missing");
            }
            settings = parse(resource.readAll().toStdString());
        }
    }
    return *settings;
}

void DeploymentSettings::use(DeploymentSettings settings) {
    installed() = std::move(settings);
}

const EnvironmentEndpoints& DeploymentSettings::environment(const std::string& name) const {
    return environments_.at(name);
}

}  // namespace tindaro
