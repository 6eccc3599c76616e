#include "dev_server.h"

#include "account_endpoints.h"
#include "geo_endpoints.h"
#include "order_endpoints.h"
#include "picture_endpoints.h"
#include "places_endpoints.h"
#include "platform.h"
#include "promo_endpoints.h"
#include "request_error.h"
#include "ride_endpoints.h"
#include "tile_endpoints.h"

#include <httplib.h>
#include <QFile>
#include <iostream>
#include <map>
#include <stdexcept>

namespace tindaro::devserver {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kRefreshPath = "/api/v3/public/user/token/refresh";

ReceivedRequest record(const httplib::Request& request) {
    ReceivedRequest received;
    received.method = request.method;
    received.path = request.path;
    const auto question = request.target.find('?');
    received.rawPath = request.target.substr(0, question);
    if (question != std::string::npos) {
        received.query = parseQuery(request.target.substr(question + 1));
    }
    for (const auto& [name, value] : request.headers) {
        received.headers.emplace_back(name, value);
    }
    received.body = request.body;
    return received;
}

/// Adds the time from construction to destruction to `total`, also when the handler throws.
class HandlingTimer {
public:
    explicit HandlingTimer(std::atomic<std::int64_t>& total)
        : total_(total), started_(std::chrono::steady_clock::now()) {}
    ~HandlingTimer() {
        total_ += std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now() - started_)
                      .count();
    }

    HandlingTimer(const HandlingTimer&) = delete;
    HandlingTimer& operator=(const HandlingTimer&) = delete;

private:
    std::atomic<std::int64_t>& total_;
    std::chrono::steady_clock::time_point started_;
};

nlohmann::json loadData(const std::string& name) {
    QFile file(QString::fromStdString(":/devserver/data/" + name + ".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("devserver data file missing: " + name);
    }
    return nlohmann::json::parse(file.readAll().toStdString());
}

}  // namespace

void replyJson(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), kJson);
}

void replyError(httplib::Response& response, int status, const std::string& description) {
    replyJson(response, status, {{"code", std::to_string(status)}, {"description", description}});
}

const nlohmann::json& DevServer::data(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, nlohmann::json> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.emplace(name, loadData(name)).first;
    }
    return it->second;
}

DevServer::DevServer(Options options)
    : options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()),
      tokens_(options_.tokenLifetime) {
    // Address reuse only: with port reuse a second server could share a port that is taken.
    server_->set_socket_options([this](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listenSocket_ = socket;
    });
    // Headers and body go out in separate writes; with Nagle's algorithm the body would wait
    // for the client's delayed acknowledgement, adding tens of milliseconds to every answer
    // that no real platform shows.
    server_->set_tcp_nodelay(true);
    // Every kept-alive connection holds a worker while it waits for its next request. With the
    // library's eight, a ninth connection would wait out another one's keep-alive (five
    // seconds) before its first answer; the module alone opens up to six connections for its
    // requests and six for its map tiles.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    tokens_.seed(data("users"));
}

DevServer::~DevServer() {
    stop();
}

void DevServer::start() {
    if (options_.host != "127.0.0.1" && options_.host != "localhost" && options_.host != "::1") {
        throw std::runtime_error("The stand-in platform binds to loopback only");
    }
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.host);
    } else if (server_->bind_to_port(options_.host, options_.port)) {
        port_ = options_.port;
    } else {
        port_ = -1;
    }
    if (port_ <= 0) {
        throw std::runtime_error("Cannot listen on " + options_.host + ":" +
                                 std::to_string(options_.port));
    }
    // The library listens with a queue of five: a client opening several connections at once
    // while the data are still being read (below) could overflow it, and a connection that
    // overflows is only tried again a second later.
    ::listen(listenSocket_, SOMAXCONN);
    stopping_ = false;
    listenerEnded_ = false;
    // The data are read and indexed on the server's thread: the port is bound already, so a
    // client that connects meanwhile waits in the listen queue, and whoever started the
    // server (a module drawing its first screen) goes on at once.
    thread_ = std::thread([this] {
        if (!platform_) {
            loadPlatform();
        }
        server_->listen_after_bind();
        listenerEnded_ = true;
    });
}

