/*
 * Checks the app's local database start-up. initDb opens the store at the path SetUp sets,
 * registers the record adapters and opens three boxes. The data-access objects built on that store
 * write through it, and a second start-up reads those records back. Other tests cover where the
 * default file lives, closeDb ending writes, a file that is no store being moved aside, drafts in
 * a store held in memory, and where the registry places the preferences and database singletons.
 */
#include "data/datasources/local/app_database.h"

#include "core/event_bus.h"
#include "data/datasources/local/daos/auto_complete_dao.h"
#include "data/datasources/local/daos/order_dao.h"
#include "data/datasources/local/shared_preferences_wrapper.h"
#include "data/datasources/remote/http/http_client.h"
#include "support/async.h"
#include "support/box_store_support.h"
#include "support/platform_fixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace tindaro {
namespace {

class AppDatabaseTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each test gets its own folder and file, and
    // initDb never sees another test's records.
    void SetUp() override { AppDatabase::setDatabasePath(path); }
    void TearDown() override {
        // The store is closed before the path is cleared, so the next test starts with no open
        // store and the default path.
        AppDatabase::closeDb();
        AppDatabase::setDatabasePath(QString());
    }

    test::StoreFolder folder;
    QString path = folder.file("device.sqlite");
};

TEST_F(AppDatabaseTest, InitDbRegistersTheAdaptersAndOpensTheThreeBoxes) {
    const auto store = test::await(AppDatabase::initDb());
    // The expected ids are not sorted, so this pins the order typeIds reports and not just which
    // ids are present.
    EXPECT_EQ(store->adapters().typeIds(), (std::vector<std::uint8_t>{0, 3, 1, 4, 5}));
    EXPECT_TRUE(store->isBoxOpen("route_stop"));
    EXPECT_TRUE(store->isBoxOpen("auto_complete"));
    EXPECT_TRUE(store->isBoxOpen("pending_order"));
    EXPECT_EQ(store->path(), path);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(AppDatabaseTest, DefaultFileLivesInTheApplicationDataFolder) {
    // An empty path falls back to tindaro_boxes.sqlite under the platform's writable application
    // data folder.
    AppDatabase::setDatabasePath(QString());
    EXPECT_EQ(AppDatabase::databasePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  QStringLiteral("/tindaro_boxes.sqlite"));
    AppDatabase::setDatabasePath(path);
    EXPECT_EQ(AppDatabase::databasePath(), path);
}

TEST_F(AppDatabaseTest, DataAccessObjectsAreGivenTheirStore) {
    // Both constructors throw invalid_argument on a null store.
    EXPECT_THROW(AutoCompleteDao(nullptr), std::invalid_argument);
    EXPECT_THROW(OrderDao(nullptr), std::invalid_argument);
}

/// The data-access objects as the injector builds them, on the store a start-up opened.
AppDatabase onStore(const std::shared_ptr<BoxStore>& store) {
    return AppDatabase(std::make_shared<AutoCompleteDao>(store), std::make_shared<OrderDao>(store));
}

TEST_F(AppDatabaseTest, DataAccessObjectsReachTheStoreInitDbOpened) {
    // initDb runs twice on one path. The second store can only find the stop and the draft if they
    // reached the file.
    const auto first = onStore(test::await(AppDatabase::initDb()));
    test::await(first.autoCompleteDao()->setRouteStop(
        RouteStop("Hồ Gươm, Hoàn Kiếm", 21.0287, 105.8524, "Hồ Gươm")));
    test::await(first.orderDao()->savePendingOrder(
        PendingOrder{.serviceId = "bike"}));
    EXPECT_TRUE(first.orderDao()->keepsDraftsOnDevice());

    // A second start-up reads what the first one wrote.
    const auto second = onStore(test::await(AppDatabase::initDb()));
    const auto stops = test::await(second.autoCompleteDao()->getRouteStops());
    ASSERT_EQ(stops.size(), 1U);
    EXPECT_EQ(stops[0].shortAddress, "Hồ Gươm");
    EXPECT_EQ(test::await(second.orderDao()->getPendingOrderList()).size(), 1U);
}

TEST_F(AppDatabaseTest, AfterCloseDbTheStoreTakesNoWrite) {
    const auto database = onStore(test::await(AppDatabase::initDb()));
    // closeDb takes no store, yet the DAOs still holding the earlier store must then refuse the
    // save.
    AppDatabase::closeDb();
    EXPECT_ANY_THROW(test::await(database.orderDao()->savePendingOrder(
        PendingOrder{.serviceId = "bike"})));
}

TEST_F(AppDatabaseTest, DraftsOfAStoreInMemoryAreNotKeptOnTheDevice) {
    const auto store = BoxStore::openInMemory();
    test::await(AppDatabase::setUp(store));
    // The store is opened in memory, so OrderDao reports that drafts are not kept on the device.
    EXPECT_FALSE(OrderDao(store).keepsDraftsOnDevice());
}

TEST_F(AppDatabaseTest, InitDbCompletesOverAFileThatIsNoStore) {
    {
        // The inner scope closes the file before initDb opens the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a database");
    }
    const auto store = test::await(AppDatabase::initDb());
    // initDb still completes: the unreadable file is moved aside and the new store starts with no
    // stops.
    EXPECT_EQ(store->origin(), BoxStore::Origin::movedAside);
    EXPECT_TRUE(test::await(AutoCompleteDao(store).getRouteStops()).empty());
}

using AppDatabaseRegistrationTest = test::PlatformTest;

TEST_F(AppDatabaseRegistrationTest, PreferencesAndDatabaseAreSingletonsInTheirPlaces) {
    const auto order = registry.registrationOrder();
    // std::find gives the index of the name in the registration order, or order.size() when the
    // name is absent. The last ordering check rules out that case for AppDatabase.
    const auto position = [&](const char* name) {
        return std::find(order.begin(), order.end(), std::string(name)) - order.begin();
    };
    // The preferences wrapper must come directly after HttpClient and before AppDatabase, which in
    // turn comes before EventBus.
    EXPECT_EQ(position("tindaro::SharedPreferencesWrapper"), position("tindaro::HttpClient") + 1);
    EXPECT_LT(position("tindaro::SharedPreferencesWrapper"), position("tindaro::AppDatabase"));
    EXPECT_LT(position("tindaro::AppDatabase"), position("tindaro::EventBus"));
    EXPECT_LT(position("tindaro::AppDatabase"), static_cast<std::ptrdiff_t>(order.size()));
    // Two get calls return the same pointer, so each type is registered as one shared instance.
    EXPECT_EQ(registry.get<AppDatabase>(), registry.get<AppDatabase>());
    EXPECT_TRUE(registry.get<AppDatabase>()->autoCompleteDao());
    EXPECT_TRUE(registry.get<AppDatabase>()->orderDao());
    EXPECT_EQ(registry.get<SharedPreferencesWrapper>(), registry.get<SharedPreferencesWrapper>());
}

}  // namespace
}  // namespace tindaro
