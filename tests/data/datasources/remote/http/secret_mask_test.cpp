#include "data/datasources/remote/http/secret_mask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tindaro {
namespace {

TEST(SecretMaskTest, SecretHeadersInAnyLetterCase) {
    struct Case {
        const char* name;
        bool secret;
    };
    for (const auto& c :
         {Case{"Authorization", true}, Case{"authorization", true}, Case{"AUTHORIZATION", true},
          Case{"Api-Key", true}, Case{"api-key", true}, Case{"API-KEY", true},
          Case{"Accept", false}, Case{"Authorization-Hint", false}}) {
        EXPECT_EQ(SecretMask::header(c.name, "value-1"), c.secret ? "***" : "value-1") << c.name;
    }
}

TEST(SecretMaskTest, Bodies) {
    struct Case {
        const char* name;
        const char* text;
        const char* masked;
    };
    const Case cases[] = {
        {"top-level keys", R"({"token":"t1","refresh_token":"r1","mobile":"0901"})",
         R"({"mobile":"0901","refresh_token":"***","token":"***"})"},
        {"nested object and array", R"({"data":{"api_key":"k1"},"list":[{"token":"t2"}]})",
         R"({"data":{"api_key":"***"},"list":[{"token":"***"}]})"},
        {"a null secret stays null", R"({"token":null})", R"({"token":null})"},
        {"a JSON text that is not an object", R"(["token"])", R"(["token"])"},
        {"cut-off JSON", R"({"token": "t3", "refresh_token":"r3)",
         R"({"token": "***", "refresh_token":"***")"},
        {"broken JSON with an escaped quote", R"({"token":"a\"b" x)", R"({"token":"***" x)"},
        {"form", "refresh_token=r4&mobile=0901&token=t4",
         "refresh_token=***&mobile=0901&token=***"},
        {"plain text", "upstream said token: t5, api_key = k5",
         "upstream said token: ***, api_key = ***"},
        {"single quotes", "{'token': 't6'", "{'token': '***'"},
        {"any letter case", "TOKEN=t7", "TOKEN=***"},
        {"names that only contain a key", "tokens=3 my_token=4 token_type=bearer",
         "tokens=3 my_token=4 token_type=bearer"},
        {"nothing secret", "Bad Gateway", "Bad Gateway"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SecretMask::body(c.text), c.masked) << c.name;
    }
}

TEST(SecretMaskTest, Urls) {
    struct Case {
        const char* url;
        const char* masked;
    };
    for (const auto& c : {
             Case{"https://user:s3cret@api.example.vn/a?x=1",
                  "https://user:***@api.example.vn/a?x=1"},
             Case{"https://api.example.vn/a?api_key=k&token=t&x=1",
                  "https://api.example.vn/a?api_key=***&token=***&x=1"},
             Case{"https://user@api.example.vn/a", "https://user@api.example.vn/a"},
             Case{"https://api.example.vn/a", "https://api.example.vn/a"},
         }) {
        EXPECT_EQ(SecretMask::url(QUrl(QString::fromUtf8(c.url))), c.masked) << c.url;
    }
}

}  // namespace
}  // namespace tindaro
