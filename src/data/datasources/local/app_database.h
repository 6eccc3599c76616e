#pragma once

#include "data/datasources/local/box_names.h"
#include "data/datasources/local/box_store/box_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

namespace tindaro {

class AutoCompleteDao;
class OrderDao;

/// The device's store of recent stops, pending orders and (opened, never filled) place
/// results. `initDb` sets it up once at start-up; the data-access objects it holds are given
/// the store it opened and reach its boxes at any time after that.
class AppDatabase : public BoxNames {
public:
    /// The store's file name inside the application data folder.
    static constexpr const char* kFileName = "tindaro_boxes.sqlite";

    AppDatabase(std::shared_ptr<AutoCompleteDao> autoCompleteDao,
                std::shared_ptr<OrderDao> orderDao);

    const std::shared_ptr<AutoCompleteDao>& autoCompleteDao() const { return autoCompleteDao_; }
    const std::shared_ptr<OrderDao>& orderDao() const { return orderDao_; }

    /// Opens the store at `databasePath()`, registers the record adapters (type ids 0, 3, 1,
    /// 4, 5, in that order) and opens the boxes "route_stop", "auto_complete" and
    /// "pending_order", in that order, each loaded into memory; gives the store, for the
    /// data-access objects. It does not fail for a bad file: see `BoxStore::open`. Running it
    /// again closes the previous store first.
    static QCoro::Task<std::shared_ptr<BoxStore>> initDb();
    /// What `initDb` does, on a store of the caller's (tests, tools).
    static QCoro::Task<> setUp(std::shared_ptr<BoxStore> store);

    /// The file `initDb` opens: the one set with `setDatabasePath`, else `kFileName` in the
    /// platform's application data folder (empty when the platform has none).
    static QString databasePath();
    /// Sets the file for the next `initDb`; an empty path restores the default.
    static void setDatabasePath(const QString& path);

    /// Closes the store `initDb` opened, whoever still holds it, and forgets it.
    static void closeDb();

private:
    std::shared_ptr<AutoCompleteDao> autoCompleteDao_;
    std::shared_ptr<OrderDao> orderDao_;
};

}  // namespace tindaro
