#include "utils/number_utils.h"

#include "injector/injector.h"
#include "stand_in_host.h"
#include "support/async.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

TEST(NumberUtilsTest, FormatsWithCommasBetweenGroupsOfThree) {
    struct Case {
        double value;
        const char* text;
    };
    for (const auto& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
          Case{1000000, "1,000,000"}, Case{52000.4, "52,000"}, Case{52000.5, "52,001"},
          Case{-1500, "-1,500"}, Case{1e15, "1,000,000,000,000,000"}}) {
        EXPECT_EQ(NumberUtils::formatNumber(c.value), c.text) << c.value;
    }
}

TEST(NumberUtilsTest, CurrencySymbolComesFromTheCodeWithNoSpace) {
    struct Case {
        const char* code;
        double value;
        const char* text;
    };
    for (const auto& c : {Case{"VND", 52000, "₫52,000"}, Case{"USD", 12, "$12"},
                          Case{"EUR", 1500, "€1,500"}, Case{"", 52000, "52,000"}}) {
        EXPECT_EQ(NumberUtils::formatCurrency(c.value, c.code), c.text) << c.code;
    }
    // A code that is not one (a stored "VNĐ", a made-up one): the number and the code, and no
    // throw, since views draw these texts.
    for (const auto& c : {Case{"DONG", 1, "1 DONG"}, Case{"VNĐ", 52000, "52,000 VNĐ"}}) {
        EXPECT_EQ(NumberUtils::formatCurrency(c.value, c.code), c.text) << c.code;
        EXPECT_EQ(NumberUtils::tryFormatCurrency(c.value, c.code), std::nullopt) << c.code;
    }
    EXPECT_EQ(NumberUtils::tryFormatCurrency(52000, "VND"), std::optional<std::string>("₫52,000"));
}

TEST(NumberUtilsTest, PhoneNumbersAreCheckedByTheHost) {
    auto host = std::make_shared<host::StandInHost>(host::Scenario());
    const auto platformChannel = makePlatformChannel(host::StandInHost::makeBinding(host),
                                                     DeploymentSettings::kDefaultHostCallTimeout);
    EXPECT_TRUE(test::await(NumberUtils::validPhoneNumber(*platformChannel, "0901234567")));
    EXPECT_FALSE(test::await(NumberUtils::validPhoneNumber(*platformChannel, "12345")));
    host->setFault("validatePhoneNumber", host::Fault::notImplemented());
    EXPECT_FALSE(test::await(NumberUtils::validPhoneNumber(*platformChannel, "0901234567")));
}

}  // namespace
}  // namespace tindaro
