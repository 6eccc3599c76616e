// One place search as the module makes it, over real loopback HTTP to the stand-in platform:
// the request built and run through the client's interceptors, Qt's network stack both
// ways, the answer read into typed places. The stand-in sums the time it spends inside its
// handlers; subtracting that from the round trip leaves our share ("module_us"), which
// still holds the loopback transport and the server's HTTP parsing and writing, since
// those happen outside its handlers.

#include "config/app_config.h"
#include "config/env/deployment_settings.h"
#include "data/datasources/remote/api_service.h"
#include "dev_server.h"
#include "injector/injector.h"
#include "injector/service_registry.h"
#include "stand_in_host.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <chrono>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace tindaro;
using Clock = std::chrono::steady_clock;

template <typename T>
struct Completion {
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<> complete(QCoro::Task<T> task, Completion<T>* completion) {
    try {
        completion->result = co_await std::move(task);
    } catch (...) {
        completion->error = std::current_exception();
    }
    completion->loop.quit();
}

/// Runs the event loop until `task` completes. No time limit of its own: the HTTP client's
/// time-outs end a request that never gets an answer, and a timer per call would be timed.
template <typename T>
T await(QCoro::Task<T>&& task) {
    Completion<T> completion;
    complete(std::move(task), &completion);
    if (!completion.result && !completion.error) {
        completion.loop.exec();
    }
    if (completion.error) {
        std::rethrow_exception(completion.error);
    }
    return std::move(*completion.result);
}

/// The stand-in platform on a free loopback port, deployment settings pointing at it and
/// the module's registry filled for a signed-in user, as at the module's start.
class StandInPlatform {
public:
    StandInPlatform() : server_(options_) {
        server_.start();
        DeploymentSettings::use(DeploymentSettings::parse(settings().dump()));
        QCoro::waitFor(
            initializeDependencies(AppConfig::create({{"env", "stg"},
                                                      {"token", "dev-access-token-1"},
                                                      {"refresh_token", "dev-refresh-token-1"},
                                                      {"user_id", "0901234567"},
                                                      {"language", "vi"}}),
                                   makePlatformChannel(host::StandInHost::makeBinding(
                                       std::make_shared<host::StandInHost>(host::Scenario()))),
                                   injector()));
    }
    ~StandInPlatform() {
        injector().reset();
        server_.stop();
    }

    StandInPlatform(const StandInPlatform&) = delete;
    StandInPlatform& operator=(const StandInPlatform&) = delete;

    devserver::DevServer& server() { return server_; }
    ApiServices& api() { return *injector().get<ApiServices>(); }

private:
    nlohmann::json settings() const {
        const auto base = server_.baseUrl();
        const nlohmann::json environment{{"apiBaseUrl", base},
                                         {"geoBaseUrl", base + "/stg"},
                                         {"googlePlacesBaseUrl", base + "/places"},
                                         {"placesBaseUrl", base + "/places"},
                                         {"etaUrl", base + "/staging/api/v1/ride_hailing_eta"}};
        return {
            {"environments", {{"prod", environment}, {"uat", environment}, {"stg", environment}}},
            {"placesApiKey", options_.placesApiKey},
            {"geoApiKey", options_.geoApiKey}};
    }

    const devserver::DevServer::Options options_;
    devserver::DevServer server_;
};

StandInPlatform* standIn = nullptr;

/// Central Ho Chi Minh City as the focus, as a rider there typing would send it.
QCoro::Task<AutoComplete> searchBenThanh(ApiServices& api, const std::string& key) {
    return api.queryAutoComplete("cho ben thanh", key, std::nullopt, 106.698, 10.772);
}

double microseconds(std::chrono::nanoseconds duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

void BM_AutocompleteRoundTrip(benchmark::State& state) {
    auto& api = standIn->api();
    const auto key = DeploymentSettings::current().placesApiKey();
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

    std::chrono::nanoseconds roundTrip{0};
    const auto serverBefore = standIn->server().handlingTime();
    for (auto _ : state) {
        const auto started = Clock::now();
        try {
            auto places = await(searchBenThanh(api, key));
            roundTrip += Clock::now() - started;
            benchmark::DoNotOptimize(places.features.data());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    const auto server = standIn->server().handlingTime() - serverBefore;

    constexpr auto kPerIteration = benchmark::Counter::kAvgIterations;
    state.counters["round_trip_us"] = benchmark::Counter(microseconds(roundTrip), kPerIteration);
    state.counters["server_us"] = benchmark::Counter(microseconds(server), kPerIteration);
    state.counters["module_us"] =
        benchmark::Counter(microseconds(roundTrip - server), kPerIteration);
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

int main(int argc, char** argv) {
    // Tasks resume from the Qt event loop, which needs an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    {
        StandInPlatform platform;
        standIn = &platform;
        benchmark::RunSpecifiedBenchmarks();
        standIn = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
