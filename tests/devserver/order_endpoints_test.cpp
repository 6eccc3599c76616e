#include "order_endpoints.h"
#include "data/datasources/remote/params/create_order_request_params.h"
#include "data/models/order_model.h"
#include "data/models/promo_code_model.h"
#include "stand_in_fixture.h"

#include <gmock/gmock.h>
#include <cmath>

namespace tindaro::devserver {
namespace {

using namespace std::chrono_literals;

using test::decodePolyline;
using test::kBenThanh;
using test::kCauRong;
using test::kHoanKiem;
using test::kilometres;
using test::kNhaTho;
using test::kPhanThiet;
using test::kTanSonNhat;
using test::kUser1Token;
using test::kUser2Token;
using Stop = std::tuple<std::string, double, double>;

constexpr const char* kRunning = "PAYING,ASSIGNING,ACCEPTED,IN PROCESS";

using DevServerOrderTest = test::StandInTest;

/// base + per km × distance + per extra stop × (stops − 2) + requests, rounded half up.
std::int64_t expectedSubtotal(const nlohmann::json& tariff, double km, std::size_t stops,
                              double requests) {
    const double raw =
        tariff["base_fare"].get<double>() + tariff["per_km"].get<double>() * km +
        tariff["per_extra_stop"].get<double>() * static_cast<double>(stops > 2 ? stops - 2 : 0) +
        requests;
    const auto unit = tariff["rounding"].get<double>();
    return static_cast<std::int64_t>(std::floor(raw / unit + 0.5) * unit);
}

struct FeeCase {
    const char* name;
    std::vector<Stop> stops;
    const char* kind;
    /// How many of the service's special requests to choose, first ones first.
    std::size_t requests;
};

void PrintTo(const FeeCase& c, std::ostream* out) {
    *out << c.name;
}

class DevServerFeeTest : public test::StandInTest, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(DevServerFeeTest, PricesTheDrawnRouteByTheTariff) {
    const auto& c = GetParam();
    const auto& [pickupName, pickupLat, pickupLng] = c.stops.front();
    const auto service = serviceAt(pickupLat, pickupLng, c.kind);
    auto info = order(route(c.stops), service, paymentMethod("CASH"));
    double requestsPrice = 0;
    if (c.requests > 0) {
        ASSERT_TRUE(service.requests && service.requests->size() >= c.requests);
        info.requests = std::vector<SpecialRequest>(
            service.requests->begin(),
            service.requests->begin() + static_cast<std::ptrdiff_t>(c.requests));
        for (const auto& request : *info.requests) {
            requestsPrice += request.price.value_or(0);
        }
    }

    const auto answer = estimate(info);
    EXPECT_EQ(answer.serviceId, service.id);
    ASSERT_TRUE(answer.data) << "no fee";
    const auto& fee = *answer.data;
    ASSERT_TRUE(fee.distance);

    // The line goes through every stop, in order, and is as long as the distance says.
    const auto line = decodePolyline(fee.polylines);
    ASSERT_GT(line.size(), c.stops.size()) << "a road-like path, not straight lines";
    std::size_t at = 0;
    for (const auto& [name, lat, lng] : c.stops) {
        while (at < line.size() && kilometres(line[at], {lat, lng}) > 0.002) {
            ++at;
        }
        EXPECT_LT(at, line.size()) << name << " is not on the line";
    }
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        length += kilometres(line[i - 1], line[i]);
    }
    EXPECT_NEAR(length, *fee.distance, 0.001);

