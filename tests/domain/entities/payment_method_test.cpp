#include "domain/entities/payment_method/payment_method.h"

#include "config/language.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

PaymentMethod cash() {
    return PaymentMethod{.nameViVn = "Tiền mặt",
                         .nameEnUs = "Cash",
                         .code = "CASH",
                         .shortNameViVn = "TM",
                         .shortNameEnUs = "Cash only"};
}

PaymentMethod card(std::optional<PaymentMethodExtraData> extra) {
    return PaymentMethod{.nameViVn = "Thẻ ngân hàng",
                         .nameEnUs = "Bank card",
                         .code = "VISA_4111",
                         .shortNameViVn = "Thẻ",
                         .shortNameEnUs = "Card",
                         .methodType = "card",
                         .extraData = std::move(extra)};
}

TEST(PaymentMethodTest, DisplayName) {
    auto cashWithoutShortNames = cash();
    cashWithoutShortNames.shortNameViVn = "";
    cashWithoutShortNames.shortNameEnUs.reset();
    auto cashWithVietnameseShortNameOnly = cash();
    cashWithVietnameseShortNameOnly.shortNameEnUs.reset();
    struct Case {
        const char* name;
        PaymentMethod method;
        Language language;
        std::string displayed;
    };
    const std::vector<Case> cases{
        {"sixteen-digit card", card(PaymentMethodExtraData{.cardNumber = "4111111111111234"}),
         Language::vi, "***1234"},
        {"card without extra data", card(std::nullopt), Language::en, ""},
        {"card without a number", card(PaymentMethodExtraData{.cardType = "VISA"}), Language::vi,
         ""},
        {"card number shorter than four", card(PaymentMethodExtraData{.cardNumber = "123"}),
         Language::vi, "***"},
        {"short name in Vietnamese", cash(), Language::vi, "TM"},
        {"short name in English", cash(), Language::en, "Cash only"},
        {"empty short name gives the name", cashWithoutShortNames, Language::vi, "Tiền mặt"},
        {"absent short name gives the name", cashWithoutShortNames, Language::en, "Cash"},
        {"no short name in the display language: the name, not the other short name",
         cashWithVietnameseShortNameOnly, Language::en, "Cash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.method.getDisplayName(c.language), c.displayed);
    }
}

TEST(PaymentMethodTest, OrderRequestsCarryCardForEveryCard) {
    struct Case {
        const char* name;
        PaymentMethod method;
        std::string sent;
    };
    auto capitalised = card(std::nullopt);
    capitalised.methodType = "CARD";
    const std::vector<Case> cases{
        {"card", card(std::nullopt), "CARD"},
        {"cash", cash(), "CASH"},
        // Only the exact type "card" counts as a card.
        {"type in capitals", capitalised, "VISA_4111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.method.getCreateOrderMethodCode(), c.sent);
    }
}

}  // namespace
}  // namespace tindaro
