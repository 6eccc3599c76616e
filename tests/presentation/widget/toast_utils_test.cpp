#include "presentation/widget/toast_utils.h"

#include "config/translation_loader.h"
#include "core/error/http_client_error.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

HttpClientError withBody(int status, const std::string& contentType, const std::string& body) {
    HttpResponse response;
    response.statusCode = status;
    response.headers = {{"Content-Type", contentType}};
    response.rawBody = body;
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (contentType.find("json") != std::string::npos && !parsed.is_discarded()) {
        response.json = parsed;
    }
    return HttpClientError(HttpClientError::Kind::BadResponse, "HTTP", response);
}

TEST(ToastUtilTest, ShowsTheServersOwnTextElseSomethingWentWrong) {
    TranslationLoader::instance().use({QLocale(QStringLiteral("en"))});
    const QString generic = qtTrId("something_went_wrong");
    ASSERT_NE(generic, QStringLiteral("something_went_wrong")) << "translations not loaded";

    struct Case {
        const char* name;
        std::shared_ptr<Error> error;
        QString expected;
    };
    const std::string json = "application/json";
    const std::vector<Case> cases{
        {"description",
         std::make_shared<HttpClientError>(withBody(400, json, R"({"description":"X"})")), "X"},
        {"message when no description",
         std::make_shared<HttpClientError>(withBody(400, json, R"({"message":"Y"})")), "Y"},
        {"message when description is null",
         std::make_shared<HttpClientError>(
             withBody(400, json, R"({"description":null,"message":"Y"})")),
         "Y"},
        {"description wins",
         std::make_shared<HttpClientError>(
             withBody(400, json, R"({"description":"X","message":"Y"})")),
         "X"},
        {"empty description",
         std::make_shared<HttpClientError>(withBody(400, json, R"({"description":""})")), generic},
        {"description not a text",
         std::make_shared<HttpClientError>(
             withBody(400, json, R"({"description":5,"message":"Y"})")),
         generic},
        {"plain-text body", std::make_shared<HttpClientError>(withBody(400, "text/plain", "X")),
         generic},
        {"html body",
         std::make_shared<HttpClientError>(withBody(502, "text/html", "<h1>Bad gateway</h1>")),
         generic},
        {"list body", std::make_shared<HttpClientError>(withBody(400, json, R"(["X"])")), generic},
        {"time-out", std::make_shared<HttpClientError>(HttpClientError::Kind::ConnectTimeout, "t"),
         generic},
        {"not an HTTP error", std::make_shared<PlainError>("type 'int' is not a subtype"), generic},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToastUtil::errorMessage(c.error.get()), c.expected) << c.name;
    }
    EXPECT_EQ(ToastUtil::errorMessage(nullptr), generic);
}

}  // namespace
}  // namespace tindaro
