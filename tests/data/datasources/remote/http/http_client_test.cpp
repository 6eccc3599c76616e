#include "data/datasources/remote/http/http_client.h"

#include "core/error/http_client_error.h"
#include "support/async.h"
#include "support/log_capture.h"
#include "support/platform_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using devserver::Fault;
using test::await;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kEcho = "/__dev/echo";
constexpr const char* kRefresh = "/api/v3/public/user/token/refresh";

class HttpClientTest : public test::PlatformTest {
protected:
    HttpClient& client() { return *registry.get<HttpClient>(); }

    HttpRequest echo(std::string method = "GET") {
        HttpRequest request;
        request.method = std::move(method);
        request.path = kEcho;
        return request;
    }

    /// Runs the request and returns the failure it must end in.
    HttpClientError failure(HttpRequest request) {
        try {
            await(client().fetch(std::move(request)));
        } catch (const HttpClientError& error) {
            return error;
        }
        ADD_FAILURE() << "the request succeeded";
        return HttpClientError(HttpClientError::Kind::Connection, "none");
    }

    std::vector<std::string> authorizationsTo(const std::string& path) {
        std::vector<std::string> values;
        for (const auto& request : server->requests().to(path)) {
            values.push_back(request.header("Authorization"));
        }
        return values;
    }

    void planFault(Fault::Kind kind, int status, std::string pathPrefix, int times = 1) {
        Fault fault;
        fault.kind = kind;
        fault.status = status;
        fault.pathPrefix = std::move(pathPrefix);
        fault.times = times;
        server->faults().add(fault);
    }
};

TEST_F(HttpClientTest, SendsAuthorisationHeadersQueryAndJsonBody) {
    auto request = echo("POST");
    request.query = {{"b", "2"}, {"a", "x y/ä"}, {"empty", std::nullopt}};
    request.body = nlohmann::ordered_json{{"z", 1}, {"a", "b"}};

    const auto response = await(client().fetch(request));

    ASSERT_TRUE(response.json);
    EXPECT_EQ((*response.json)["user_id"], "0901234567");
    EXPECT_EQ((*response.json)["query"],
              nlohmann::json::parse(R"([["b","2"],["a","x y/ä"],["empty",""]])"));
    const auto received = server->requests().to(kEcho).at(0);
    EXPECT_EQ(received.header("Authorization"), "Bearer dev-access-token-1");
    EXPECT_EQ(received.header("Accepts-Version"), "2");
    EXPECT_THAT(received.header("Content-Type"), HasSubstr("application/json"));
    EXPECT_EQ(received.body, R"({"z":1,"a":"b"})");
}

TEST_F(HttpClientTest, ExpiredTokenIsRefreshedOnceAndTheRequestRetriedWithTheNewToken) {
    server->tokens().expire("dev-access-token-1");

    const auto response = await(client().fetch(echo()));

    EXPECT_EQ(response.statusCode, 200);
    EXPECT_NE(config->token, "dev-access-token-1");
    ASSERT_TRUE(config->refreshToken);
    EXPECT_NE(*config->refreshToken, "dev-refresh-token-1");
    EXPECT_THAT(authorizationsTo(kEcho),
                ElementsAre("Bearer dev-access-token-1", "Bearer " + config->token));
    const auto refreshes = server->requests().to(kRefresh);
    ASSERT_EQ(refreshes.size(), 1U);
    // The refresh itself goes through the same client, carrying the expired token.
    EXPECT_EQ(refreshes[0].header("Authorization"), "Bearer dev-access-token-1");
    EXPECT_EQ(refreshes[0].body,
              R"({"refresh_token":"dev-refresh-token-1","mobile":"0901234567","type":"ios"})");
}

