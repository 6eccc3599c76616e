#include "data/models/order_model.h"

#include "support/json_cases.h"

namespace tindaro {
namespace {

using nlohmann::json;

const json kOrder = {{"_id", "ord-1"}, {"service_id", "bike"}, {"status", "ASSIGNING"}};

TEST(OrderModelTest, IdComesFromUnderscoreIdElseOrderId) {
    struct Case {
        const char* name;
        json document;
        std::string id;
    };
    const std::vector<Case> cases{
        {"only _id", kOrder, "ord-1"},
        {"only order_id",
         {{"order_id", "ord-2"}, {"service_id", "bike"}, {"status", "PAYING"}},
         "ord-2"},
        {"_id null",
         {{"_id", nullptr}, {"order_id", "ord-2"}, {"service_id", "bike"}, {"status", "PAYING"}},
         "ord-2"},
        {"both",
         {{"_id", "ord-1"}, {"order_id", "ord-2"}, {"service_id", "bike"}, {"status", "PAYING"}},
         "ord-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto order = OrderModel::fromJson(c.document);
        EXPECT_EQ(order.id, c.id);
        EXPECT_EQ(order.serviceId, "bike");
    }
}

TEST(OrderModelTest, RefusesMalformedOrders) {
    test::checkReaderCases(
        kOrder, [](const json& d) { OrderModel::fromJson(d); },
        {{"no id at all", [](json& d) { d.erase("_id"); }, "order_id"},
         {"_id a number", [](json& d) { d["_id"] = 17; }, "_id"},
         {"_id a number beside a good order_id",
          [](json& d) {
              d["_id"] = 17;
              d["order_id"] = "ord-2";
          },
          "_id"},
         {"order_id a number",
          [](json& d) {
              d.erase("_id");
              d["order_id"] = 17;
          },
          "order_id"},
         {"service id missing", [](json& d) { d.erase("service_id"); }, "service_id"},
         {"status missing though not kept", [](json& d) { d.erase("status"); }, "status"},
         {"status a number", [](json& d) { d["status"] = 2; }, "status"}});
}

TEST(CreateOrderResponseModelTest, ReadsTheOrderInside) {
    EXPECT_EQ(CreateOrderResponseModel::fromJson(json{{"order", kOrder}}).order,
              (Order{"ord-1", "bike"}));
    test::checkReaderCases(
        json{{"order", kOrder}}, [](const json& d) { CreateOrderResponseModel::fromJson(d); },
        {{"order missing", [](json& d) { d.erase("order"); }, "order"},
         {"order a text", [](json& d) { d["order"] = "ord-1"; }, "order"},
         {"inner order malformed", [](json& d) { d["order"].erase("service_id"); }, "service_id"}});
}

const json kDetail = {{"payment_method", "CASH"},
                      {"path",
                       {{{"address", "Chợ Bến Thành, Lê Lợi, Quận 1"},
                         {"short_address", "Chợ Bến Thành"},
                         {"lat", 10.7725},
                         {"lng", 106.698}},
                        {{"address", "Landmark 81, Điện Biên Phủ, Bình Thạnh"},
                         {"short_address", "Landmark 81"},
                         {"lat", 10.7949},
                         {"lng", 106.7218},
                         {"name", "Chị Lan"}}}}};

TEST(OrderDetailModelTest, ReadsTheRouteInOrder) {
    const auto detail = OrderDetailModel::fromJson(kDetail);
    EXPECT_EQ(detail.paymentMethod, "CASH");
    ASSERT_EQ(detail.path.size(), 2U);
    EXPECT_EQ(detail.path[0].shortAddress, "Chợ Bến Thành");
    EXPECT_EQ(detail.path[1].shortAddress, "Landmark 81");
    EXPECT_EQ(detail.path[1].name, "Chị Lan");
}

TEST(OrderDetailModelTest, RefusesMalformedDetails) {
    test::checkReaderCases(
        kDetail, [](const json& d) { OrderDetailModel::fromJson(d); },
        {{"payment method null", [](json& d) { d["payment_method"] = nullptr; }, nullptr},
         {"empty route", [](json& d) { d["path"] = json::array(); }, nullptr},
         {"route missing", [](json& d) { d.erase("path"); }, "path"},
         {"route an object", [](json& d) { d["path"] = json::object(); }, "path"},
         {"stop with an integer latitude", [](json& d) { d["path"][0]["lat"] = 10; }, "lat"},
         {"payment method a number", [](json& d) { d["payment_method"] = 1; }, "payment_method"}});
}

}  // namespace
}  // namespace tindaro
