// One place search as the module makes it, over real loopback HTTP to the stand-in platform:
// the request built and run through the client's interceptors, Qt's network stack both
// ways, the answer read into typed places. The stand-in sums the time it spends inside its
// handlers; subtracting that from the round trip leaves our share ("module_us"), which
// still holds the loopback transport and the server's HTTP parsing and writing, since
// those happen outside its handlers.

#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <chrono>
#include <exception>
#include <optional>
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
    return bench::runWithStandIn(argc, argv, standIn);
}