TEST_F(HttpClientTest, A401AgainAfterTheRefreshIsPassedOnWithoutAnotherRefresh) {
    // Every answer of the endpoint is 401, before the refresh and after it.
    planFault(Fault::Kind::Status, 401, kEcho, 10);

    std::optional<int> status;
    try {
        // A client that refreshed again and again would still be at it: the short limit
        // says so at once.
        await(client().fetch(echo()), std::chrono::seconds(5));
        ADD_FAILURE() << "the request succeeded";
    } catch (const HttpClientError& error) {
        status = error.statusCode();
    }

    EXPECT_EQ(status, 401);
    EXPECT_EQ(server->requests().to(kRefresh).size(), 1U);
    EXPECT_EQ(server->requests().to(kEcho).size(), 2U);
}

TEST_F(HttpClientTest, ForbiddenIsNotRefreshed) {
    planFault(Fault::Kind::Status, 403, kEcho);

    const auto error = failure(echo());

    EXPECT_EQ(error.statusCode(), 403);
    EXPECT_TRUE(server->requests().to(kRefresh).empty());
    EXPECT_EQ(config->token, "dev-access-token-1");
}

TEST_F(HttpClientTest, FailedRefreshPassesTheFirstFailureOnAndKeepsTheTokens) {
    struct Case {
        const char* name;
        int refreshStatus;
    };
    for (const auto& c : {Case{"refresh answered 400", 400}, Case{"refresh answered 401", 401},
                          Case{"refresh answered 500", 500}}) {
        SCOPED_TRACE(c.name);
        server->requests().clear();
        server->tokens().expire("dev-access-token-1");
        planFault(Fault::Kind::Status, c.refreshStatus, kRefresh);

        const auto error = failure(echo());

        EXPECT_EQ(error.statusCode(), 401);
        ASSERT_TRUE(error.response() && error.response()->json);
        EXPECT_EQ((*error.response()->json)["description"], "Token expired");
        EXPECT_EQ(config->token, "dev-access-token-1");
        EXPECT_EQ(config->refreshToken, "dev-refresh-token-1");
        EXPECT_EQ(server->requests().to(kRefresh).size(), 1U);
        EXPECT_EQ(server->requests().to(kEcho).size(), 1U);
    }
}

TEST_F(HttpClientTest, RefreshAnsweredWithoutATokenIsAFailedRefresh) {
    server->tokens().expire("dev-access-token-1");
    Fault fault;
    fault.kind = Fault::Kind::Status;
    fault.status = 200;
    fault.body = R"({"refresh_token": "r"})";
    fault.pathPrefix = kRefresh;
    server->faults().add(fault);

    EXPECT_EQ(failure(echo()).statusCode(), 401);
    EXPECT_EQ(config->token, "dev-access-token-1");
}

TEST_F(HttpClientTest, AMalformedRefreshAnswerDoesNotLogItsTokensInClear) {
    test::LogCapture log;
    server->tokens().expire("dev-access-token-1");
    Fault fault;
    fault.kind = Fault::Kind::Status;
    fault.status = 200;
    fault.body = R"({"token": "leaked-access-token", "refresh_token": "leaked-refresh-tok)";
    fault.pathPrefix = kRefresh;
    server->faults().add(fault);

    EXPECT_EQ(failure(echo()).statusCode(), 401);

    const auto text = log.text().toStdString();
    ASSERT_THAT(text, HasSubstr(kRefresh));  // the refresh answer was logged
    EXPECT_THAT(text, Not(HasSubstr("leaked-access-token")));
    EXPECT_THAT(text, Not(HasSubstr("leaked-refresh-tok")));
}

class ShortLivedTokenTest : public HttpClientTest {
protected:
    ShortLivedTokenTest() { serverOptions.tokenLifetime = std::chrono::seconds(0); }
};

TEST_F(ShortLivedTokenTest, RetryAnswered401IsNotRefreshedAgain) {
    const auto error = failure(echo());

    EXPECT_EQ(error.statusCode(), 401);
    EXPECT_EQ(server->requests().to(kRefresh).size(), 1U);
    // The retry's own failure is the answer, and it carried the refreshed token.
    EXPECT_THAT(authorizationsTo(kEcho),
                ElementsAre("Bearer dev-access-token-1", "Bearer " + config->token));
}

