#include "domain/entities/localize_string/localize_string.h"

#include "config/app_config.h"
#include "config/env/deployment_settings.h"
#include "support/platform_fixture.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

TEST(LocalizeStringTest, ShowsTheHalfOfTheDisplayLanguageWithoutFallingBack) {
    const auto settings = DeploymentSettings::parse(test::settingsFor("http://127.0.0.1:1").dump());
    struct Case {
        const char* language;
        LocalizeString text;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"vi", {"Tiền mặt", "Cash"}, "Tiền mặt"}, {"en", {"Tiền mặt", "Cash"}, "Cash"},
        {"fr", {"Tiền mặt", "Cash"}, "Cash"},     {"vi", {std::nullopt, "Cash"}, ""},
        {"en", {"Tiền mặt", std::nullopt}, ""},
    };
    for (const auto& c : cases) {
        const auto config =
            AppConfig::create({{"env", "stg"}, {"token", "t"}, {"language", c.language}}, settings);
        EXPECT_EQ(c.text.localize(config->language), c.shown) << c.language;
    }
}

}  // namespace
}  // namespace tindaro
