// The device store. A box of 100 000 recent stops is what years of use left before the
// recent-stop store kept only its newest stops: opening it, and its first use, which cuts it
// down once. Then the kept box as it stays from then on: opening it next to an empty store,
// saving a stop (new coordinates: an append and the drop of the oldest; known coordinates: a
// replacement found through the coordinate index), reading the stops; saving and reading a
// pending order. Beside them, in the same run and on the same kind of file (WAL, full sync),
// SQLite alone writing the same record bytes: the difference is what the store adds on top
// of SQLite.

#include "data/datasources/local/app_database.h"
#include "data/datasources/local/box_store/box_codec.h"
#include "data/datasources/local/box_store/record_checksum.h"
#include "data/datasources/local/daos/auto_complete_dao.h"
#include "data/datasources/local/daos/order_dao.h"

#include "history_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

namespace {

using namespace tindaro;
using namespace tindaro::bench;

constexpr int kStops = 100'000;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

/// A store file holding stops 0 to 99 999 under keys 1 to 100 000, made once; each
/// benchmark works on a fresh copy of it.
QString storeWith100kStops() {
    static const QString original = [] {
        const auto path = folder().filePath(QStringLiteral("original.sqlite"));
        writeStopHistory(path, kStops);
        return path;
    }();
    static int copies = 0;
    const auto copy = folder().filePath(QStringLiteral("copy-%1.sqlite").arg(++copies));
    QFile::copy(original, copy);
    return copy;
}

std::shared_ptr<BoxStore> openStore(const QString& path) {
    auto store = BoxStore::open(path);
    run(AppDatabase::setUp(store));
    return store;
}

void openEachTime(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        auto store = openStore(path);
        benchmark::DoNotOptimize(store->box<RouteStop>("route_stop")->length());
        state.PauseTiming();
        store->close();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_OpenBoxOf100kStops(benchmark::State& state) {
    openEachTime(state, storeWith100kStops());
}

/// A store file whose stop box the recent-stop store has cut down to what it keeps.
QString storeWithKeptStops() {
    static const QString original = [] {
        const auto path = folder().filePath(QStringLiteral("kept.sqlite"));
        QFile::copy(storeWith100kStops(), path);
        auto store = openStore(path);
        run(AutoCompleteDao(store).getRouteStops());
        store->close();
        return path;
    }();
    static int copies = 0;
    const auto copy = folder().filePath(QStringLiteral("kept-%1.sqlite").arg(++copies));
    QFile::copy(original, copy);
    return copy;
}

void BM_OpenStoreOfKeptStops(benchmark::State& state) {
    openEachTime(state, storeWithKeptStops());
}

void BM_OpenEmptyStore(benchmark::State& state) {
    openEachTime(state, folder().filePath(QStringLiteral("empty.sqlite")));
}

/// The first save after opening also builds the coordinate index; on the 100 000 stops left
/// from before the bound it first cuts the box down, once.
void BM_OpenThenFirstSetRouteStop_100k(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto path = storeWith100kStops();
        state.ResumeTiming();
        auto store = openStore(path);
        run(AutoCompleteDao(store).setRouteStop(stop((i++ * 7919) % kStops)));
        state.PauseTiming();
        store->close();
        store.reset();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

void BM_SetRouteStop_NewCoordinates_Kept(benchmark::State& state) {
    auto store = openStore(storeWithKeptStops());
    AutoCompleteDao dao(store);
    run(dao.setRouteStop(stop(0)));  // builds the index outside the timing
    int i = kStops;
    for (auto _ : state) {
        run(dao.setRouteStop(stop(i++)));
    }
    state.counters["stops"] = static_cast<double>(store->box<RouteStop>("route_stop")->length());
}

void BM_SetRouteStop_ExistingCoordinates_Kept(benchmark::State& state) {
    auto store = openStore(storeWithKeptStops());
    AutoCompleteDao dao(store);
    std::vector<RouteStop> kept = run(dao.getRouteStops());
    int i = 0;
    for (auto _ : state) {
        // A new stop object at the coordinates of a kept one: found through the index.
        const auto& known = kept[static_cast<std::size_t>(i++) % kept.size()];
        run(dao.setRouteStop(RouteStop(known.address, known.lat, known.lng, known.shortAddress)));
    }
    state.counters["stops"] = static_cast<double>(store->box<RouteStop>("route_stop")->length());
}

/// SQLite alone: the same record bytes, one transaction per write, same journal and sync.
void bareSqlite(benchmark::State& state, bool update) {
    const auto path = storeWith100kStops();
    sqlite3* db = nullptr;
    check(db, sqlite3_open(QFile::encodeName(path).constData(), &db));
    check(db, sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr,
                           nullptr));
    sqlite3_stmt* statement = nullptr;
    check(db, sqlite3_prepare_v2(db,
                                 update ? "UPDATE box_route_stop SET format = 1, checksum = ?1, "
                                          "value = ?2 WHERE record_key = ?3"
                                        : "INSERT INTO box_route_stop (format, checksum, value) "
                                          "VALUES (1, ?1, ?2)",
                                 -1, &statement, nullptr));
    const auto bytes = recordBytes(12345);
    const auto checksum = recordChecksum(bytes);
    int i = 0;
    for (auto _ : state) {
        check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        sqlite3_bind_int64(statement, 1, checksum);
        sqlite3_bind_blob(statement, 2, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_STATIC);
        if (update) {
            sqlite3_bind_int64(statement, 3, 1 + (i++ * 7919) % kStops);
        }
        check(db, sqlite3_step(statement));
        sqlite3_reset(statement);
        check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void BM_BareSqliteInsert_100k(benchmark::State& state) {
    bareSqlite(state, false);
}

void BM_BareSqliteUpdate_100k(benchmark::State& state) {
    bareSqlite(state, true);
}

void BM_SavePendingOrder(benchmark::State& state) {
    auto store = openStore(folder().filePath(QStringLiteral("orders-save.sqlite")));
    OrderDao dao(store);
    for (auto _ : state) {
        run(dao.savePendingOrder(draft()));
    }
}

/// What booking does after each fee: delete every draft, then save the new one.
void BM_DeleteAllThenSavePendingOrder(benchmark::State& state) {
    auto store = openStore(folder().filePath(QStringLiteral("orders-replace.sqlite")));
    OrderDao dao(store);
    for (auto _ : state) {
        run(dao.deleteAllPendingOrder());
        run(dao.savePendingOrder(draft()));
    }
}

void BM_GetPendingOrderList(benchmark::State& state) {
    auto store = openStore(folder().filePath(QStringLiteral("orders-read.sqlite")));
    OrderDao dao(store);
    run(dao.savePendingOrder(draft()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(run(dao.getPendingOrderList()));
    }
}

void BM_GetRouteStops_Kept(benchmark::State& state) {
    auto store = openStore(storeWithKeptStops());
    AutoCompleteDao dao(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(run(dao.getRouteStops()));
    }
}

}  // namespace

BENCHMARK(BM_OpenBoxOf100kStops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThenFirstSetRouteStop_100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStoreOfKeptStops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEmptyStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetRouteStop_NewCoordinates_Kept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSqliteInsert_100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetRouteStop_ExistingCoordinates_Kept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSqliteUpdate_100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavePendingOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteAllThenSavePendingOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetPendingOrderList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetRouteStops_Kept)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
