#include "data/datasources/remote/params/create_order_request_params.h"

#include "core/clock.h"

#include <gtest/gtest.h>
#include <chrono>
#include <functional>

namespace tindaro {
namespace {

using nlohmann::ordered_json;

Clock::TimePoint at(std::int64_t millisecondsSinceEpoch) {
    return Clock::TimePoint(std::chrono::milliseconds(millisecondsSinceEpoch));
}

/// Pickup at the market's south gate, which lies apart from the market's own position.
RouteStop marketAtSouthGate() {
    auto gate = Entrance("Cổng Nam chợ Bến Thành", "Cổng Nam", {10.7721, 106.6983});
    gate.selected = true;
    return RouteStop("Chợ Bến Thành, Lê Lợi, Quận 1", 10.7725, 106.698, "Chợ Bến Thành",
                     EntranceList{gate});
}

RouteStop landmark() {
    return RouteStop("Landmark 81, Điện Biên Phủ, Bình Thạnh", 10.7949, 106.7218, "Landmark 81",
                     std::nullopt, std::nullopt, std::nullopt, "Sảnh A");
}

OrderInfo::Path route() {
    return {marketAtSouthGate(), landmark()};
}

const char* const kRouteJson =
    R"([{"address":"Cổng Nam - Chợ Bến Thành, Lê Lợi, Quận 1","short_address":"Cổng Nam - Chợ Bến Thành",)"
    R"("lat":10.7721,"lng":106.6983,"remarks":null,"name":null,"mobile":null},)"
    R"({"address":"Landmark 81, Điện Biên Phủ, Bình Thạnh","short_address":"Landmark 81",)"
    R"("lat":10.7949,"lng":106.7218,"remarks":"Sảnh A","name":null,"mobile":null}])";

class CreateOrderRequestParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::set([] { return at(1'700'000'000'500); });
    }
    void TearDown() override { Clock::reset(); }
};

TEST_F(CreateOrderRequestParamsTest, FromEntityTakesThePartsButNotEtaOrOtherRider) {
    OrderInfo order("SALE50", route(),
                    {.service = ServiceProvider{.id = "bike"},
                     .paymentMethod = PaymentMethod{.code = "CASH"},
                     .estimatedFee = EstimatedFee{},
                     .eta = 4.5,
                     .forOtherBooking = ForOtherBookingInfo{"Chị Lan", "0912345678"},
                     .booknowSupplierId = "supplier-7",
                     .requests = std::vector<SpecialRequest>{}});
    Clock::set([] { return at(1'700'000'090'000); });

    const auto params = CreateOrderRequestParams::fromEntity(order);

    EXPECT_EQ(params.path, order.path);
    EXPECT_EQ(params.service, order.service);
    EXPECT_EQ(params.paymentMethod, order.paymentMethod);
    EXPECT_EQ(params.estimatedFee, order.estimatedFee);
    EXPECT_EQ(params.requests, order.requests);
    EXPECT_EQ(params.promoCode, "SALE50");
    EXPECT_EQ(params.booknowSupplierId, "supplier-7");
    EXPECT_FALSE(params.eta);
    EXPECT_FALSE(params.forOtherBooking);
    EXPECT_EQ(params.orderTime(), 1'700'000'090);
}

TEST_F(CreateOrderRequestParamsTest, BodyHasTenKeysInOrder) {
    struct Case {
        const char* name;
        std::function<OrderInfo()> order;
        std::string body;
    };
    const std::vector<Case> cases{
        {"card, promo code, requests and a driver",
         [] {
             return OrderInfo(
                 "SALE50", route(),
                 {.service = ServiceProvider{.id = "bike", .defaultVehicles = {"wave", "vision"}},
                  .paymentMethod = PaymentMethod{.code = "VISA_4111", .methodType = "card"},
                  .estimatedFee = EstimatedFee{.totalPay = 27000.0},
                  .booknowSupplierId = "supplier-7",
                  .requests = std::vector<SpecialRequest>{
                      {.id = "req-pet", .name = "Mang thú cưng"}, {.id = "req-quiet"}}});
         },
         std::string(R"({"service_id":"bike","order_time":1700000000,"path":)") + kRouteJson +
             R"(,"payment_method":"CARD","total_pay":27000.0,"order_type":"ride-hailing",)"
             R"("requests":[{"_id":"req-pet"},{"_id":"req-quiet"}],"promo_code":"SALE50",)"
             R"("booknow_supplier_id":"supplier-7","allowed_vehicles":["wave","vision"]})"},
        {"cash, a fee without total pay, a service naming no vehicles",
         [] {
             return OrderInfo(std::nullopt, route(),
                              {.service = ServiceProvider{.id = "car"},
                               .paymentMethod = PaymentMethod{.code = "CASH"},
                               .estimatedFee = EstimatedFee{}});
         },
         std::string(R"({"service_id":"car","order_time":1700000000,"path":)") + kRouteJson +
             R"(,"payment_method":"CASH","total_pay":null,"order_type":"ride-hailing",)"
             R"("requests":[],"promo_code":null,"booknow_supplier_id":null,"allowed_vehicles":[]})"},
        {"nothing chosen", [] { return OrderInfo(std::nullopt, {}); },
         R"({"service_id":null,"order_time":1700000000,"path":[],"payment_method":null,)"
         R"("total_pay":null,"order_type":"ride-hailing","requests":[],"promo_code":null,)"
         R"("booknow_supplier_id":null,"allowed_vehicles":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as text, so key order counts.
        EXPECT_EQ(CreateOrderRequestParams::fromEntity(c.order()).toJson().dump(), c.body);
    }
}

}  // namespace
}  // namespace tindaro
