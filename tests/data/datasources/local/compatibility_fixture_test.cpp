/*
 * Checks that a store written in the first on-disk format still opens, reads back every field, and
 * accepts new writes after its existing keys. A disabled test writes that fixture once, by hand,
 * into the path named by TINDARO_WRITE_FIXTURE, with the clock pinned so every stored time stamp
 * is a known value. The fixture class copies the committed file into a temporary folder before
 * each test, so no test changes the committed copy. It also pins the clock to a later moment, so a
 * time stamp equal to the writing moment proves it was read from the file, not taken on load.
 */
#include "data/datasources/local/app_database.h"
#include "data/datasources/local/daos/auto_complete_dao.h"
#include "data/datasources/local/daos/order_dao.h"
#include "domain/entities/geo_location/auto_complete_properties.h"
#include "support/async.h"
#include "support/box_store_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <QFile>

namespace tindaro {
namespace {

/// Where the fixtures live; see fixtures/README.md for how each was made.
QString fixture(const char* name) {
    // TINDARO_SOURCE_DIR is joined to the path at compile time, so fixtures are read from the
    // source tree wherever the tests run.
    return QStringLiteral(TINDARO_SOURCE_DIR "/tests/data/datasources/local/fixtures/") +
           QLatin1String(name);
}

// Fixture time stamps are given as microseconds since the clock's epoch.
Clock::TimePoint at(std::int64_t micros) {
    return Clock::TimePoint(std::chrono::microseconds(micros));
}

// Entrance gets its selection after construction, so this builds a complete one in a single
// expression for list initialisers and comparisons.
Entrance entrance(const char* name, const char* shortName, double lat, double lng, bool selected) {
    Entrance e(name, shortName, {lat, lng});
    e.selected = selected;
    return e;
}

// Writes the format-1 fixture. Run only by hand (fixtures/README.md), never again once the
// file is committed: later releases must read it as it is.
TEST(CompatibilityFixture, DISABLED_WriteFormatOneFixture) {
    const auto path = qEnvironmentVariable("TINDARO_WRITE_FIXTURE");
    // An empty variable fails the test before anything is written.
    ASSERT_FALSE(path.isEmpty());
    // Any file already at the path is removed, so the fixture holds only what this test writes.
    QFile::remove(path);
    // Every time stamp taken while writing becomes this value, which the reading test expects
    // back.
    Clock::set([] { return at(1'717'171'717'171'717); });
    {
        auto store = test::openAppStore(path);
        AutoCompleteDao stops(store);
        OrderDao drafts(store);

        // The airport stop sets every optional field and three entrances, the second one selected.
        RouteStop airport("Sân bay Tân Sơn Nhất, Trường Sơn, Tân Bình, Hồ Chí Minh", 10.8184631,
                          106.6588245, "Sân bay Tân Sơn Nhất");
        airport.name = "Nguyễn Văn An";
        airport.mobile = "0901234567";
        airport.remarks = "Cột 12, tầng 1";
        airport.entrances = EntranceList{
            entrance("Ga quốc nội, Sân bay Tân Sơn Nhất", "Ga quốc nội", 10.8131, 106.6627, false),
            entrance("Ga quốc tế, Sân bay Tân Sơn Nhất", "Ga quốc tế", 10.8176, 106.6592, true),
            entrance("Cổng số 3, Sân bay Tân Sơn Nhất", "Cổng số 3", 10.819, 106.655, false)};
        test::await(stops.setRouteStop(airport));
        // The lake stop leaves every optional field unset, so the reader must give back absent
        // values.
        test::await(stops.setRouteStop(RouteStop("Hồ Hoàn Kiếm, Hàng Trống, Hoàn Kiếm, Hà Nội",
                                                 21.0287, 105.8524, "Hồ Hoàn Kiếm")));
        RouteStop market("Chợ Bến Thành, Lê Lợi, Bến Thành, Quận 1", 10.772461, 106.698055,
                         "Chợ Bến Thành");
        // An empty but present entrance list, so the reader must keep empty apart from absent.
        market.entrances = EntranceList{};
        test::await(stops.setRouteStop(market));

        // The pending order nests the airport and market stops in its path, so stops are also
        // stored inside an order record.
        test::await(drafts.savePendingOrder(PendingOrder{
            .serviceId = "bike-standard",
            .serviceName = "Xe máy",
            .paymentMethodCode = "CASH",
            .totalPrice = 32000.0,
            .currency = "VND",
            .promoCode = "SALE50",
            .path = {airport, market},
            .createdAt = 1'717'171'717'171,
        }));

        AutoCompleteProperties place(
            "ChIJ0T2NLikpdTERKxE8d61aX_E", "google", "Chợ Bến Thành, Lê Lợi, Bến Thành, Quận 1",
            "f3a1c2d4-session", 152.5,
            EntranceList{entrance("Cửa Nam, Chợ Bến Thành", "Cửa Nam", 10.7719, 106.6983, true)});
        // The place is added straight to its box, without a DAO.
        store->box<AutoCompleteProperties>(AppDatabase::kAutoCompleteBox)->add(place);
        // The store is closed inside the block, before the clock is reset.
        store->close();
    }
    Clock::reset();
}

class CompatibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(fixture("v1.sqlite"), path));
        // The copy may carry the source file's permissions; owner read and write are set so the
        // store can open it for writing.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Later than the fixture's stamp, so a stamp read back as the fixture value cannot have
        // come from this clock.
        Clock::set([] { return at(1'800'000'000'000'000); });
    }
    void TearDown() override { Clock::reset(); }

    test::StoreFolder folder;
    QString path = folder.file();
};

TEST_F(CompatibilityTest, FormatOneStoreReadsCompletely) {
    test::LogCapture log;
    auto store = test::openAppStore(path);
    EXPECT_EQ(store->origin(), BoxStore::Origin::file);
    EXPECT_EQ(store->quarantineCount(), 0);
    // No error lines tagged Box may appear while opening; the captured log is printed if any do.
    EXPECT_EQ(log.errorLines(QStringLiteral("Box")), 0) << log.text().toStdString();

    const auto stops = test::await(AutoCompleteDao(store).getRouteStops());
    ASSERT_EQ(stops.size(), 3U);
    const auto& airport = stops[0];
    EXPECT_EQ(airport.key(), 1);
    EXPECT_EQ(airport.address, "Sân bay Tân Sơn Nhất, Trường Sơn, Tân Bình, Hồ Chí Minh");
    EXPECT_EQ(airport.shortAddress, "Sân bay Tân Sơn Nhất");
    EXPECT_EQ(airport.lat, 10.8184631);
    EXPECT_EQ(airport.lng, 106.6588245);
    EXPECT_EQ(airport.name, "Nguyễn Văn An");
    EXPECT_EQ(airport.mobile, "0901234567");
    EXPECT_EQ(airport.remarks, "Cột 12, tầng 1");
    ASSERT_TRUE(airport.entrances);
    ASSERT_EQ(airport.entrances->size(), 3U);
    EXPECT_EQ(airport.entrances->at(1),
              entrance("Ga quốc tế, Sân bay Tân Sơn Nhất", "Ga quốc tế", 10.8176, 106.6592, true));
    // The selected entrance is the one at index 1, so its short name is what comes back.
    EXPECT_EQ(airport.entranceName(), "Ga quốc tế");
    // The time stamp stored in 2024 comes back, not the moment of reading.
    EXPECT_EQ(airport.dateTime, at(1'717'171'717'171'717));

    const auto& lake = stops[1];
    EXPECT_EQ(lake.key(), 2);
    EXPECT_EQ(lake.shortAddress, "Hồ Hoàn Kiếm");
    EXPECT_EQ(lake.lat, 21.0287);
    // Fields never set in the fixture come back as nullopt, not as empty strings.
    EXPECT_EQ(lake.name, std::nullopt);
    EXPECT_EQ(lake.mobile, std::nullopt);
    EXPECT_EQ(lake.remarks, std::nullopt);
    EXPECT_EQ(lake.entrances, std::nullopt);

    const auto& market = stops[2];
    EXPECT_EQ(market.key(), 3);
    ASSERT_TRUE(market.entrances);
    EXPECT_TRUE(market.entrances->empty());

    const auto drafts = test::await(OrderDao(store).getPendingOrderList());
    ASSERT_EQ(drafts.size(), 1U);
    const auto& draft = drafts[0];
    EXPECT_EQ(draft.storedObject.key(), 1);
    EXPECT_EQ(draft.serviceId, "bike-standard");
    EXPECT_EQ(draft.serviceName, "Xe máy");
    EXPECT_EQ(draft.paymentMethodCode, "CASH");
    EXPECT_EQ(draft.totalPrice, 32000.0);
    EXPECT_EQ(draft.currency, "VND");
    EXPECT_EQ(draft.promoCode, "SALE50");
    EXPECT_EQ(draft.createdAt, 1'717'171'717'171);
    ASSERT_EQ(draft.path.size(), 2U);
    // The stop nested in the order keeps its entrances and their selection.
    EXPECT_EQ(draft.path.at(0).entranceName(), "Ga quốc tế");
    EXPECT_EQ(draft.path.at(1).shortAddress, "Chợ Bến Thành");

    const auto places = store->box<AutoCompleteProperties>(AppDatabase::kAutoCompleteBox)->values();
    ASSERT_EQ(places.size(), 1U);
    EXPECT_EQ(places[0]->placeId, "ChIJ0T2NLikpdTERKxE8d61aX_E");
    EXPECT_EQ(places[0]->source, "google");
    EXPECT_EQ(places[0]->sessiontoken, "f3a1c2d4-session");
    EXPECT_EQ(places[0]->distance, 152.5);
    EXPECT_EQ(places[0]->dateTime, at(1'717'171'717'171'717));
    ASSERT_EQ(places[0]->entrances.size(), 1U);
    EXPECT_TRUE(places[0]->entrances.front().selected);
}

TEST_F(CompatibilityTest, FormatOneStoreTakesNewWritesAfterItsKeys) {
    auto store = test::openAppStore(path);
    AutoCompleteDao stops(store);
    RouteStop fresh("Nhà hát Lớn, Tràng Tiền, Hà Nội", 21.0245, 105.8575, "Nhà hát Lớn");
    // The fixture holds keys 1 to 3, so coordinates not stored yet take key 4.
    EXPECT_EQ(test::await(stops.setRouteStop(fresh)), 4);
    RouteStop sameLake("Hồ Gươm", 21.0287, 105.8524, "Hồ Gươm");
    // Same coordinates as the stored lake (21.0287, 105.8524), so it replaces key 2 although its
    // address differs.
    EXPECT_EQ(test::await(stops.setRouteStop(sameLake)), 2);
}

}  // namespace
}  // namespace tindaro
