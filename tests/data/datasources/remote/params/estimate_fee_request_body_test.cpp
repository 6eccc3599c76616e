#include "data/datasources/remote/params/estimate_fee_request_body.h"

#include <gtest/gtest.h>
#include <functional>

namespace tindaro {
namespace {

/// Pickup at the market's south gate, which lies apart from the market's own position.
RouteStop marketAtSouthGate() {
    auto gate = Entrance("Cổng Nam chợ Bến Thành", "Cổng Nam", {10.7721, 106.6983});
    gate.selected = true;
    return RouteStop("Chợ Bến Thành, Lê Lợi, Quận 1", 10.7725, 106.698, "Chợ Bến Thành",
                     EntranceList{gate});
}

OrderInfo::Path route() {
    return {marketAtSouthGate(),
            RouteStop("Landmark 81, Điện Biên Phủ, Bình Thạnh", 10.7949, 106.7218, "Landmark 81")};
}

const char* const kRouteJson =
    R"([{"address":"Cổng Nam - Chợ Bến Thành, Lê Lợi, Quận 1","short_address":"Cổng Nam - Chợ Bến Thành",)"
    R"("lat":10.7721,"lng":106.6983,"remarks":null,"name":null,"mobile":null},)"
    R"({"address":"Landmark 81, Điện Biên Phủ, Bình Thạnh","short_address":"Landmark 81",)"
    R"("lat":10.7949,"lng":106.7218,"remarks":null,"name":null,"mobile":null}])";

TEST(EstimateFeeRequestBodyTest, BodyFromTheOrderBeingComposed) {
    struct Case {
        const char* name;
        std::function<OrderInfo()> order;
        std::string body;
    };
    const std::vector<Case> cases{
        {"cash, no requests, no promo code",
         [] {
             return OrderInfo(std::nullopt, route(),
                              {.service = ServiceProvider{.id = "bike"},
                               .paymentMethod = PaymentMethod{.code = "CASH"}});
         },
         std::string(R"({"order_time":0,"payment_method":"CASH","path":)") + kRouteJson +
             R"(,"services":[{"_id":"bike","requests":[]}],"promo_code":""})"},
        {"card, two requests and a promo code",
         [] {
             return OrderInfo(
                 "SALE50", route(),
                 {.service = ServiceProvider{.id = "bike"},
                  .paymentMethod = PaymentMethod{.code = "VISA_4111", .methodType = "card"},
                  .requests = std::vector<SpecialRequest>{{.id = "req-pet", .price = 10000.0},
                                                          {.id = "req-quiet"}}});
         },
         std::string(R"({"order_time":0,"payment_method":"CARD","path":)") + kRouteJson +
             R"(,"services":[{"_id":"bike","requests":[{"_id":"req-pet"},{"_id":"req-quiet"}]}],)"
             R"("promo_code":"SALE50"})"},
        {"nothing chosen", [] { return OrderInfo(std::nullopt, {}); },
         R"({"order_time":0,"payment_method":null,"path":[],)"
         R"("services":[{"_id":"","requests":[]}],"promo_code":""})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as text, so key order counts.
        EXPECT_EQ(EstimateFeeRequestBody::toJson(EstimateFeeRequestParams::fromOrderInfo(c.order()))
                      .dump(),
                  c.body);
    }
}

}  // namespace
}  // namespace tindaro