void DevServer::loadPlatform() {
    try {
        platform_ = std::make_unique<Platform>(options_.placesApiKey, options_.geoApiKey,
                                               options_.orderStages, baseUrl());
        routes();
    } catch (const std::exception& error) {
        // The data files are built in, so this is a broken build: every request says so.
        std::cerr << "devserver: cannot load its data: " << error.what() << std::endl;
        server_->set_pre_routing_handler([reason = std::string(error.what())](
                                             const httplib::Request&, httplib::Response& response) {
            replyError(response, 503, "The stand-in platform has no data: " + reason);
            return httplib::Server::HandlerResponse::Handled;
        });
    }
}

void DevServer::stop() {
    stopping_ = true;
    pauseWake_.notify_all();
    if (thread_.joinable()) {
        // A stop can only reach a listener that runs: wait for it (or for its end) first.
        while (!server_->is_running() && !listenerEnded_) {
            std::this_thread::yield();
        }
        server_->stop();
        thread_.join();
    }
}

std::string DevServer::baseUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_);
}

void DevServer::pause(std::chrono::milliseconds delay) {
    std::unique_lock lock(pauseMutex_);
    pauseWake_.wait_for(lock, delay, [this] { return stopping_.load(); });
}

void DevServer::routes() {
    server_->set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.body.empty()) {
            replyError(
                response, response.status,
                response.status == 404 ? "No such endpoint: " + request.path : "Request failed");
        }
    });
    // A request with neither Content-Length nor Transfer-Encoding has an empty body
    // (RFC 9112, 6.3), but the server library refuses a POST without a length with 400. It
    // is given its length before its body is read.
    server_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) {
            // The library owns the request as a non-const object; the handler's view is const.
            const_cast<httplib::Request&>(request).headers.emplace("Content-Length", "0");
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            std::string what = "Internal error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            replyError(response, 500, what);
        });
    if (options_.logRequests) {
        server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::cerr << "devserver: " << request.method << ' ' << request.path << " -> "
                      << response.status << std::endl;
        });
    }

    serve("POST", kRefreshPath, [this](const auto& req, auto& res) { handleRefresh(req, res); });
    const auto echo = authorized(
        [this](const auto& req, auto& res, const auto& user) { handleEcho(req, res, user); });
    serve("GET", "/__dev/echo", echo);
    serve("POST", "/__dev/echo", echo);

    groups_.push_back(std::make_unique<RideEndpoints>(*platform_));
    groups_.push_back(std::make_unique<OrderEndpoints>(*platform_));
    groups_.push_back(std::make_unique<PromoEndpoints>(*platform_));
    groups_.push_back(std::make_unique<AccountEndpoints>(*platform_));
    groups_.push_back(std::make_unique<GeoEndpoints>(*platform_));
    groups_.push_back(std::make_unique<PlacesEndpoints>(*platform_));
    groups_.push_back(std::make_unique<TileEndpoints>(*platform_));
    groups_.push_back(std::make_unique<PictureEndpoints>());
    for (const auto& group : groups_) {
        group->addTo(*this);
    }

    // Steering, for the stand-alone program; never subject to faults.
    server_->Post("/__dev/faults",
                  [this](const auto& req, auto& res) { handleFaultControl(req, res); });
    server_->Post("/__dev/tokens/expire", [this](const auto&, auto& res) {
        tokens_.expireAll();
        replyJson(res, 200, {{"expired", true}});
    });
}

void DevServer::serve(const std::string& method, const std::string& pattern, Handler handler) {
    auto wrapped = [this, handler = std::move(handler)](const httplib::Request& request,
                                                        httplib::Response& response) {
        const HandlingTimer timer(handlingNanos_);
        requests_.add(record(request));
        const auto fault = faults_.take(request.path);
        if (fault && applyFault(*fault, response)) {
            return;
        }
        try {
            handler(request, response);
        } catch (const RequestError& refused) {
            replyError(response, refused.status(), refused.description());
        }
        if (fault && fault->kind == Fault::Kind::LoseAnswer) {
            // The work is done; its answer never reaches the client.
            dropConnection(response);
        }
    };
    if (method == "GET") {
        server_->Get(pattern, std::move(wrapped));
    } else if (method == "POST") {
        server_->Post(pattern, std::move(wrapped));
    } else if (method == "PUT") {
        server_->Put(pattern, std::move(wrapped));
    } else if (method == "DELETE") {
        server_->Delete(pattern, std::move(wrapped));
    } else {
        throw std::logic_error("unsupported method " + method);
    }
}

void DevServer::serveAuthorized(const std::string& method, const std::string& pattern,
                                UserHandler handler) {
    serve(method, pattern, authorized(std::move(handler)));
}

