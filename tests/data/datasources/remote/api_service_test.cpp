#include "data/datasources/remote/api_service.h"

#include "config/env/deployment_settings.h"
#include "core/error/http_client_error.h"
#include "core/error/json_format_error.h"
#include "domain/entities/order/order_status.h"
#include "domain/params/query_auto_complete_param.h"
#include "support/async.h"
#include "support/module_fixture.h"
#include "support/platform_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using devserver::Fault;
using test::await;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using Query = std::vector<std::pair<std::string, std::string>>;

class ApiServicesTest : public test::PlatformTest {
protected:
    ApiServices& api() { return *registry.get<ApiServices>(); }

    devserver::ReceivedRequest only(const std::string& path) {
        const auto received = server->requests().to(path);
        EXPECT_EQ(received.size(), 1U) << path;
        return received.empty() ? devserver::ReceivedRequest{} : received.front();
    }

    std::vector<RouteStop> route(int stops) { return test::sampleRoute(stops); }

    /// A priced order on the first ride service offered at the route's pickup.
    OrderInfo order(int stops) { return test::pricedOrder(api(), stops); }
};

TEST_F(ApiServicesTest, ServiceListAndNearbyDriversAskWithThePointAndTheToken) {
    const auto services = await(api().getServiceList(10.772461, 106.698055, "RIDE"));
    ASSERT_FALSE(services.empty());
    EXPECT_TRUE(services.front().isRideService());
    EXPECT_THAT(only("/v1/order/service_types").query,
                ElementsAre(Pair("lat", "10.772461"), Pair("lng", "106.698055"),
                            Pair("delivery_type", "RIDE")));

    const auto drivers =
        await(api().getNearByDriver(10.772461, 106.698055, services.front().id, config->token));
    EXPECT_FALSE(drivers.empty());
    EXPECT_THAT(
        only("/v1/order/nearby_suppliers").query,
        ElementsAre(Pair("lat", "10.772461"), Pair("lng", "106.698055"),
                    Pair("service_id", services.front().id), Pair("token", "dev-access-token-1")));
}

TEST_F(ApiServicesTest, EtaGoesToTheArrivalTimeUrl) {
    const auto eta = await(api().eta(10.772461, 106.698055, 10.7801, 106.6999));
    EXPECT_GT(eta.eta, 0);
    EXPECT_THAT(only("/staging/api/v1/ride_hailing_eta").query,
                ElementsAre(Pair("lat_a", "10.772461"), Pair("lng_a", "106.698055"),
                            Pair("lat_b", "10.7801"), Pair("lng_b", "106.6999")));
}

TEST_F(ApiServicesTest, FeeEstimateSendsTheBodyAndReadsOneAnswerPerService) {
    const auto info = order(2);
    ASSERT_TRUE(info.estimatedFee);
    EXPECT_GT(info.estimatedFee->totalPrice, 0);
    const auto received = only("/api/v3/private/order/estimate");
    EXPECT_EQ(received.body,
              EstimateFeeRequestBody::toJson(EstimateFeeRequestParams::fromOrderInfo(info)).dump());
}

TEST_F(ApiServicesTest, CreateOrderPutsConversionDataInTheQueryWithoutNulls) {
    const auto info = order(2);
    const auto params = CreateOrderRequestParams::fromEntity(info);

    const auto plain = await(api().createOrder(params, std::nullopt));
    EXPECT_FALSE(plain.order.id.empty());
    EXPECT_THAT(server->requests().to("/api/v3/private/order/create").at(0).query, IsEmpty());

    const auto attributed = await(api().createOrder(
        params,
        nlohmann::ordered_json::parse(
            R"({"media_source":"zorvane_referral","af_sub1":null,"is_first_launch":false,"clicks":3,"cost":1.5})")));
    EXPECT_NE(attributed.order.id, plain.order.id);
    EXPECT_THAT(
        server->requests().to("/api/v3/private/order/create").at(1).query,
        ElementsAre(Pair("media_source", "zorvane_referral"), Pair("is_first_launch", "false"),
                    Pair("clicks", "3"), Pair("cost", "1.5")));

    const auto detail = await(api().getOrderDetail(plain.order.id));
    EXPECT_EQ(detail.path.size(), 2U);
}

