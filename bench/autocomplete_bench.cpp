// One place search as the module makes it, over real loopback HTTP to the stand-in platform:
// the request built and run through the client's interceptors, Qt's network stack both
// ways, the answer read into typed places. The stand-in sums the time it spends inside its
// handlers; subtracting that from the round trip leaves our share ("module_us"), which
// still holds the loopback transport and the server's HTTP parsing and writing, since
// those happen outside its handlers.
//
// The yardstick beside it sends the very request the module sent (URL and headers, read back
// from the stand-in) through a bare QNetworkAccessManager and reads the body, nothing more:
// Qt's HTTP stack, its thread hops and the transport. The difference between the two is the
// module's own code. The third reads the same answer over a plain socket on the calling
// thread (one connection, blocking reads): the floor the transport and the server leave.

#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace tindaro;
using bench::await;
using bench::StandInPlatform;
using Clock = std::chrono::steady_clock;

StandInPlatform* standIn = nullptr;

/// Central Ho Chi Minh City as the focus, as a rider there typing would send it.
QCoro::Task<AutoComplete> searchBenThanh(ApiServices& api, const std::string& key) {
    return api.queryAutoComplete("cho ben thanh", key, std::nullopt, 106.698, 10.772);
}

double microseconds(std::chrono::nanoseconds duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

/// Times one `roundTrip()` per iteration and reports its mean beside the stand-in's handler
/// time and the difference, the latter as `clientCounter`. A failed round trip ends the run.
template <typename RoundTrip>
void timeRoundTrips(benchmark::State& state, const char* clientCounter, RoundTrip roundTrip) {
    std::chrono::nanoseconds total{0};
    const auto serverBefore = standIn->server().handlingTime();
    for (auto _ : state) {
        const auto started = Clock::now();
        try {
            auto answer = roundTrip();
            total += Clock::now() - started;
            benchmark::DoNotOptimize(answer);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    const auto server = standIn->server().handlingTime() - serverBefore;

    constexpr auto kPerIteration = benchmark::Counter::kAvgIterations;
    state.counters["round_trip_us"] = benchmark::Counter(microseconds(total), kPerIteration);
    state.counters["server_us"] = benchmark::Counter(microseconds(server), kPerIteration);
    state.counters[clientCounter] = benchmark::Counter(microseconds(total - server), kPerIteration);
}

void BM_AutocompleteRoundTrip(benchmark::State& state) {
    auto& api = standIn->api();
    const auto key = standIn->settings().placesApiKey();
    // Outside the timing: the first connection and first-use costs on both sides, and a
    // check that the answer is the one a real search gives, not an error page.
    try {
        const auto first = await(searchBenThanh(api, key));
        if (first.features.empty() ||
            !first.features.front().properties.name.starts_with("Chợ Bến Thành")) {
            state.SkipWithError("the stand-in did not answer with Chợ Bến Thành first");
            return;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }

    timeRoundTrips(state, "module_us", [&] { return await(searchBenThanh(api, key)); });
}

/// The last request the stand-in received, as a request Qt would send the same way: the
/// headers Qt writes itself (connection, host, encodings, agent) are left to it.
QNetworkRequest lastRequestAgain(const std::string& baseUrl) {
    const auto received = standIn->server().requests().all().back();
    QUrl url(QString::fromStdString(baseUrl + received.rawPath));
    QUrlQuery query;
    for (const auto& [name, value] : received.query) {
        query.addQueryItem(QString::fromStdString(name), QString::fromStdString(value));
    }
    url.setQuery(query);
    QNetworkRequest request(url);
    constexpr std::array kQtOwn{"host",       "connection",    "accept-encoding", "accept-language",
                                "user-agent", "content-length"};
    for (const auto& [name, value] : received.headers) {
        const auto lower = QByteArray::fromStdString(name).toLower();
        if (std::find(kQtOwn.begin(), kQtOwn.end(), lower) == kQtOwn.end()) {
            request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        }
    }
    return request;
}

QCoro::Task<QByteArray> bareGet(QNetworkAccessManager& network, QNetworkRequest request) {
    // Deleted from the event loop: the coroutine resumes inside the reply's own signal.
    const auto deleteLater = [](QNetworkReply* reply) { reply->deleteLater(); };
    std::unique_ptr<QNetworkReply, decltype(deleteLater)> reply(network.get(request), deleteLater);
    co_await reply.get();
    if (reply->error() != QNetworkReply::NoError) {
        throw std::runtime_error(reply->errorString().toStdString());
    }
    co_return reply->readAll();
}

void BM_BareQtRoundTrip(benchmark::State& state) {
    QNetworkAccessManager network;
    QNetworkRequest request;
    try {
        // The module's request, then the same once through the bare manager (its connection
        // made outside the timing), answered as the module's was.
        auto& api = standIn->api();
        await(searchBenThanh(api, standIn->settings().placesApiKey()));
        request = lastRequestAgain(standIn->server().baseUrl());
        const auto body = await(bareGet(network, request));
        if (!body.contains("Chợ Bến Thành")) {
            state.SkipWithError("the stand-in did not answer the bare request as the module's");
            return;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }

    timeRoundTrips(state, "client_us", [&] { return await(bareGet(network, request)); });
}

/// `request` as it goes on the wire over a kept-alive connection.
QByteArray wireBytes(const QNetworkRequest& request) {
    const QUrl url = request.url();
    QByteArray bytes = "GET " + url.path(QUrl::FullyEncoded).toLatin1() + "?" +
                       url.query(QUrl::FullyEncoded).toLatin1() +
                       " HTTP/1.1\r\nHost: " + url.authority().toLatin1() + "\r\n";
    for (const auto& name : request.rawHeaderList()) {
        bytes += name + ": " + request.rawHeader(name) + "\r\n";
    }
    return bytes + "\r\n";
}

/// Reads one answer: status line, headers, then the body by its declared length. `closing`
/// tells whether the server closes the connection after it.
QByteArray readAnswer(QTcpSocket& socket, bool& closing) {
    qint64 length = -1;
    const auto line = [&socket] {
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(5000)) {
                throw std::runtime_error("no answer on the socket");
            }
        }
        return socket.readLine();
    };
    if (!line().startsWith("HTTP/1.1 200")) {
        throw std::runtime_error("the answer is not a success");
    }
    for (auto header = line(); header != "\r\n"; header = line()) {
        const auto lower = header.toLower();
        if (lower.startsWith("content-length:")) {
            length = header.mid(15).trimmed().toLongLong();
        } else if (lower.startsWith("connection:") && lower.contains("close")) {
            closing = true;
        }
    }
    if (length < 0) {
        throw std::runtime_error("the answer has no length");
    }
    while (socket.bytesAvailable() < length) {
        if (!socket.waitForReadyRead(5000)) {
            throw std::runtime_error("the answer's body was cut short");
        }
    }
    return socket.read(length);
}

void BM_PlainSocketRoundTrip(benchmark::State& state) {
    QTcpSocket socket;
    QByteArray bytes;
    bool closing = false;
    try {
        auto& api = standIn->api();
        await(searchBenThanh(api, standIn->settings().placesApiKey()));
        const auto request = lastRequestAgain(standIn->server().baseUrl());
        bytes = wireBytes(request);
        socket.connectToHost(request.url().host(), static_cast<quint16>(request.url().port()));
        if (!socket.waitForConnected(5000)) {
            throw std::runtime_error("cannot connect to the stand-in");
        }
        socket.write(bytes);
        if (!readAnswer(socket, closing).contains("Chợ Bến Thành")) {
            state.SkipWithError("the stand-in did not answer the plain request as the module's");
            return;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }

    timeRoundTrips(state, "client_us", [&] {
        // The stand-in closes a connection after a few requests, as its library does.
        if (closing) {
            closing = false;
            socket.abort();
            socket.connectToHost(QStringLiteral("127.0.0.1"),
                                 static_cast<quint16>(standIn->server().port()));
            if (!socket.waitForConnected(5000)) {
                throw std::runtime_error("cannot connect to the stand-in");
            }
        }
        socket.write(bytes);
        return readAnswer(socket, closing);
    });
}

}  // namespace

// Real time: most of a round trip is spent waiting on the socket, which CPU time leaves
// out. The CPU column is the main thread's: the module's own work without Qt's HTTP thread.
BENCHMARK(BM_AutocompleteRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
// The same with the CPU column over the whole process (both sides, every thread): on a busy
// machine, waits for a free core swell the real time but not this.
BENCHMARK(BM_AutocompleteRoundTrip)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_BareQtRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareQtRoundTrip)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSocketRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSocketRoundTrip)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Tasks resume from the Qt event loop, which needs an application object.
    QCoreApplication app(argc, argv);
    return bench::runWithStandIn(argc, argv, standIn);
}
