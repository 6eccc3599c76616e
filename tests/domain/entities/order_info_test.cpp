#include "domain/entities/order_info/order_info.h"

#include "core/clock.h"

#include <gtest/gtest.h>
#include <chrono>
#include <functional>

namespace tindaro {
namespace {

using std::chrono::milliseconds;

Clock::TimePoint at(std::int64_t millisecondsSinceEpoch) {
    return Clock::TimePoint(milliseconds(millisecondsSinceEpoch));
}

OrderInfo::Path route(int stops) {
    OrderInfo::Path path;
    for (int i = 0; i < stops; ++i) {
        path.emplace_back("Địa chỉ " + std::to_string(i), 10.7 + i, 106.6 + i,
                          "Điểm " + std::to_string(i));
    }
    return path;
}

SpecialRequest request(std::string id, std::optional<std::string> serviceId) {
    return SpecialRequest{.id = std::move(id), .serviceId = std::move(serviceId)};
}

/// An order that can be placed: bike service, cash, a fee and two stops.
OrderInfo completeOrder() {
    return OrderInfo(std::nullopt, route(2),
                     OrderInfoParts{
                         .service = ServiceProvider{.id = "bike", .name = "Xe máy"},
                         .paymentMethod = PaymentMethod{.nameViVn = "Tiền mặt", .code = "CASH"},
                         .estimatedFee = EstimatedFee{.currency = "VND", .totalPrice = 32000.0},
                     });
}

class OrderInfoTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::reset(); }
};

