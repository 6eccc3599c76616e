#include "config/env/deployment_settings.h"

#include "core/json/json_reader.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tindaro {

namespace {

constexpr std::array kEnvironments{"prod", "uat", "stg"};

/// Checks a URL from the settings when it is read, so a typo is told with the key that holds
/// it rather than surfacing later as a request that fails for another reason. `joinsPaths`:
/// the module appends paths to it, so a query would swallow them.
void checkUrl(const std::string& url, const std::string& where, bool joinsPaths) {
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error("Settings: " + where + " " + why + " (\"" + url + "\")");
    };
    if (!(url.starts_with("http://") || url.starts_with("https://"))) {
        fail("must start with http:// or https://");
    }
    if (std::ranges::any_of(url, [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return std::isspace(byte) || std::iscntrl(byte);
        })) {
        fail("must not contain blanks or control characters");
    }
    if (url.find('#') != std::string::npos) {
        fail("must not have a fragment (#)");
    }
    if (joinsPaths && url.find('?') != std::string::npos) {
        fail("must not have a query (?): paths are appended to it");
    }
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    if (!parsed.isValid()) {
        // Qt's message goes on to repeat the URL after a semicolon.
        fail("is not a valid URL: " + parsed.errorString().section(u';', 0, 0).toStdString());
    }
    if (parsed.host().isEmpty()) {
        fail("has no host");
    }
    if (parsed.port() == 0) {
        fail("has port 0; a port is 1 to 65535");
    }
}

std::string endpoint(const Json& object, const std::string& environment, const char* key) {
    const std::string where = environment + "." + key;
    const Json* value = object.contains(key) ? &object.at(key) : nullptr;
    if (value == nullptr || !value->is_string()) {
        throw std::runtime_error("Settings: " + where + " must be a URL text");
    }
    auto url = value->get<std::string>();
    checkUrl(url, where, true);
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
    // Checked as the URL of one tile: the placeholders are no URL characters. A tile
    // service may take a key in a query.
    std::string oneTile = source.urlTemplate;
    for (const char* part : {"{z}", "{x}", "{y}"}) {
        const auto at = oneTile.find(part);
        if (at == std::string::npos) {
            throw std::runtime_error(std::string("Settings: mapTileUrl must contain ") + part);
        }
        oneTile.replace(at, 3, "0");
    }
    checkUrl(oneTile, "mapTileUrl", false);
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
    if (root.contains("hostCallTimeoutMs")) {
        const auto& ms = root.at("hostCallTimeoutMs");
        if (!ms.is_number_integer() || ms.get<std::int64_t>() < 1 ||
            ms.get<std::int64_t>() > 600000) {
            throw std::runtime_error(
                "Settings: hostCallTimeoutMs must be a whole number from 1 to 600000");
        }
        settings.hostCallTimeout_ = std::chrono::milliseconds(ms.get<std::int64_t>());
    }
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

std::string DeploymentSettings::developmentText(const std::string& standInBaseUrl) {
    QFile resource(kDefaultResource);
    if (!resource.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Settings: the built-in development settings are missing");
    }
    auto text = resource.readAll();
    if (!standInBaseUrl.empty()) {
        text.replace(QByteArrayLiteral("http://127.0.0.1:47800"),
                     QByteArray::fromStdString(standInBaseUrl));
    }
    return text.toStdString();
}

std::shared_ptr<const DeploymentSettings> DeploymentSettings::resolve(
    const std::optional<std::string>& given, const std::optional<std::string>& fallback) {
    if (given) {
        return std::make_shared<const DeploymentSettings>(parse(*given));
    }
    if (const char* path = std::getenv(kFileVariable); path != nullptr && *path != '\0') {
        return std::make_shared<const DeploymentSettings>(load(path));
    }
    if (fallback) {
        return std::make_shared<const DeploymentSettings>(parse(*fallback));
    }
    throw std::runtime_error(std::string("Settings: none given, and ") + kFileVariable +
                             " names no file");
}

const EnvironmentEndpoints& DeploymentSettings::environment(const std::string& name) const {
    return environments_.at(name);
}

}  // namespace tindaro