TEST_F(HttpClientTest, TwoRequestsFailingWith401AtOnceEachRefreshAndBothEnd) {
    server->tokens().expire("dev-access-token-1");
    std::optional<int> first;
    std::optional<int> second;
    client().fetch(echo()).then([&](const HttpResponse& r) { first = r.statusCode; });
    client().fetch(echo()).then([&](const HttpResponse& r) { second = r.statusCode; });

    ASSERT_TRUE(test::spinUntil([&] { return first && second; }));

    EXPECT_EQ(*first, 200);
    EXPECT_EQ(*second, 200);
    EXPECT_EQ(server->requests().to(kRefresh).size(), 2U);
    EXPECT_EQ(server->tokens().userOf(config->token), "0901234567");
}

TEST_F(HttpClientTest, FailuresWithoutAResponse) {
    client().setTimeouts(std::chrono::milliseconds(200), std::chrono::milliseconds(200));
    Fault slow;
    slow.kind = Fault::Kind::Slow;
    slow.delay = std::chrono::milliseconds(1500);
    server->faults().add(slow);

    const auto timeout = failure(echo());
    EXPECT_TRUE(timeout.kind() == HttpClientError::Kind::ReceiveTimeout ||
                timeout.kind() == HttpClientError::Kind::ConnectTimeout)
        << timeout.what();
    EXPECT_FALSE(timeout.hasResponse());

    planFault(Fault::Kind::DropConnection, 200, kEcho);
    const auto dropped = failure(echo());
    EXPECT_EQ(dropped.kind(), HttpClientError::Kind::Connection);
    EXPECT_FALSE(dropped.hasResponse());

    auto unreachable = echo();
    const auto port = server->port();
    server->stop();
    unreachable.path = "http://127.0.0.1:" + std::to_string(port) + kEcho;
    const auto refused = failure(unreachable);
    EXPECT_EQ(refused.kind(), HttpClientError::Kind::Connection);
    EXPECT_FALSE(refused.hasResponse());
    EXPECT_TRUE(server->requests().to(kRefresh).empty());
}

TEST_F(HttpClientTest, BodiesAreDecodedOnlyWhenTheyAreJson) {
    planFault(Fault::Kind::MalformedBody, 200, kEcho);
    const auto malformed = await(client().fetch(echo()));
    EXPECT_FALSE(malformed.json);
    EXPECT_EQ(malformed.rawBody, "{\"data\": [1, 2");

    planFault(Fault::Kind::NonObjectBody, 200, kEcho);
    const auto null = await(client().fetch(echo()));
    ASSERT_TRUE(null.json);
    EXPECT_TRUE(null.json->is_null());

    planFault(Fault::Kind::Status, 400, kEcho);
    const auto error = failure(echo());
    ASSERT_TRUE(error.response());
    EXPECT_EQ(error.response()->statusCode, 400);
    ASSERT_TRUE(error.response()->json);
    EXPECT_EQ((*error.response()->json)["description"], "Injected failure");
}

TEST_F(HttpClientTest, LogShowsNoSecretInClear) {
    test::LogCapture log;
    server->tokens().expire("dev-access-token-1");
    auto request = echo("POST");
    request.query = {{"api_key", "query-key-secret"}, {"token", "query-token-secret"}};
    request.setHeader("Api-Key", "header-key-secret");
    request.body = nlohmann::ordered_json{{"token", "body-token-secret"}};

    await(client().fetch(request));

    const auto text = log.text();
    ASSERT_THAT(text.toStdString(), HasSubstr("--> POST"));  // the log did run
    for (const auto& secret :
         {std::string("dev-access-token-1"), std::string("dev-refresh-token-1"), config->token,
          *config->refreshToken, std::string("query-key-secret"), std::string("query-token-secret"),
          std::string("header-key-secret"), std::string("body-token-secret")}) {
        EXPECT_THAT(text.toStdString(), Not(HasSubstr(secret))) << secret;
    }
    EXPECT_EQ(log.debugLines(QStringLiteral("Token refreshed")), 1);
}

}  // namespace
}  // namespace tindaro
