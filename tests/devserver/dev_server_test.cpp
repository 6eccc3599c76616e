#include "dev_server.h"

#include "core/error/http_client_error.h"
#include "data/datasources/remote/http/http_client.h"
#include "support/async.h"

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QTcpSocket>
#include <memory>
#include <vector>

namespace tindaro::devserver {
namespace {

using test::await;

/// Talks to the stand-in with a bare client: no interceptor adds or fixes anything.
class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        client = std::make_unique<HttpClient>(HttpClient::Options{.baseUrl = server.baseUrl()});
    }

    int status(HttpRequest request) {
        try {
            return await(client->fetch(std::move(request))).statusCode;
        } catch (const HttpClientError& error) {
            return error.statusCode().value_or(-1);
        }
    }

    static HttpRequest refresh(std::optional<nlohmann::ordered_json> body,
                               HttpHeaders headers = {{"Accepts-Version", "2"},
                                                      {"Authorization", "Bearer old"}}) {
        HttpRequest request;
        request.method = "POST";
        request.path = "/api/v3/public/user/token/refresh";
        request.headers = std::move(headers);
        request.body = std::move(body);
        return request;
    }

    DevServer server{DevServer::Options{}};
    std::unique_ptr<HttpClient> client;
};

TEST_F(DevServerTest, ProtectedEndpointsCheckVersionAndToken) {
    struct Case {
        const char* name;
        HttpHeaders headers;
        int status;
    };
    const std::vector<Case> cases{
        {"valid", {{"Accepts-Version", "2"}, {"Authorization", "Bearer dev-access-token-1"}}, 200},
        {"no version", {{"Authorization", "Bearer dev-access-token-1"}}, 400},
        {"old version",
         {{"Accepts-Version", "1"}, {"Authorization", "Bearer dev-access-token-1"}},
         400},
        {"no token", {{"Accepts-Version", "2"}}, 401},
        {"unknown token", {{"Accepts-Version", "2"}, {"Authorization", "Bearer nope"}}, 401},
        {"not bearer", {{"Accepts-Version", "2"}, {"Authorization", "dev-access-token-1"}}, 401},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.path = "/__dev/echo";
        request.headers = c.headers;
        EXPECT_EQ(status(request), c.status) << c.name;
    }
}

TEST_F(DevServerTest, RefreshChecksItsBodyStrictly) {
    using nlohmann::ordered_json;
    const ordered_json good{
        {"refresh_token", "dev-refresh-token-1"}, {"mobile", "0901234567"}, {"type", "android"}};
    struct Case {
        const char* name;
        std::function<void(ordered_json&)> change;
        int status;
    };
    const std::vector<Case> cases{
        {"type other than android or ios", [](auto& b) { b["type"] = "web"; }, 400},
        {"refresh token null", [](auto& b) { b["refresh_token"] = nullptr; }, 400},
        {"mobile missing", [](auto& b) { b.erase("mobile"); }, 400},
        {"mobile of another user", [](auto& b) { b["mobile"] = "0987654321"; }, 401},
        {"unknown refresh token", [](auto& b) { b["refresh_token"] = "x"; }, 401},
        {"good", [](auto&) {}, 200},
    };
    for (const auto& c : cases) {
        auto body = good;
        c.change(body);
        EXPECT_EQ(status(refresh(body)), c.status) << c.name;
    }
    EXPECT_EQ(status(refresh(good, {{"Accepts-Version", "2"}})), 400) << "no bearer token";
    EXPECT_EQ(status(refresh(std::nullopt)), 400) << "no body";
}

TEST_F(DevServerTest, RefreshGivesAWorkingTokenAndTheOldRefreshTokenWorksOnlyForAWhile) {
    TokenStore store(std::chrono::hours(1), std::chrono::seconds(0));
    store.addUser("u", "t0", "r0");
    const auto first = store.refresh("r0", "u");
    ASSERT_TRUE(first);
    EXPECT_EQ(store.userOf(first->token), "u");
    EXPECT_FALSE(store.refresh("r0", "u")) << "used refresh token past its grace";
    EXPECT_TRUE(store.refresh(first->refreshToken, "u"));

    store.expire(first->token);
    EXPECT_FALSE(store.userOf(first->token));
}