    const auto tariff = serviceEntry(service.id)["tariff"];
    const auto subtotal = expectedSubtotal(tariff, *fee.distance, c.stops.size(), requestsPrice);
    EXPECT_EQ(fee.subtotalPrice, subtotal);
    EXPECT_EQ(fee.totalPrice, static_cast<double>(subtotal));
    EXPECT_EQ(fee.totalPay, static_cast<double>(subtotal));
    EXPECT_EQ(fee.discount, 0);
    EXPECT_FALSE(fee.promoErrorMessage) << "no code tried, so no message at all";
    EXPECT_EQ(fee.currency, "VND");
    EXPECT_EQ(
        fee.totalBalance,
        DevServer::data("payment_methods")["users"]["0901234567"]["wallet_balance"].get<double>());
}

INSTANTIATE_TEST_SUITE_P(
    Routes, DevServerFeeTest,
    ::testing::Values(
        FeeCase{"motorbike_across_town", {kBenThanh, kTanSonNhat}, "bike", 0},
        FeeCase{
            "car_with_two_drop_offs_and_requests", {kBenThanh, kNhaTho, kTanSonNhat}, "car4", 2},
        FeeCase{"seven_seater_in_hanoi",
                {kHoanKiem, {"Sân bay Quốc tế Nội Bài", 21.214, 105.803}},
                "car7",
                1},
        FeeCase{"short_hop_in_da_nang", {kCauRong, {"Chợ Hàn", 16.068, 108.2244}}, "bike", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevServerOrderTest, ServicesThatCannotTakeTheRouteAnswerAnErrorEach) {
    const auto bike = serviceAt(10.772522, 106.698019, "bike");
    const auto car4 = serviceAt(10.772522, 106.698019, "car4");
    const auto car7 = serviceAt(10.772522, 106.698019, "car7");
    const auto hanoiBike = serviceAt(21.02889, 105.8525, "bike");
    auto params = EstimateFeeRequestParams::fromOrderInfo(
        order(route({kBenThanh, kPhanThiet}), car4, paymentMethod("CASH")));
    params.services = {
        {bike.id, std::nullopt},      {car7.id, std::nullopt},
        {hanoiBike.id, std::nullopt}, {"65f1a0c0de00000000000000", std::nullopt},
        {"", std::nullopt},           {car4.id, std::vector<std::string>{"no-such-request"}},
        {car4.id, std::nullopt}};
    const auto body =
        ok(post("/api/v3/private/order/estimate", EstimateFeeRequestBody::toJson(params)));
    ASSERT_TRUE(body.is_array());
    ASSERT_EQ(body.size(), params.services.size());

    const std::vector<const char*> codes{"ROUTE_TOO_LONG",        "ROUTE_TOO_LONG",
                                         "SERVICE_NOT_AVAILABLE", "SERVICE_NOT_FOUND",
                                         "SERVICE_NOT_FOUND",     "REQUEST_NOT_AVAILABLE"};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto item = EstimatedFeeDataModel::fromJson(body[i]);
        EXPECT_EQ(item.serviceId, params.services[i].id);
        EXPECT_FALSE(item.data) << i;
        ASSERT_TRUE(item.error) << i;
        EXPECT_TRUE(item.error->title && !item.error->title->empty()) << i;
        EXPECT_TRUE(item.error->description && !item.error->description->empty()) << i;
        EXPECT_EQ(body[i]["error"]["code"], codes[i]) << i;
    }
    const auto fine = EstimatedFeeDataModel::fromJson(body.back());
    ASSERT_TRUE(fine.data) << "a 4-seat car goes that far";
    EXPECT_GT(*fine.data->distance, 100.0);
}

TEST_F(DevServerOrderTest, CreatedOrderRunsAndItsDetailGivesTheRouteBack) {
    const QueryParams listQuery{{"fields", OrderEndpoints::kOrderFields}, {"status", kRunning}};
    EXPECT_EQ(ok(get("/api/v3/public/order/list", listQuery)), nlohmann::json::array())
        << "the first user has nothing running";

    const auto service = serviceAt(10.772522, 106.698019, "car4");
    auto info = order(route({kBenThanh, kTanSonNhat}), service, paymentMethod("VISA"));
    const auto fee = estimate(info);
    ASSERT_TRUE(fee.data);
    info.estimatedFee = *fee.data;
    info.path[0].remarks = "Cổng Lê Lợi";

    const auto created = CreateOrderResponseModel::fromJson(
        ok(post("/api/v3/private/order/create", CreateOrderRequestParams::fromEntity(info).toJson(),
                kUser1Token, {{"media_source", "zorvane_referral"}, {"clicks", "3"}})));
    EXPECT_FALSE(created.order.id.empty());
    EXPECT_EQ(created.order.serviceId, service.id);

    const auto running = ok(get("/api/v3/public/order/list", listQuery));
    ASSERT_EQ(running.size(), 1U);
    const auto listed = OrderModel::fromJson(running[0]);
    EXPECT_EQ(listed.id, created.order.id);
    EXPECT_EQ(running[0]["status"], "ASSIGNING");

    const auto detail =
        OrderDetailModel::fromJson(ok(get("/api/v3/private/order/detail/" + created.order.id)));
    EXPECT_EQ(detail.paymentMethod, "CARD");
    ASSERT_EQ(detail.path.size(), 2U);
    EXPECT_EQ(detail.path[0].lat, std::get<1>(kBenThanh));
    EXPECT_EQ(detail.path[0].remarks, "Cổng Lê Lợi");
    EXPECT_EQ(detail.path[1].shortAddress, std::get<0>(kTanSonNhat));

    EXPECT_EQ(get("/api/v3/private/order/detail/" + created.order.id, {}, kUser2Token).status, 404)
        << "another user's order";
    EXPECT_EQ(ok(get("/api/v3/public/order/list",
                     {{"fields", OrderEndpoints::kOrderFields}, {"status", "PAYING"}})),
              nlohmann::json::array());
}

TEST_F(DevServerOrderTest, ARideThatIsOverNoLongerRunsAndTheUserCanBookAgain) {
    DevServer::Options options;
    options.orderStages = {0s, 0s, 0s};
    useStandIn(options);
    const QueryParams listQuery{{"fields", OrderEndpoints::kOrderFields}, {"status", kRunning}};
    const auto service = serviceAt(10.772522, 106.698019, "bike");
    for (int ride = 0; ride < 2; ++ride) {
        auto info = order(route({kBenThanh, kTanSonNhat}), service, paymentMethod("CASH"));
        const auto fee = estimate(info);
        ASSERT_TRUE(fee.data);
        info.estimatedFee = *fee.data;
        const auto created = CreateOrderResponseModel::fromJson(ok(post(
            "/api/v3/private/order/create", CreateOrderRequestParams::fromEntity(info).toJson())));
        ASSERT_FALSE(created.order.id.empty()) << ride;
        EXPECT_EQ(ok(get("/api/v3/private/order/detail/" + created.order.id))["status"],
                  "COMPLETED");
        EXPECT_EQ(ok(get("/api/v3/public/order/list", listQuery)), nlohmann::json::array());
    }
}

TEST_F(DevServerOrderTest, SeededOrdersAreThereFromTheStart) {
    const auto seeded = DevServer::data("orders")["users"]["0987654321"];
    const auto running =
        ok(get("/api/v3/public/order/list",
               {{"fields", OrderEndpoints::kOrderFields}, {"status", kRunning}}, kUser2Token));
    std::vector<std::string> ids;
    for (const auto& item : running) {
        ids.push_back(OrderModel::fromJson(item).id);
    }
    std::vector<std::string> expected;
    for (const auto& order : seeded) {
        const auto status = order["status"].get<std::string>();
        if (status == "ACCEPTED" || status == "IN PROCESS") {
            expected.push_back(order["_id"].get<std::string>());
        }
    }
    EXPECT_THAT(ids, ::testing::UnorderedElementsAreArray(expected));

    const auto finished = DevServer::data("orders")["users"]["0901234567"][1];
    const auto detail = OrderDetailModel::fromJson(
        ok(get("/api/v3/private/order/detail/" + finished["_id"].get<std::string>())));
    EXPECT_EQ(detail.path.size(), finished["path"].size());
    EXPECT_EQ(detail.path[0].name, finished["path"][0]["name"].get<std::string>());
}

TEST_F(DevServerOrderTest, AnOrderWithACodeUsesOneOfItsUses) {
    const auto before = PromoCodeModel::fromJson(ok(get("/api/v3/private/promotion/GIAM20")));
    const auto service = serviceAt(10.772522, 106.698019, "bike");
    auto info = order(route({kBenThanh, kNhaTho}), service, paymentMethod("CASH"), "GIAM20");
    const auto fee = estimate(info);
    ASSERT_TRUE(fee.data);
    info.estimatedFee = *fee.data;
    ok(post("/api/v3/private/order/create", CreateOrderRequestParams::fromEntity(info).toJson()));

    const auto after = PromoCodeModel::fromJson(ok(get("/api/v3/private/promotion/GIAM20")));
    EXPECT_EQ(after.remainingUse, before.remainingUse - 1);
}

}  // namespace
}  // namespace tindaro::devserver
