// The whole booking road through the state holders, 1 000 times in one process, against the
// stand-in platform running as a process of its own (so that its memory is not counted): the
// home screen's loads, the route from address search, the pickup check, the booking priced
// and placed. Reports the heap in use and the resident size after the first 100 rounds and
// after the last, and each round's time against the median. The stand-in finishes every
// ride at once, so the same user can book again.

#include "bench_support.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/blocs/add_location/add_location_state.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/blocs/booking/booking_state.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/blocs/home/home_state.h"
#include "stand_in_process.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

using namespace tindaro;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 1000;
constexpr int kWarmRounds = 100;
/// A step that takes this long has failed; the soak stops with the reason.
constexpr auto kStepLimit = 30s;

/// Runs the event loop until `done` holds, waking on the holder's states and ended
/// operations; throws when the step limit passes first.
template <typename Done>
void waitUntil(CubitBase& holder, Done done, const char* what) {
    if (done()) {
        return;
    }
    QEventLoop loop;
    const auto check = [&] {
        if (done()) {
            loop.quit();
        }
    };
    const auto onState = QObject::connect(&holder, &CubitBase::published, &loop, check);
    const auto onEnd = QObject::connect(&holder, &CubitBase::operationEnded, &loop, check);
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    limit.start(kStepLimit);
    loop.exec();
    QObject::disconnect(onState);
    QObject::disconnect(onEnd);
    if (timedOut && !done()) {
        throw std::runtime_error(std::string("soak: no ") + what + " within 30 s");
    }
}

template <typename T, typename CubitT>
const T* stateAs(const CubitT& holder) {
    return std::get_if<T>(&holder.state());
}

bool idle(const CubitBase& holder) {
    return holder.runningOperations() == 0;
}

/// A place as the add-location screen makes it from the first suggestion for `text`.
RouteStop searchPlace(AddLocationCubit& holder, const std::string& text) {
    QueryAutoCompleteParam query;
    query.text = text;
    query.lat = 10.772;
    query.lng = 106.698;
    holder.queryAutoComplete(query);
    waitUntil(
        holder, [&] { return idle(holder); }, "autocomplete answer");
    const auto answer = stateAs<UIDataLoadedState<AutoComplete>>(holder);
    if (!answer || answer->data.features.empty()) {
        throw std::runtime_error("soak: no place found for " + text);
    }
    const auto& suggestion = answer->data.features.front();
    if (suggestion.geometry && suggestion.geometry->coordinates.size() >= 2) {
        return suggestion.mapToRouteStop();
    }
    holder.getPlaceDetail(suggestion);
    waitUntil(
        holder, [&] { return idle(holder); }, "place detail");
    const auto detail = stateAs<UIDataLoadedState<PlaceDetail>>(holder);
    if (!detail) {
        throw std::runtime_error("soak: no place detail for " + text);
    }
    return detail->data.mapToRouteStop();
}