TEST_F(DevServerTest, PlannedFaultsApplyToMatchingPathsForTheirCount) {
    FaultPlan plan;
    Fault fault;
    fault.pathPrefix = "/api/a";
    fault.times = 2;
    plan.add(fault);
    EXPECT_FALSE(plan.take("/api/b"));
    EXPECT_TRUE(plan.take("/api/a/1"));
    EXPECT_TRUE(plan.take("/api/a/2"));
    EXPECT_FALSE(plan.take("/api/a/3"));

    EXPECT_THROW(Fault::fromJson({{"kind", "explode"}}), std::runtime_error);
    const auto parsed =
        Fault::fromJson({{"kind", "slow"}, {"delay_ms", 250}, {"path_prefix", "/x"}, {"times", 3}});
    EXPECT_EQ(parsed.kind, Fault::Kind::Slow);
    EXPECT_EQ(parsed.delay, std::chrono::milliseconds(250));
    EXPECT_EQ(parsed.times, 3);
}

TEST_F(DevServerTest, RecordsRequestsWithTheirQueryInOrder) {
    HttpRequest request;
    request.path = "/__dev/echo";
    request.query = {{"z", "1"}, {"a", "b c"}};
    request.headers = {{"Accepts-Version", "2"}, {"Authorization", "Bearer dev-access-token-1"}};
    await(client->fetch(request));
    const auto received = server.requests().to("/__dev/echo");
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].query,
              (std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"a", "b c"}}));
    EXPECT_EQ(received[0].header("accepts-version"), "2");
}

TEST_F(DevServerTest, HandlingTimeAddsUpOverAnsweredAndRefusedRequests) {
    EXPECT_EQ(server.handlingTime().count(), 0);
    HttpRequest request;
    request.path = "/__dev/echo";
    request.headers = {{"Accepts-Version", "2"}, {"Authorization", "Bearer dev-access-token-1"}};
    ASSERT_EQ(status(request), 200);
    const auto afterAnswer = server.handlingTime();
    EXPECT_GT(afterAnswer.count(), 0);

    request.headers = {{"Accepts-Version", "2"}};
    ASSERT_EQ(status(request), 401);
    EXPECT_GT(server.handlingTime(), afterAnswer);
}

TEST_F(DevServerTest, PlannedFaultsApplyToTheRestEndpointsToo) {
    HttpRequest request;
    request.path = "/api/v3/private/payment/customers/methods/ride";
    request.headers = {{"Accepts-Version", "2"}, {"Authorization", "Bearer dev-access-token-1"}};
    const auto fault = [](Fault::Kind kind, int times) {
        Fault f;
        f.kind = kind;
        f.status = 503;
        f.pathPrefix = "/api/v3/private/payment";
        f.times = times;
        return f;
    };

    server.faults().add(fault(Fault::Kind::Status, 2));
    EXPECT_EQ(status(request), 503);
    EXPECT_EQ(status(request), 503);
    EXPECT_EQ(status(request), 200) << "used up";

    server.faults().add(fault(Fault::Kind::MalformedBody, 1));
    const auto malformed = await(client->fetch(request));
    EXPECT_EQ(malformed.statusCode, 200);
    EXPECT_FALSE(malformed.json) << "the body is not JSON";

    server.faults().add(fault(Fault::Kind::NonObjectBody, 1));
    const auto null = await(client->fetch(request));
    ASSERT_TRUE(null.json);
    EXPECT_TRUE(null.json->is_null());

    server.faults().add(fault(Fault::Kind::DropConnection, 1));
    try {
        await(client->fetch(request));
        ADD_FAILURE() << "a dropped connection answered";
    } catch (const HttpClientError& error) {
        EXPECT_FALSE(error.hasResponse());
    }

    Fault elsewhere = fault(Fault::Kind::Status, 1);
    elsewhere.pathPrefix = "/api/v3/private/promotion";
    server.faults().add(elsewhere);
    EXPECT_EQ(status(request), 200) << "a fault for another path stays planned";
    EXPECT_EQ(server.faults().pending(), 1U);

    server.tokens().expireAll();
    EXPECT_EQ(status(request), 401);
    // Every request reached the log, faulty answers included.
    EXPECT_EQ(server.requests().to(request.path).size(), 8U);
}

