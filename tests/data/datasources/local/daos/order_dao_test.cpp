#include "data/datasources/local/daos/order_dao.h"

#include "data/datasources/local/app_database.h"
#include "data/datasources/local/box_store/box_codec.h"
#include "support/async.h"
#include "support/box_store_support.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

PendingOrder draft(const std::string& serviceId, std::int64_t createdAt = 1'700'000'000'000) {
    RouteStop pickup("Sân bay Tân Sơn Nhất, Tân Bình", 10.8184, 106.6588, "Sân bay Tân Sơn Nhất");
    Entrance domestic("Ga quốc nội, Sân bay Tân Sơn Nhất", "Ga quốc nội", {10.8131, 106.6627});
    domestic.selected = true;
    pickup.entrances = EntranceList{domestic};
    RouteStop dropOff("Chợ Bến Thành, Quận 1", 10.772461, 106.698055, "Chợ Bến Thành");
    dropOff.mobile = "0901234567";
    return PendingOrder{
        .serviceId = serviceId,
        .serviceName = "Xe máy",
        .paymentMethodCode = "CASH",
        .totalPrice = 32000.0,
        .currency = "VND",
        .promoCode = "SALE50",
        .path = {pickup, dropOff},
        .createdAt = createdAt,
    };
}

class OrderDaoTest : public ::testing::Test {
protected:
    void reopen() {
        store->close();
        store = test::openAppStore(path);
        dao = OrderDao(store);
    }
    std::vector<PendingOrder> stored() { return test::await(dao.getPendingOrderList()); }
    /// The key the draft was written under.
    std::int64_t save(const PendingOrder& order) {
        return test::await(dao.savePendingOrder(order));
    }

    test::StoreFolder folder;
    QString path = folder.file();
    std::shared_ptr<BoxStore> store = test::openAppStore(path);
    OrderDao dao{store};
};

TEST_F(OrderDaoTest, EmptyBoxGivesAnEmptyList) {
    EXPECT_TRUE(stored().empty());
    test::await(dao.deleteAllPendingOrder());
    EXPECT_TRUE(stored().empty());
}

TEST_F(OrderDaoTest, NewDraftsAppendAStoredOneIsRewrittenUnderItsKey) {
    EXPECT_EQ(save(draft("bike")), 1);
    EXPECT_EQ(save(draft("car")), 2);

    auto drafts = stored();
    ASSERT_EQ(drafts.size(), 2U);
    EXPECT_EQ(drafts[0].serviceId, "bike");
    EXPECT_EQ(drafts[1].serviceId, "car");

    drafts[1].totalPrice = 45000.5;
    EXPECT_EQ(save(drafts[1]), 2);
    drafts[0].promoCode.reset();
    EXPECT_EQ(save(drafts[0]), 1);

    drafts = stored();
    ASSERT_EQ(drafts.size(), 2U);
    EXPECT_EQ(drafts[1].totalPrice, 45000.5);
    EXPECT_EQ(drafts[0].promoCode, std::nullopt);
}

TEST_F(OrderDaoTest, DeletingAllEmptiesTheBoxAndLaterDraftsTakeNewKeys) {
    save(draft("bike"));
    save(draft("car"));
    const auto kept = stored().front();
    ASSERT_EQ(kept.storedObject.key(), 1);

    test::await(dao.deleteAllPendingOrder());
    EXPECT_TRUE(stored().empty());

    // A draft whose record was deleted is no longer in the box: saving it appends.
    EXPECT_EQ(save(kept), 3);
    reopen();
    const auto drafts = stored();
    ASSERT_EQ(drafts.size(), 1U);
    EXPECT_EQ(drafts[0].storedObject.key(), 3);
}

TEST_F(OrderDaoTest, DraftSurvivesARestartWithItsRoute) {
    test::await(dao.savePendingOrder(draft("bike")));
    reopen();

    const auto drafts = stored();
    ASSERT_EQ(drafts.size(), 1U);
    const auto& read = drafts[0];
    EXPECT_EQ(read.serviceId, "bike");
    EXPECT_EQ(read.serviceName, "Xe máy");
    EXPECT_EQ(read.paymentMethodCode, "CASH");
    EXPECT_EQ(read.totalPrice, 32000.0);
    EXPECT_EQ(read.currency, "VND");
    EXPECT_EQ(read.promoCode, "SALE50");
    EXPECT_EQ(read.createdAt, 1'700'000'000'000);
    ASSERT_EQ(read.path.size(), 2U);
    EXPECT_EQ(read.path.at(0).entranceName(), "Ga quốc nội");
    EXPECT_EQ(read.path.at(1).mobile, "0901234567");
    EXPECT_FALSE(read.path.at(0).key());
}

TEST_F(OrderDaoTest, DraftStoredWithoutCreationTimeReadsAsCreatedAtZero) {
    const auto saved = draft("bike");
    save(saved);
    auto record = store->adapters().write(saved);
    std::erase_if(record.fields, [](const auto& f) { return f.number == 7; });
    store->close();
    test::replaceRecordBytes(path, "pending_order", 1, BoxCodec::encode(record), true);

    store = test::openAppStore(path);
    dao = OrderDao(store);
    const auto drafts = stored();
    ASSERT_EQ(drafts.size(), 1U);
    EXPECT_EQ(drafts[0].createdAt, 0);
    EXPECT_EQ(drafts[0].serviceId, "bike");
}

}  // namespace
}  // namespace tindaro
