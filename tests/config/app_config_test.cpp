#include "config/app_config.h"

#include "config/env/deployment_settings.h"
#include "injector/service_registry.h"
#include "support/platform_fixture.h"
#include "support/settings_variable.h"

#include <gtest/gtest.h>
#include <QFile>

namespace tindaro {
namespace {

using nlohmann::json;

class AppConfigTest : public ::testing::Test {
protected:
    const DeploymentSettings settings =
        DeploymentSettings::parse(test::settingsFor("http://127.0.0.1:1").dump());
};

TEST_F(AppConfigTest, MinimalConfigurationLeavesEveryOptionalTextAbsent) {
    const auto config = AppConfig::create(json{{"env", "prod"}, {"token", "t"}}, settings);
    EXPECT_EQ(config->environment->name(), "prod");
    EXPECT_EQ(config->token, "t");
    EXPECT_FALSE(config->refreshToken);
    EXPECT_FALSE(config->userId);
    EXPECT_FALSE(config->userName);
    EXPECT_FALSE(config->promoCode);
}

TEST_F(AppConfigTest, ReadsEveryEntry) {
    const auto config = AppConfig::create(json{{"env", "uat"},
                                               {"token", "t"},
                                               {"refresh_token", "r"},
                                               {"user_id", "0901234567"},
                                               {"user_name", "An"},
                                               {"promo_code", "SALE"},
                                               {"language", "vi"},
                                               {"unknown", 1}},
                                          settings);
    EXPECT_EQ(config->environment->name(), "uat");
    EXPECT_EQ(config->refreshToken, "r");
    EXPECT_EQ(config->userId, "0901234567");
    EXPECT_EQ(config->userName, "An");
    EXPECT_EQ(config->promoCode, "SALE");
    EXPECT_EQ(config->language, Language::vi);
}

TEST_F(AppConfigTest, RejectsBadConfigurations) {
    struct Case {
        const char* name;
        json map;
        const char* message;
    };
    const std::vector<Case> cases{
        {"env in capitals", {{"env", "PROD"}, {"token", "t"}}, "Invalid env param"},
        {"unknown env", {{"env", "dev"}, {"token", "t"}}, "Invalid env param"},
        {"env missing", {{"token", "t"}}, "\"env\""},
        {"env not a text", {{"env", 1}, {"token", "t"}}, "\"env\""},
        {"token missing", {{"env", "stg"}}, "\"token\""},
        {"token null", {{"env", "stg"}, {"token", nullptr}}, "\"token\""},
        {"user id a number",
         {{"env", "stg"}, {"token", "t"}, {"user_id", 901234567}},
         "\"user_id\""},
        {"language a bool", {{"env", "stg"}, {"token", "t"}, {"language", true}}, "\"language\""},
        {"not an object", json::array({"env", "stg"}), "configuration"},
    };
    for (const auto& c : cases) {
        try {
            AppConfig::create(c.map, settings);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST_F(AppConfigTest, EnvironmentsTakeTheirEndpointsFromTheSettings) {
    const auto staging = EnvironmentConfig::create("stg", settings);
    EXPECT_EQ(staging->apiBaseUrl, "http://127.0.0.1:1");
    EXPECT_EQ(staging->geoBaseUrl, "http://127.0.0.1:1/stg");
    EXPECT_EQ(staging->googlePlacesBaseUrl, "http://127.0.0.1:1/places");
    EXPECT_EQ(staging->placesBaseUrl, staging->googlePlacesBaseUrl);
    EXPECT_EQ(EnvironmentConfig::create("prod", settings)->etaUrl,
              "http://127.0.0.1:1/ml/ride_hailing_eta");
    EXPECT_NE(
        dynamic_cast<const UatEnvironmentConfig*>(EnvironmentConfig::create("uat", settings).get()),
        nullptr);
}

TEST_F(AppConfigTest, PendingPromoCodeIsHandedOutOnce) {
    const auto config =
        AppConfig::create(json{{"env", "stg"}, {"token", "t"}, {"promo_code", "SALE"}}, settings);
    EXPECT_EQ(config->getPendingPromoCode(), "SALE");
    EXPECT_EQ(config->getPendingPromoCode(), std::nullopt);
    EXPECT_EQ(config->getPendingPromoCode(), std::nullopt);
}

TEST_F(AppConfigTest, LocaleFollowsTheConfiguredLanguage) {
    for (const auto& [language, expected] :
         {std::pair{"vi", "vi"}, std::pair{"en", "en"}, std::pair{"fr", "en"}}) {
        const auto config = AppConfig::create(
            json{{"env", "stg"}, {"token", "t"}, {"language", language}}, settings);
        const auto locales = getLocaleFromConfig(*config);
        ASSERT_EQ(locales.size(), 1U);
        EXPECT_EQ(locales[0].name().section(QLatin1Char('_'), 0, 0).toStdString(), expected)
            << language;
    }
}

TEST(LanguageTest, FromConfigAndDeviceLocale) {
    struct Case {
        std::optional<std::string> value;
        const char* deviceLocale;
        Language expected;
    };
    const std::vector<Case> cases{
        {"vi", "en_US", Language::vi},         {"en", "vi_VN", Language::en},
        {"EN", "vi_VN", Language::en},         {"fr", "vi_VN", Language::en},
        {"", "vi_VN", Language::en},           {"VI", "vi_VN", Language::en},
        {std::nullopt, "en_US", Language::en}, {std::nullopt, "en", Language::en},
        {std::nullopt, "en_GB", Language::vi}, {std::nullopt, "vi_VN", Language::vi},
        {std::nullopt, "fr_FR", Language::vi}, {std::nullopt, "", Language::vi},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::fromConfig(c.value, c.deviceLocale), c.expected)
            << c.value.value_or("<none>") << " / " << c.deviceLocale;
    }
    EXPECT_EQ(Language(Language::vi).toString(), "Language.vi");
    EXPECT_EQ(Language(Language::en).toString(), "Language.en");
}

TEST(DeploymentSettingsTest, RejectsIncompleteOrMalformedSettings) {
    const auto good = test::settingsFor("http://127.0.0.1:1");
    EXPECT_NO_THROW(DeploymentSettings::parse(good.dump()));

    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
    };
    const std::vector<Case> cases{
        {"trailing slash", [](json& s) { s["environments"]["uat"]["etaUrl"] = "http://h/x/"; }},
        {"not a URL", [](json& s) { s["environments"]["prod"]["apiBaseUrl"] = "ftp://h"; }},
        {"missing endpoint", [](json& s) { s["environments"]["stg"].erase("geoBaseUrl"); }},
        {"missing environment", [](json& s) { s["environments"].erase("uat"); }},
        {"missing key", [](json& s) { s.erase("geoApiKey"); }},
        {"empty key", [](json& s) { s["placesApiKey"] = ""; }},
        {"tile URL not http", [](json& s) { s["mapTileUrl"] = "file:///tiles/{z}/{x}/{y}.png"; }},
        {"tile URL without {y}", [](json& s) { s["mapTileUrl"] = "http://h/tiles/{z}/{x}.png"; }},
        {"tile URL not a text", [](json& s) { s["mapTileUrl"] = 7; }},
        {"attribution not a text", [](json& s) { s["mapAttribution"] = json::array(); }},
        {"deepest level too deep", [](json& s) { s["mapMaxZoom"] = 23; }},
        {"deepest level a real", [](json& s) { s["mapMaxZoom"] = 19.5; }},
        {"port out of range",
         [](json& s) { s["environments"]["uat"]["apiBaseUrl"] = "http://127.0.0.1:99999"; }},
        {"port 0", [](json& s) { s["environments"]["uat"]["apiBaseUrl"] = "http://127.0.0.1:0"; }},
        {"port not a number",
         [](json& s) { s["environments"]["prod"]["geoBaseUrl"] = "http://127.0.0.1:80a/geo"; }},
        {"blank inside", [](json& s) { s["environments"]["stg"]["etaUrl"] = "http://h/eta x"; }},
        {"blank around", [](json& s) { s["environments"]["stg"]["etaUrl"] = " http://h/eta"; }},
        {"query", [](json& s) { s["environments"]["prod"]["placesBaseUrl"] = "http://h/p?a=1"; }},
        {"fragment", [](json& s) { s["environments"]["prod"]["placesBaseUrl"] = "http://h/p#a"; }},
        {"no host", [](json& s) { s["environments"]["prod"]["apiBaseUrl"] = "http://:8080/api"; }},
        {"bad escape", [](json& s) { s["environments"]["prod"]["apiBaseUrl"] = "http://h/a%zz"; }},
        {"tile URL port out of range",
         [](json& s) { s["mapTileUrl"] = "http://h:70000/{z}/{x}/{y}.png"; }},
        {"tile URL fragment", [](json& s) { s["mapTileUrl"] = "http://h/{z}/{x}/{y}.png#t"; }},
        {"host time-out zero", [](json& s) { s["hostCallTimeoutMs"] = 0; }},
        {"host time-out over ten minutes", [](json& s) { s["hostCallTimeoutMs"] = 600001; }},
        {"host time-out a text", [](json& s) { s["hostCallTimeoutMs"] = "10s"; }},
    };
    for (const auto& c : cases) {
        auto settings = good;
        c.spoil(settings);
        EXPECT_THROW(DeploymentSettings::parse(settings.dump()), std::runtime_error) << c.name;
    }
}

TEST(DeploymentSettingsTest, AnUnusableUrlIsToldWithItsKeyAndReason) {
    auto settings = test::settingsFor("http://127.0.0.1:1");
    settings["environments"]["uat"]["etaUrl"] = "http://127.0.0.1:99999/eta";
    try {
        DeploymentSettings::parse(settings.dump());
        FAIL() << "a port out of range was accepted";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("uat.etaUrl"), std::string::npos) << message;
        EXPECT_NE(message.find("port"), std::string::npos) << message;
    }
}

TEST(DeploymentSettingsTest, UsualUrlsPass) {
    auto settings = test::settingsFor("http://127.0.0.1:1");
    settings["environments"]["prod"]["apiBaseUrl"] = "https://api.example.vn:65535/v2";
    settings["environments"]["prod"]["geoBaseUrl"] = "http://[::1]:8080/geo";
    settings["mapTileUrl"] = "https://tiles.example.vn/{z}/{x}/{y}.png?key=abc";
    EXPECT_NO_THROW(DeploymentSettings::parse(settings.dump()));
}

TEST(DeploymentSettingsTest, BuiltInDevelopmentSettingsAreValid) {
    QFile resource(DeploymentSettings::kDefaultResource);
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const auto settings = DeploymentSettings::parse(resource.readAll().toStdString());
    EXPECT_EQ(settings.environment("stg").geoBaseUrl, "http://127.0.0.1:47800/stg");
    EXPECT_FALSE(settings.geoApiKey().empty());
    EXPECT_EQ(settings.mapTiles().urlTemplate, "http://127.0.0.1:47800/tiles/{z}/{x}/{y}.png");
    EXPECT_EQ(settings.mapTiles().maxZoom, 20);
    EXPECT_FALSE(settings.mapTiles().attribution.empty());
}

TEST(DeploymentSettingsTest, TheEmbeddersTextComesFirstThenTheFileThenTheFallback) {
    const auto at = [](const char* address) { return test::settingsFor(address).dump(); };
    struct Case {
        const char* name;
        std::optional<std::string> given;
        std::optional<std::string> file;
        std::optional<std::string> fallback;
        /// The API address resolved, or the start of the error.
        std::string expected;
    };
    const std::vector<Case> cases{
        {"given over all", at("http://given:1"), at("http://file:1"), at("http://fallback:1"),
         "http://given:1"},
        {"file over fallback", std::nullopt, at("http://file:1"), at("http://fallback:1"),
         "http://file:1"},
        {"fallback last", std::nullopt, std::nullopt, at("http://fallback:1"), "http://fallback:1"},
        {"none at all", std::nullopt, std::nullopt, std::nullopt,
         "Settings: none given, and TINDARO_SETTINGS names no file"},
        {"given but wrong, with a file", R"({"environments": {}})", at("http://file:1"),
         std::nullopt, "Settings: environment prod is missing"},
        {"file wrong, with a fallback", std::nullopt, R"({"placesApiKey": ""})",
         at("http://fallback:1"), "Settings: \"environments\" must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::SettingsVariable variable(c.file);
        try {
            const auto settings = DeploymentSettings::resolve(c.given, c.fallback);
            ASSERT_NE(settings, nullptr);
            EXPECT_EQ(settings->environment("prod").apiBaseUrl, c.expected);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.expected);
        }
    }
}

TEST(DeploymentSettingsTest, AMapTileSourceIsOptional) {
    auto settings = test::settingsFor("http://127.0.0.1:1");
    settings.erase("mapTileUrl");
    settings.erase("mapAttribution");
    const auto parsed = DeploymentSettings::parse(settings.dump());
    EXPECT_TRUE(parsed.mapTiles().urlTemplate.empty());
    EXPECT_EQ(parsed.mapTiles().maxZoom, 20);
}

}  // namespace
}  // namespace tindaro
