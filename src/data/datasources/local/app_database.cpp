#include "data/datasources/local/app_database.h"

#include "data/datasources/local/adapters/auto_complete_properties_adapter.h"
#include "data/datasources/local/adapters/entrance_adapter.h"
#include "data/datasources/local/adapters/geometry_adapter.h"
#include "data/datasources/local/adapters/pending_order_adapter.h"
#include "data/datasources/local/adapters/route_stop_adapter.h"

#include <QDir>
#include <QStandardPaths>

namespace tindaro {

namespace {

QString& pathOverride() {
    static QString path;
    return path;
}

std::shared_ptr<BoxStore>& current() {
    static std::shared_ptr<BoxStore> store;
    return store;
}

}  // namespace

AppDatabase::AppDatabase(std::shared_ptr<AutoCompleteDao> autoCompleteDao,
                         std::shared_ptr<OrderDao> orderDao)
    : autoCompleteDao_(std::move(autoCompleteDao)), orderDao_(std::move(orderDao)) {}

QCoro::Task<std::shared_ptr<BoxStore>> AppDatabase::initDb() {
    closeDb();
    auto store = BoxStore::open(databasePath());
    co_await setUp(store);
    current() = store;
    co_return store;
}

QCoro::Task<> AppDatabase::setUp(std::shared_ptr<BoxStore> store) {
    store->registerAdapter(std::make_shared<AutoCompletePropertiesAdapter>());
    store->registerAdapter(std::make_shared<RouteStopAdapter>());
    store->registerAdapter(std::make_shared<GeometryAdapter>());
    store->registerAdapter(std::make_shared<PendingOrderAdapter>());
    store->registerAdapter(std::make_shared<EntranceAdapter>());
    co_await store->openBox<RouteStop>(kRouteStopBox);
    co_await store->openBox<AutoCompleteProperties>(kAutoCompleteBox);
    co_await store->openBox<PendingOrder>(kPendingOrderBox);
}

QString AppDatabase::databasePath() {
    if (!pathOverride().isEmpty()) {
        return pathOverride();
    }
    const auto folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(kFileName));
}

void AppDatabase::setDatabasePath(const QString& path) {
    pathOverride() = path;
}

void AppDatabase::closeDb() {
    if (current()) {
        current()->close();
        current().reset();
    }
}

}  // namespace tindaro