TEST_F(OrderInfoTest, ValidityNeedsEveryPartTwoStopsAndNoRefusedPromoCode) {
    struct Case {
        const char* name;
        std::function<void(OrderInfo&)> change;
        bool valid;
        bool invalidPromoCode;
    };
    const std::vector<Case> cases{
        {"complete with two stops", [](OrderInfo&) {}, true, false},
        {"single stop", [](OrderInfo& o) { o.path.pop_back(); }, false, false},
        {"three stops", [](OrderInfo& o) { o.path = route(3); }, true, false},
        {"no service", [](OrderInfo& o) { o.service.reset(); }, false, false},
        {"no payment method", [](OrderInfo& o) { o.paymentMethod.reset(); }, false, false},
        {"no fee", [](OrderInfo& o) { o.estimatedFee.reset(); }, false, false},
        {"promo code accepted with an empty error message",
         [](OrderInfo& o) {
             o.promoCode = "SALE50";
             o.estimatedFee->promoErrorMessage = "";
         },
         true, false},
        {"promo code accepted without an error message",
         [](OrderInfo& o) { o.promoCode = "SALE50"; }, true, false},
        {"promo code refused",
         [](OrderInfo& o) {
             o.promoCode = "SALE50";
             o.estimatedFee->promoErrorMessage = "Mã khuyến mãi đã hết hạn";
         },
         false, true},
        {"empty promo code whatever the fee says",
         [](OrderInfo& o) {
             o.promoCode = "";
             o.estimatedFee->promoErrorMessage = "Mã khuyến mãi đã hết hạn";
         },
         true, false},
        {"no promo code whatever the fee says",
         [](OrderInfo& o) { o.estimatedFee->promoErrorMessage = "Mã khuyến mãi đã hết hạn"; }, true,
         false},
        {"promo code without a fee",
         [](OrderInfo& o) {
             o.promoCode = "SALE50";
             o.estimatedFee.reset();
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = completeOrder();
        c.change(order);
        EXPECT_EQ(order.isValid(), c.valid);
        EXPECT_EQ(order.hasInvalidPromoCode(), c.invalidPromoCode);
        // Only a valid order is worth keeping as a draft.
        EXPECT_EQ(order.toPendingOrder().has_value(), c.valid);
    }
}

TEST_F(OrderInfoTest, OrderTimeIsTheWholeSecondOfConstruction) {
    Clock::set([] { return at(1'700'000'000'999); });
    const OrderInfo order("SALE50", route(2));
    EXPECT_EQ(order.orderTime(), 1'700'000'000);
    EXPECT_EQ(order.orderType(), "ride-hailing");
}

TEST_F(OrderInfoTest, PendingOrderTakesTheChoicesAndTheRoute) {
    auto order = completeOrder();
    order.promoCode = "SALE50";
    Clock::set([] { return at(1'700'000'123'456); });

    const auto draft = order.toPendingOrder();

    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->serviceId, "bike");
    EXPECT_EQ(draft->serviceName, "Xe máy");
    EXPECT_EQ(draft->paymentMethodCode, "CASH");
    EXPECT_EQ(draft->totalPrice, 32000.0);
    EXPECT_EQ(draft->currency, "VND");
    EXPECT_EQ(draft->promoCode, "SALE50");
    EXPECT_EQ(draft->path, order.path);
    EXPECT_EQ(draft->createdAt, 1'700'000'123'456);
}

TEST_F(OrderInfoTest, ValidateRequestsKeepsThoseOfTheChosenService) {
    const std::vector<SpecialRequest> offered{request("pet", "bike"), request("luggage", "car"),
                                              request("quiet", std::nullopt),
                                              request("helmet", "bike")};
    struct Case {
        const char* name;
        std::optional<ServiceProvider> service;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases{
        {"bike chosen", ServiceProvider{.id = "bike"}, {"pet", "helmet"}},
        {"truck chosen, none of its own", ServiceProvider{.id = "truck"}, {}},
        {"no service: those of no service", std::nullopt, {"quiet"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderInfo order(std::nullopt, route(2), {.service = c.service, .requests = offered});
        order.validateRequests();
        ASSERT_TRUE(order.requests);
        std::vector<std::string> ids;
        for (const auto& r : *order.requests) {
            ids.push_back(r.id);
        }
        EXPECT_EQ(ids, c.kept);
    }
}

TEST_F(OrderInfoTest, ValidateRequestsLeavesAbsentRequestsAbsent) {
    auto order = completeOrder();
    order.validateRequests();
    EXPECT_FALSE(order.requests);
}

TEST_F(OrderInfoTest, ValidateRequestsLeavesTheListOfAnEarlierCloneAlone) {
    auto order = completeOrder();
    order.requests = std::vector{request("pet", "bike"), request("luggage", "car")};
    const auto copy = order.clone();

    order.validateRequests();

    EXPECT_EQ(order.requests->size(), 1U);
    EXPECT_EQ(copy.requests->size(), 2U);
}

TEST_F(OrderInfoTest, CloneCopiesEveryPartAndIsTimedAtCloning) {
    Clock::set([] { return at(1'700'000'000'000); });
    auto order = completeOrder();
    order.promoCode = "SALE50";
    order.eta = 4.5;
    order.booknowSupplierId = "driver-7";
    order.forOtherBooking = ForOtherBookingInfo{"Chị Lan", "0912345678"};
    order.requests = std::vector<SpecialRequest>{};
    Clock::set([] { return at(1'700'000'060'000); });

    const auto copy = order.clone();

    EXPECT_EQ(copy.service, order.service);
    EXPECT_EQ(copy.paymentMethod, order.paymentMethod);
    EXPECT_EQ(copy.estimatedFee, order.estimatedFee);
    EXPECT_EQ(copy.path, order.path);
    EXPECT_EQ(copy.forOtherBooking, order.forOtherBooking);
    EXPECT_EQ(copy.requests, order.requests);
    EXPECT_EQ(copy.promoCode, "SALE50");
    EXPECT_EQ(copy.eta, 4.5);
    EXPECT_EQ(copy.booknowSupplierId, "driver-7");
    EXPECT_EQ(order.orderTime(), 1'700'000'000);
    EXPECT_EQ(copy.orderTime(), 1'700'000'060);
}

TEST_F(OrderInfoTest, OtherRiderBecomesThePickupContact) {
    auto order = completeOrder();
    order.forOtherBooking = ForOtherBookingInfo{"Chị Lan", "0912345678"};

    order.setForOtherBookingToPickupStop();

    EXPECT_EQ(order.path[0].name, "Chị Lan");
    EXPECT_EQ(order.path[0].mobile, "0912345678");
    EXPECT_FALSE(order.path[1].name);
    EXPECT_FALSE(order.path[1].mobile);
}

TEST_F(OrderInfoTest, NoOtherRiderLeavesThePickupContact) {
    auto order = completeOrder();
    order.path[0].name = "Anh Minh";

    order.setForOtherBookingToPickupStop();

    EXPECT_EQ(order.path[0].name, "Anh Minh");
    EXPECT_FALSE(order.path[0].mobile);
}

}  // namespace
}  // namespace tindaro
