/*
 * Builds a store file holding as many stop records as asked for, written straight into SQLite
 * rather than through the store. writeStopHistory first opens the file through BoxStore and
 * AppDatabase::setUp so its tables exist, then inserts each stop's encoded bytes with their
 * checksum in one transaction. The bytes come from the adapters of one in-memory store that is set
 * up once per process.
 */
#pragma once

// A device store as years of use left it before the recent-stop store kept only its newest
// stops: stop records written straight into the file, as many as asked for.

#include "data/datasources/local/app_database.h"
#include "data/datasources/local/box_store/box_codec.h"
#include "data/datasources/local/box_store/box_store.h"
#include "data/datasources/local/box_store/record_checksum.h"
#include "domain/entities/pending_order/pending_order.h"
#include "domain/entities/route_stop/route_stop.h"

#include <sqlite3.h>
#include <QCoro/QCoroTask>
#include <QFile>
#include <stdexcept>
#include <string>

namespace tindaro::bench {

// Waits in place for a coroutine task through QCoro::waitFor and gives back its value; the
// overload below takes tasks with no value.
template <typename T>
T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

inline void run(QCoro::Task<>&& task) {
    QCoro::waitFor(std::move(task));
}

/// Stop `i`: its own coordinates, every fourth one with two entrances.
inline RouteStop stop(int i) {
    // Latitude steps through each thousand and longitude once per thousand: stop 2345 lies at
    // 10.7345, 106.6002.
    RouteStop s(std::to_string(i) + " Nguyễn Thị Minh Khai, Phường Bến Thành, Quận 1, Hồ Chí Minh",
                10.70 + (i % 1000) * 1e-4, 106.60 + (i / 1000) * 1e-4,
                std::to_string(i) + " Nguyễn Thị Minh Khai");
    // Only stops 0, 4, 8 and so on carry entrances, so records come in two sizes.
    if (i % 4 == 0) {
        Entrance a("Cổng chính số " + std::to_string(i), "Cổng chính", {10.7, 106.6});
        Entrance b("Cổng phụ số " + std::to_string(i), "Cổng phụ", {10.8, 106.7});
        a.selected = true;
        s.entrances = EntranceList{a, b};
    }
    return s;
}

inline PendingOrder draft() {
    return PendingOrder{
        .serviceId = "bike-standard",
        .serviceName = "Xe máy",
        .paymentMethodCode = "CASH",
        .totalPrice = 32000.0,
        .currency = "VND",
        .promoCode = "SALE50",
        .path = {stop(4), stop(7)},
        .createdAt = 1'717'171'717'171,
    };
}

inline const AdapterRegistry& adapters() {
    // Made on the first call and kept for the process, so every record is encoded with the same
    // adapters.
    static const auto store = [] {
        auto s = BoxStore::openInMemory();
        run(AppDatabase::setUp(s));
        return s;
    }();
    return store->adapters();
}

inline std::string recordBytes(int i) {
    return BoxCodec::encode(adapters().write(stop(i)));
}

inline void check(sqlite3* db, int rc) {
    // sqlite3_step reports success as SQLITE_DONE or SQLITE_ROW, not SQLITE_OK.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

/// A store file at `path` whose stop box holds stops 0 to `count` - 1 under keys 1 to `count`.
inline void writeStopHistory(const QString& path, int count) {
    {
        // Setting up through the store creates box_route_stop; closing it frees the file for the
        // direct connection.
        auto store = BoxStore::open(path);
        run(AppDatabase::setUp(store));
        store->close();
    }
    sqlite3* db = nullptr;
    check(db, sqlite3_open(QFile::encodeName(path).constData(), &db));
    // One transaction for all rows, so SQLite does not commit after every insert.
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(db,
                                 "INSERT INTO box_route_stop (format, checksum, value) "
                                 "VALUES (1, ?1, ?2)",
                                 -1, &insert, nullptr));
    for (int i = 0; i < count; ++i) {
        const auto bytes = recordBytes(i);
        sqlite3_bind_int64(insert, 1, recordChecksum(bytes));
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which go out of scope when the loop moves
        // on.
        sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
        check(db, sqlite3_step(insert));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

}  // namespace tindaro::bench