void DevServer::dropConnection(httplib::Response& response) {
    // A body already written would be sent in place of the provider, and the answer would
    // arrive after all.
    response.body.clear();
    response.headers.erase("Content-Type");
    response.headers.erase("Content-Length");
    response.status = 200;
    response.set_content_provider(64, kJson,
                                  [](size_t, size_t, httplib::DataSink&) { return false; });
}

bool DevServer::applyFault(const Fault& fault, httplib::Response& response) {
    // Any fault may come late: a failure after a while, as a loaded server gives it.
    if (fault.kind != Fault::Kind::Slow && fault.delay.count() > 0) {
        pause(fault.delay);
    }
    switch (fault.kind) {
        case Fault::Kind::Slow:
            pause(fault.delay);
            return false;
        case Fault::Kind::LoseAnswer:
            return false;
        case Fault::Kind::Status:
            response.status = fault.status;
            if (fault.body) {
                response.set_content(*fault.body, kJson);
            } else {
                replyError(response, fault.status, "Injected failure");
            }
            return true;
        case Fault::Kind::MalformedBody:
            response.status = 200;
            response.set_content(fault.body.value_or("{\"data\": [1, 2"), kJson);
            return true;
        case Fault::Kind::NonObjectBody:
            response.status = 200;
            response.set_content(fault.body.value_or("null"), kJson);
            return true;
        case Fault::Kind::DropConnection:
            dropConnection(response);
            return true;
    }
    return false;
}

DevServer::Handler DevServer::authorized(UserHandler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& request,
                                                httplib::Response& response) {
        if (request.get_header_value("Accepts-Version") != "2") {
            replyError(response, 400, "Unsupported or missing Accepts-Version");
            return;
        }
        const auto authorization = request.get_header_value("Authorization");
        constexpr std::string_view kBearer = "Bearer ";
        if (!authorization.starts_with(kBearer)) {
            replyError(response, 401, "Missing bearer token");
            return;
        }
        const auto user = tokens_.userOf(authorization.substr(kBearer.size()));
        if (!user) {
            replyError(response, 401, "Token expired");
            return;
        }
        handler(request, response, *user);
    };
}

void DevServer::handleRefresh(const httplib::Request& request, httplib::Response& response) {
    if (request.get_header_value("Accepts-Version") != "2") {
        replyError(response, 400, "Unsupported or missing Accepts-Version");
        return;
    }
    if (!request.get_header_value("Authorization").starts_with("Bearer ")) {
        replyError(response, 400, "Missing bearer token");
        return;
    }
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        replyError(response, 400, "Body must be a JSON object");
        return;
    }
    for (const char* key : {"refresh_token", "mobile", "type"}) {
        if (!body.contains(key) || !body.at(key).is_string()) {
            replyError(response, 400, std::string("\"") + key + "\" must be a text");
            return;
        }
    }
    const auto type = body.at("type").get<std::string>();
    if (type != "android" && type != "ios") {
        replyError(response, 400, "\"type\" must be android or ios");
        return;
    }
    const auto pair = tokens_.refresh(body.at("refresh_token").get<std::string>(),
                                      body.at("mobile").get<std::string>());
    if (!pair) {
        replyError(response, 401, "Invalid refresh token");
        return;
    }
    replyJson(response, 200, {{"token", pair->token}, {"refresh_token", pair->refreshToken}});
}

void DevServer::handleEcho(const httplib::Request& request, httplib::Response& response,
                           const std::string& userId) {
    const auto received = record(request);
    // Reflects the query, but never a credential: a log of this answer must stay clean.
    nlohmann::json query = nlohmann::json::array();
    for (const auto& [key, value] : received.query) {
        const bool secret = key == "api_key" || key == "token";
        query.push_back({key, secret ? std::string("***") : value});
    }
    nlohmann::json echoed = {{"user_id", userId},
                             {"method", received.method},
                             {"path", received.path},
                             {"query", query}};
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    echoed["body"] = body.is_discarded() ? nlohmann::json(request.body) : body;
    replyJson(response, 200, echoed);
}

void DevServer::handleFaultControl(const httplib::Request& request, httplib::Response& response) {
    try {
        faults_.add(Fault::fromJson(nlohmann::json::parse(request.body)));
        replyJson(response, 200, {{"pending", faults_.pending()}});
    } catch (const std::exception& error) {
        replyError(response, 400, error.what());
    }
}

}  // namespace tindaro::devserver