TEST(DevServerBindingTest, RefusesAddressesOffLoopbackAndTakenPorts) {
    DevServer::Options outside;
    outside.host = "0.0.0.0";
    EXPECT_THROW(DevServer(outside).start(), std::runtime_error);

    DevServer first{DevServer::Options{}};
    first.start();
    DevServer::Options same;
    same.port = first.port();
    EXPECT_THROW(DevServer(same).start(), std::runtime_error);
}

// The data are read on the server's thread after the port is bound: connections made at once
// wait for them and are answered, and a stop during the reading neither hangs nor leaves the
// port open.
TEST(DevServerBindingTest, AnswersConnectionsMadeWhileItsDataAreReadAndStopsAtAnyTime) {
    {
        DevServer server{DevServer::Options{}};
        server.start();
        // More at once than the library's own listen queue of five would hold, and more than
        // its own eight workers would serve while they keep the first connections alive.
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < 12; ++i) {
            auto& socket = sockets.emplace_back(std::make_unique<QTcpSocket>());
            socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(server.port()));
        }
        for (auto& socket : sockets) {
            ASSERT_TRUE(socket->waitForConnected(5000));
            socket->write("GET /__dev/no-such-endpoint HTTP/1.1\r\nHost: x\r\n\r\n");
            ASSERT_TRUE(socket->waitForBytesWritten(5000));
        }
        // The first answer waits for the data; once they are read, the others come within
        // milliseconds, where a connection left without a worker would take seconds.
        int waitMs = 30000;
        for (auto& socket : sockets) {
            while (!socket->canReadLine() && socket->waitForReadyRead(waitMs)) {
            }
            EXPECT_EQ(socket->readLine().trimmed().toStdString(), "HTTP/1.1 404 Not Found");
            waitMs = 2500;
        }
    }
    for (int i = 0; i < 3; ++i) {
        DevServer server{DevServer::Options{}};
        server.start();
        const int port = server.port();
        server.stop();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        EXPECT_FALSE(socket.waitForConnected(2000)) << "still listening after stop, round " << i;
    }
}

/// The status line of the answer to `request`, sent byte for byte as written.
std::string rawStatusLine(int port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    if (!socket.waitForConnected(5000)) {
        return "no connection";
    }
    socket.write(request);
    socket.waitForBytesWritten(5000);
    while (!socket.canReadLine() && socket.waitForReadyRead(5000)) {
    }
    return socket.readLine().trimmed().toStdString();
}

TEST_F(DevServerTest, APostWithoutALengthHasAnEmptyBody) {
    // What `curl -X POST` sends: neither Content-Length nor Transfer-Encoding.
    EXPECT_EQ(rawStatusLine(server.port(),
                            "POST /__dev/tokens/expire HTTP/1.1\r\n"
                            "Host: 127.0.0.1\r\nConnection: close\r\n\r\n"),
              "HTTP/1.1 200 OK");
    HttpRequest echo;
    echo.path = "/__dev/echo";
    echo.headers = {{"Accepts-Version", "2"}, {"Authorization", "Bearer dev-access-token-1"}};
    EXPECT_EQ(status(echo), 401) << "the tokens were expired";
    // A request that needs a body still says so.
    EXPECT_EQ(rawStatusLine(server.port(),
                            "POST /__dev/faults HTTP/1.1\r\n"
                            "Host: 127.0.0.1\r\nConnection: close\r\n\r\n"),
              "HTTP/1.1 400 Bad Request");
}

}  // namespace
}  // namespace tindaro::devserver