TEST_F(ApiServicesTest, RunningOrdersAskForTheFieldListAndTheStatusesWithoutSpaces) {
    std::vector<std::string> statuses;
    for (const auto status : kRunningOrderStatuses) {
        statuses.emplace_back(orderStatusText(status));
    }
    std::string joined;
    for (const auto& status : statuses) {
        joined += (joined.empty() ? "" : ",") + status;
    }
    await(api().getOrders(ApiServices::kOrderFields, joined));
    EXPECT_THAT(only("/api/v3/public/order/list").query,
                ElementsAre(Pair("fields", ApiServices::kOrderFields),
                            Pair("status", "PAYING,ASSIGNING,ACCEPTED,IN PROCESS")));
    EXPECT_EQ(std::string(ApiServices::kOrderFields).substr(0, 29),
              "tracking_link,path,service_id");
    EXPECT_EQ(std::count(ApiServices::kOrderFields,
                         ApiServices::kOrderFields + std::strlen(ApiServices::kOrderFields), ','),
              52);
}

TEST_F(ApiServicesTest, PromoPageDropsAbsentValues) {
    const auto promos = await(api().getPromoCodePage("svc", "CASH", 52000, std::nullopt, 10.772461,
                                                     106.698055, std::nullopt, 20, 0));
    EXPECT_THAT(only("/api/v3/private/promotion/list").query,
                ElementsAre(Pair("service_id", "svc"), Pair("payment_method", "CASH"),
                            Pair("order_fee", "52000"), Pair("lat", "10.772461"),
                            Pair("lng", "106.698055"), Pair("count", "20"), Pair("offset", "0")));
    for (const auto& promo : promos) {
        EXPECT_FALSE(promo.id.empty());
    }
}

TEST_F(ApiServicesTest, CodesFromOutsideStayOneUnresolvedPathSegment) {
    for (const std::string code : {"A/B?x=1", "../x", "%2E%2E", "a b"}) {
        SCOPED_TRACE(code);
        server->requests().clear();
        try {
            await(api().getPromoCode(code));
            ADD_FAILURE() << "an unknown code was found";
        } catch (const HttpClientError& error) {
            EXPECT_EQ(error.statusCode(), 404);
        }
        const auto received = server->requests().all();
        ASSERT_EQ(received.size(), 1U);
        EXPECT_EQ(received[0].path, "/api/v3/private/promotion/" + code);
        EXPECT_THAT(received[0].query, IsEmpty());
    }
    for (const std::string code : {"..", ".", ""}) {
        SCOPED_TRACE(code);
        server->requests().clear();
        EXPECT_THROW(await(api().getPromoCode(code)), PlainError);
        EXPECT_THROW(await(api().getOrderDetail(code)), PlainError);
        EXPECT_TRUE(server->requests().all().empty()) << "nothing may be sent";
    }
}

