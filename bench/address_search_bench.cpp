// A typed character on the route composition screen, from the field's report to the
// suggestion list's model updated with a 20-place answer, against the stand-in platform over
// loopback. The figure that matters is the main thread's CPU time per character: the
// module's own work (the query built and sent, the answer read, the state published, the
// rows rebuilt and applied to the model). The round trip's wall time is reported beside it
// and holds the waits on the socket and the server.

#include "bench_support.h"
#include "core/async/start_detached.h"
#include "presentation/app/app_routes.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/view/screen_add_location/add_location_screen.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <QGuiApplication>
#include <chrono>
#include <ctime>
#include <string>

namespace {

using namespace tindaro;
using bench::StandInPlatform;
using Clock = std::chrono::steady_clock;

StandInPlatform* standIn = nullptr;

std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// The stand-in's own answer to `text`, as raw JSON.
nlohmann::json search(const std::string& text) {
    httplib::Client client("127.0.0.1", standIn->server().port());
    const httplib::Params query{{"text", text},
                                {"api_key", standIn->settings().placesApiKey()},
                                {"focus.point.lat", "10.772"},
                                {"focus.point.lon", "106.698"}};
    // As the module asks: the token the registry was filled with, the API version.
    const httplib::Headers headers{{"Authorization", "Bearer dev-access-token-1"},
                                   {"Accepts-Version", "2"}};
    const auto answer = client.Get("/places/v2/autocomplete", query, headers, httplib::Progress{});
    if (!answer || answer->status != 200) {
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(answer->body, nullptr, false);
}

/// An answer of 20 places of the stand-in's gazetteer, from two of its searches.
std::string twentyPlaces(const std::string& first, const std::string& second) {
    auto answer = search(first);
    const auto more = search(second);
    if (!answer.contains("features") || !more.contains("features")) {
        return {};
    }
    for (const auto& feature : more["features"]) {
        answer["features"].push_back(feature);
    }
    if (answer["features"].size() < 20) {
        return {};
    }
    answer["features"].erase(answer["features"].begin() + 20, answer["features"].end());
    return answer.dump();
}

void waitUntilIdle(const AddLocationCubit& cubit) {
    while (cubit.runningOperations() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void BM_TypedCharacterToSuggestions(benchmark::State& state) {
    // Two different answers in turn, so that every character changes the list.
    const std::string answers[] = {twentyPlaces("chợ", "bệnh viện"),
                                   twentyPlaces("bảo tàng", "công viên")};
    if (answers[0].empty() || answers[1].empty()) {
        state.SkipWithError("the stand-in has fewer than 20 places for the searches");
        return;
    }
    Navigator navigator(&AppRoutes::onGenerateRoutes);
    startDetached(navigator.pushNamed(
        RouteNames::kAddLocation,
        AddLocationArguments{
            .routeStops = std::vector<std::optional<RouteStop>>{std::nullopt, std::nullopt},
            .selectedIndex = 1}));
    auto* screen = qobject_cast<AddLocationScreen*>(navigator.top()->controller());
    auto cubit = navigator.top()->scope().get<AddLocationCubit>();
    waitUntilIdle(*cubit);

    const QString typed[] = {QStringLiteral("Chợ Bến Thành"), QStringLiteral("Chợ Bến Thàn")};
    std::chrono::nanoseconds cpu{0};
    std::chrono::nanoseconds wall{0};
    std::size_t turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        standIn->server().faults().add({.kind = devserver::Fault::Kind::Status,
                                        .status = 200,
                                        .body = answers[turn % 2],
                                        .pathPrefix = "/places/v2/autocomplete"});
        state.ResumeTiming();
        const auto cpuBefore = threadCpuTime();
        const auto wallBefore = Clock::now();
        screen->onRowChanged(1, typed[turn % 2]);
        waitUntilIdle(*cubit);
        cpu += threadCpuTime() - cpuBefore;
        wall += Clock::now() - wallBefore;
        ++turn;
        if (screen->search().suggestions().size() != 20) {
            state.SkipWithError("the list did not take the 20 places");
            break;
        }
    }
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["module_cpu_us"] =
        benchmark::Counter(std::chrono::duration<double, std::micro>(cpu).count(), perIteration);
    state.counters["round_trip_us"] =
        benchmark::Counter(std::chrono::duration<double, std::micro>(wall).count(), perIteration);
    state.counters["rows"] = static_cast<double>(screen->suggestionModel()->rowCount());
    cubit.reset();
    navigator.pop();
}

}  // namespace

BENCHMARK(BM_TypedCharacterToSuggestions)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Tasks resume from the Qt event loop; the screens' texts need a GUI application.
    QGuiApplication app(argc, argv);
    return bench::runWithStandIn(argc, argv, standIn);
}