/// One booking from the home screen to a placed order.
void bookOnce() {
    auto& registry = injector();
    {
        const auto home = registry.get<HomeCubit>();
        bool rideRunning = false;
        home->listen(home.get(), [&](const HomeCubit::State& published) {
            rideRunning = rideRunning || std::holds_alternative<HasOnGoingOrderState>(published);
        });
        home->getOnGoingOrders();
        home->getSavePlaces();
        home->getSearchHistory();
        home->getCurrentLocation();
        home->getPendingOrder();
        waitUntil(
            *home, [&] { return idle(*home); }, "home screen loads");
        if (rideRunning) {
            throw std::runtime_error("soak: a ride is still running");
        }
        home->close();
    }
    OrderInfo::Path route;
    {
        const auto addLocation = registry.get<AddLocationCubit>();
        const auto pickup = searchPlace(*addLocation, "Chợ Bến Thành");
        const auto dropOff = searchPlace(*addLocation, "Landmark 81");
        addLocation->checkLocationNotSupport(pickup);
        waitUntil(
            *addLocation, [&] { return idle(*addLocation); }, "pickup check");
        if (!stateAs<PickupLocationIsSupport>(*addLocation)) {
            throw std::runtime_error("soak: the pickup is not served");
        }
        addLocation->saveRouteStop(pickup);
        addLocation->saveRouteStop(dropOff);
        waitUntil(
            *addLocation, [&] { return idle(*addLocation); }, "stops stored");
        addLocation->close();
        route = {pickup, dropOff};
    }
    const auto booking = registry.get<BookingCubit>();
    booking->init(route);
    waitUntil(
        *booking,
        [&] { return idle(*booking) && booking->orderInfo() && booking->orderInfo()->isValid(); },
        "priced order");
    booking->onBookTap();
    waitUntil(
        *booking, [&] { return idle(*booking) && stateAs<CreateOrderSuccess>(*booking); },
        "created order");
    booking->close();
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void BM_BookingSoak(benchmark::State& state) {
    // Rides finish at once.
    const bench::StandInProcess standIn(
        QStringLiteral(TINDARO_DEVSERVER_PATH),
        {QStringLiteral("--order-stages"), QStringLiteral("0,0,0")});
    const devserver::DevServer::Options defaults;
    bench::startModuleAgainst(standIn.baseUrl(), defaults.placesApiKey, defaults.geoApiKey);
    std::vector<double> roundMs;
    std::size_t heapWarm = 0;
    std::size_t residentWarm = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const auto start = Clock::now();
            bookOnce();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            roundMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (round + 1 == kWarmRounds) {
                heapWarm = heapInUse();
                residentWarm = residentBytes();
            }
        }
    }
    const auto heapEnd = heapInUse();
    const auto residentEnd = residentBytes();
    injector().reset();

    auto sorted = roundMs;
    std::ranges::sort(sorted);
    const double median = sorted[sorted.size() / 2];
    const double slowest = sorted.back();
    const auto slowestRound = std::ranges::max_element(roundMs) - roundMs.begin();
    // The first round also opens the store and the connections every later round reuses.
    const double slowestWarm = *std::max_element(roundMs.begin() + 1, roundMs.end());
    constexpr double kMiB = 1024.0 * 1024.0;
    const double heapGrowth = (static_cast<double>(heapEnd) - static_cast<double>(heapWarm)) / kMiB;
    const double residentGrowth =
        (static_cast<double>(residentEnd) - static_cast<double>(residentWarm)) / kMiB;
    state.counters["rounds"] = static_cast<double>(roundMs.size());
    state.counters["median_round_ms"] = median;
    state.counters["slowest_round_ms"] = slowest;
    state.counters["slowest_to_median"] = slowest / median;
    state.counters["slowest_after_first_to_median"] = slowestWarm / median;
    state.counters["heap_after_100_MiB"] = static_cast<double>(heapWarm) / kMiB;
    state.counters["heap_growth_MiB"] = heapGrowth;
    state.counters["rss_after_100_MiB"] = static_cast<double>(residentWarm) / kMiB;
    state.counters["rss_growth_MiB"] = residentGrowth;
    std::cout << "soak: " << roundMs.size() << " rounds, median " << median << " ms, slowest "
              << slowest << " ms (round " << slowestRound + 1 << ", " << slowest / median
              << "x the median; after the first round the slowest is " << slowestWarm / median
              << "x); heap in use " << heapWarm / kMiB << " MiB after 100, growth " << heapGrowth
              << " MiB by the last; resident " << residentWarm / kMiB << " MiB after 100, growth "
              << residentGrowth << " MiB" << std::endl;
    if (heapGrowth > 1.0 || slowest > 2 * median) {
        state.SkipWithError(
            "soak goal missed: heap growth over 1 MiB or a round over 2x the median");
    }
}
BENCHMARK(BM_BookingSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // One malloc arena for every thread, so that the heap figures count them all.
    mallopt(M_ARENA_MAX, 1);
    // A store of its own, so the soak neither reads nor grows the user's.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