TEST_F(ApiServicesTest, ABookNowCodeKeepsWhatASegmentMayHoldAndEncodesTheRest) {
    struct Case {
        std::string code;
        std::string onTheWire;
    };
    const std::vector<Case> cases{
        {"1234", "1234"},
        {"12+4", "12+4"},
        {"a.b", "a.b"},
        {"...", "..."},
        {"a:b@c!$&'()*,;=", "a:b@c!$&'()*,;="},
        {"~a-b_c", "~a-b_c"},
        {"A/B", "A%2FB"},
        {"a?b", "a%3Fb"},
        {"a#b", "a%23b"},
        {"50%", "50%25"},
        {"%2E%2E", "%252E%252E"},
        {"1 2", "1%202"},
        {"a\tb", "a%09b"},
        {"mã", "m%C3%A3"},
        {"a\"<>\\^`{|}[]", "a%22%3C%3E%5C%5E%60%7B%7C%7D%5B%5D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        server->requests().clear();
        try {
            await(api().getDriverInfoBookNow(c.code, "65f1a0c0de0000000000b101"));
        } catch (const HttpClientError& error) {
            EXPECT_EQ(error.statusCode(), 404);
        }
        const auto received = server->requests().all();
        ASSERT_EQ(received.size(), 1U);
        EXPECT_EQ(received[0].rawPath, "/api/v3/private/supplier/booknow-code/" + c.onTheWire);
        EXPECT_EQ(received[0].path, "/api/v3/private/supplier/booknow-code/" + c.code);
    }
    for (const std::string code : {"..", ".", ""}) {
        SCOPED_TRACE(code);
        server->requests().clear();
        EXPECT_THROW(await(api().getDriverInfoBookNow(code, "")), PlainError);
        EXPECT_TRUE(server->requests().all().empty()) << "nothing may be sent";
    }
}

class ProductionPlacesTest : public ApiServicesTest {
protected:
    ProductionPlacesTest() { configMap["env"] = "prod"; }
};

TEST_F(ProductionPlacesTest, AutocompleteBaseFollowsTheSourceExactly) {
    const auto key = settings->placesApiKey();
    struct Case {
        std::optional<std::string> source;
        const char* path;
        Query query;
    };
    const std::vector<Case> cases{
        {"google",
         "/gplaces/ios/v2/autocomplete",
         {{"text", "cho ben thanh"},
          {"api_key", key},
          {"source", "google"},
          {"focus.point.lon", "106.7"},
          {"focus.point.lat", "10.8"}}},
        {std::nullopt,
         "/dplaces/ios/v2/autocomplete",
         {{"text", "cho ben thanh"},
          {"api_key", key},
          {"focus.point.lon", "106.7"},
          {"focus.point.lat", "10.8"}}},
        {"Google",
         "/dplaces/ios/v2/autocomplete",
         {{"text", "cho ben thanh"},
          {"api_key", key},
          {"source", "Google"},
          {"focus.point.lon", "106.7"},
          {"focus.point.lat", "10.8"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server->requests().clear();
        const auto places =
            await(api().queryAutoComplete("cho ben thanh", key, c.source, 106.7, 10.8));
        ASSERT_FALSE(places.features.empty());
        EXPECT_THAT(places.features.front().properties.name,
                    ::testing::StartsWith("Chợ Bến Thành"));
        EXPECT_EQ(only(c.path).query, c.query);
    }
}

TEST_F(ProductionPlacesTest, PlaceDetailLeavesOutAbsentValues) {
    const auto key = settings->placesApiKey();
    const auto places =
        await(api().queryAutoComplete("ho hoan kiem", key, std::nullopt, 105.85, 21.03));
    ASSERT_FALSE(places.features.empty());
    const auto& properties = places.features.front().properties;
    ASSERT_TRUE(properties.placeId);

    const auto detail =
        await(api().getPlaceDetail(*properties.placeId, key, std::nullopt,
                                   GetPlaceDetailParam::kFields, std::nullopt, std::nullopt));
    EXPECT_TRUE(detail.lat && detail.lng);
    EXPECT_EQ(only("/dplaces/ios/v2/detail").query,
              (Query{{"place_id", *properties.placeId},
                     {"api_key", key},
                     {"fields", "name,formatted_address,types,geometry"}}));
}

TEST_F(ApiServicesTest, SavedPlacesAreAddedAndListed) {
    AddSavePlaceParams params;
    params.name = "Công ty";
    params.address = "72 Lê Thánh Tôn, Bến Nghé, Quận 1";
    params.location = {106.7017, 10.7769};
    const auto before = await(api().getSavePlaces());
    const auto added = await(api().addSavePlace(params));
    EXPECT_EQ(added.name, "Công ty");
    EXPECT_EQ(added.location.coordinates, (std::vector<double>{106.7017, 10.7769}));
    EXPECT_EQ(await(api().getSavePlaces()).size(), before.size() + 1);
    std::vector<std::string> methods;
    for (const auto& request : server->requests().to("/api/v3/private/user-place")) {
        methods.push_back(request.method);
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"GET", "POST", "GET"}));
}

TEST_F(ApiServicesTest, FailuresOfEveryKindReachTheCaller) {
    struct Case {
        const char* name;
        Fault fault;
        bool httpError;
    };
    const auto fault = [](Fault::Kind kind, int status, std::optional<std::string> body) {
        Fault f;
        f.kind = kind;
        f.status = status;
        f.body = std::move(body);
        f.pathPrefix = "/api/v3/private/payment";
        return f;
    };
    const std::vector<Case> cases{
        {"server error", fault(Fault::Kind::Status, 503, std::nullopt), true},
        {"JSON null", fault(Fault::Kind::NonObjectBody, 200, "null"), false},
        {"a list where an object is due", fault(Fault::Kind::NonObjectBody, 200, "[]"), false},
        {"not JSON", fault(Fault::Kind::MalformedBody, 200, std::nullopt), false},
        {"reader failure", fault(Fault::Kind::Status, 200, R"({"data":[{"code":"CASH"}]})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->faults().add(c.fault);
        try {
            await(api().getOrderPaymentMethods());
            ADD_FAILURE() << "succeeded";
        } catch (const HttpClientError& error) {
            EXPECT_TRUE(c.httpError) << error.what();
        } catch (const JsonFormatError& error) {
            EXPECT_FALSE(c.httpError) << error.what();
        }
    }
}

}  // namespace
}  // namespace tindaro
