#pragma once

#include "order_book.h"

#include "endpoint_group.h"
#include "fault_plan.h"
#include "request_log.h"
#include "token_store.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tindaro::devserver {

class Platform;

/// The stand-in platform: the company's REST API, token refresh, arrival-time, geo and
/// places services and map tiles over real HTTP on loopback, answering from data files. It
/// checks what it receives as strictly as the real platform (headers, parameters, body kinds)
/// and can be told to misbehave (`faults()`, `tokens().expireAll()`).
class DevServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        /// 0 picks a free port.
        int port = 0;
        std::chrono::seconds tokenLifetime = std::chrono::hours(1);
        /// Writes one line per request to standard error.
        bool logRequests = false;
        /// The places service's key, expected as "api_key".
        std::string placesApiKey = "TindaroDevPlacesKey0000000000001";
        /// The geo service's key, expected in "Api-Key" after "mobile_ ".
        std::string geoApiKey = "TindaroDevGeoKey0000000000000001";
        /// How fast a booked ride goes through its statuses.
        OrderBook::Stages orderStages{};
    };

    /// Connections served at once (each kept-alive one holds a worker).
    static constexpr std::size_t kWorkers = 16;

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    using UserHandler =
        std::function<void(const httplib::Request&, httplib::Response&, const std::string& userId)>;

    explicit DevServer(Options options);
    ~DevServer();

    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Binds and starts serving on a thread of its own, which first reads the data (the first
    /// requests wait for it); throws when the port is taken.
    void start();
    void stop();

    int port() const { return port_; }
    /// "http://127.0.0.1:<port>".
    std::string baseUrl() const;

    FaultPlan& faults() { return faults_; }
    TokenStore& tokens() { return tokens_; }
    RequestLog& requests() { return requests_; }
    /// Time spent answering requests on registered endpoints (recording, faults and the
    /// handler), summed over all the server's threads since construction. A client timing
    /// its round trips subtracts it to see its own share.
    std::chrono::nanoseconds handlingTime() const {
        return std::chrono::nanoseconds(handlingNanos_.load());
    }

    /// The data the server answers from, loaded once from its built-in data files.
    static const nlohmann::json& data(const std::string& name);

    /// Registers an endpoint: every request to it is recorded, then a planned fault may
    /// answer in its place. A `RequestError` thrown by the handler is answered with its
    /// status and description.
    void serve(const std::string& method, const std::string& pattern, Handler handler);
    /// Registers an endpoint for signed-in users (see `authorized`).
    void serveAuthorized(const std::string& method, const std::string& pattern,
                         UserHandler handler);

private:
    void routes();
    /// Reads the data files and registers the endpoints, on the server's thread.
    void loadPlatform();
    /// Wraps a handler that needs a signed-in user: checks "Accepts-Version" and the token.
    Handler authorized(UserHandler handler);
    /// Applies a planned fault; true when the answer has been given.
    /// Answers in place of the handler for the faults that do; false when the handler runs.
    bool applyFault(const Fault& fault, httplib::Response& response);
    /// Sends the status line and headers, then closes the connection.
    static void dropConnection(httplib::Response& response);
    /// Waits, unless the server stops first.
    void pause(std::chrono::milliseconds delay);

    void handleRefresh(const httplib::Request& request, httplib::Response& response);
    void handleEcho(const httplib::Request& request, httplib::Response& response,
                    const std::string& userId);
    void handleFaultControl(const httplib::Request& request, httplib::Response& response);

    Options options_;
    std::unique_ptr<Platform> platform_;
    std::vector<std::unique_ptr<EndpointGroup>> groups_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    /// The socket the server listens on, once bound.
    int listenSocket_ = -1;
    FaultPlan faults_;
    TokenStore tokens_;
    RequestLog requests_;
    std::atomic<std::int64_t> handlingNanos_{0};

    std::mutex pauseMutex_;
    std::condition_variable pauseWake_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> listenerEnded_{false};
};

/// Writes a JSON answer.
void replyJson(httplib::Response& response, int status, const nlohmann::json& body);
/// Writes a 4xx/5xx answer with a "description".
void replyError(httplib::Response& response, int status, const std::string& description);

}  // namespace tindaro::devserver
