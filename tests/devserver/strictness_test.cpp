#include "data/datasources/remote/params/create_order_request_params.h"
#include "domain/params/add_save_place_param.h"
#include "order_endpoints.h"
#include "stand_in_fixture.h"

#include <functional>

namespace tindaro::devserver {
namespace {

using nlohmann::ordered_json;
using test::kBenThanh;
using test::kGeoKey;
using test::kHoanKiem;
using test::kPlacesKey;
using test::kTanSonNhat;
using test::kUser1Token;

/// The stand-in refuses what the platform would refuse, with a "description" saying why, so
/// a client mistake fails a test instead of passing silently.
class DevServerStrictnessTest : public test::StandInTest {
protected:
    struct Case {
        std::string name;
        HttpRequest request;
        int status;
    };

    // Only builds the request, unlike the inherited `get`, which sends at once. Because this one
    // is static and has the same name, it hides that overload throughout this fixture, so tests
    // here send through `expectRefused` instead. Headers are the first user's version and bearer
    // pair.
    static HttpRequest get(std::string path, QueryParams query) {
        HttpRequest request;
        request.path = std::move(path);
        request.query = std::move(query);
        request.headers = signedIn();
        return request;
    }

    // The POST counterpart of `get`; passing std::nullopt as the body gives the "no body" request.
    static HttpRequest post(std::string path, std::optional<ordered_json> body) {
        HttpRequest request;
        request.method = "POST";
        request.path = std::move(path);
        request.body = std::move(body);
        request.headers = signedIn();
        return request;
    }

    /// `query` with `name` set to `value` (added when missing), or left out when `value` is
    /// absent.
    static QueryParams with(QueryParams query, const std::string& name,
                            std::optional<std::string> value) {
        // Looks up only the first pair named `name`, so in a query that repeats a key, later
        // copies stay untouched. For example, with(q, "lat", {}) on a query holding lat twice
        // erases the first lat and keeps the second.
        const auto it = std::ranges::find(query, name, &QueryParams::value_type::first);
        if (!value) {
            if (it != query.end()) {
                query.erase(it);
            }
        } else if (it != query.end()) {
            // Replacing in place keeps the parameter at its position in the query's order.
            it->second = value;
        } else {
            query.emplace_back(name, value);
        }
        return query;
    }

    // `body` arrives as a copy, so each change starts from the untouched base and no two cases
    // share an edit.
    static ordered_json edited(ordered_json body,
                               const std::function<void(ordered_json&)>& change) {
        change(body);
        return body;
    }

    // EXPECT rather than ASSERT lets each case be sent and reported even after an earlier one goes
    // wrong.
    void expectRefused(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            const auto answer = send(c.request);
            EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.description();
            // A bare status is not enough: a refusal without a "description" fails the case too.
            EXPECT_FALSE(answer.description().empty()) << c.name;
        }
    }
};

TEST_F(DevServerStrictnessTest, QueriesOfTheRideEndpoints) {
    // Ben Thanh's coordinates, written out as in the query strings below; the bike service found
    // there supplies a real service id for the drivers query.
    const auto bike = serviceAt(10.772522, 106.698019, "bike");
    const QueryParams services{
        {"lat", "10.772522"}, {"lng", "106.698019"}, {"delivery_type", "RIDE"}};
    // The drivers query names the user's token as a query parameter on top of the Authorization
    // header that `get` adds; dropping only the parameter must still be refused.
    const QueryParams drivers{{"lat", "10.772522"},
                              {"lng", "106.698019"},
                              {"service_id", bike.id},
                              {"token", kUser1Token}};
    // Two points, a and b; the case below treats lng_b as the driver's longitude, and two
    // arrival-time paths take this same query.
    const QueryParams eta{
        {"lat_a", "10.772522"}, {"lng_a", "106.698019"}, {"lat_b", "10.78"}, {"lng_b", "106.7"}};
    auto repeated = services;
    repeated.emplace_back("lat", "10.8");
    auto unversioned = get("/v1/order/service_types", services);
    // Replaces the headers with the bearer alone, dropping Accepts-Version; that counts as a
    // malformed request (400), not a sign-in failure.
    unversioned.headers = {{"Authorization", std::string("Bearer ") + kUser1Token}};
    auto stranger = get("/v1/order/service_types", services);
    stranger.headers = signedIn("not-a-token");

    // Numbers must be plain dot decimals in range: "10,77", "1.06e2" (which is 106) and latitude
    // 91.0 are all refused, as is an empty latitude.
    expectRefused({
        {"services without lat", get("/v1/order/service_types", with(services, "lat", {})), 400},
        {"services with a word for lat",
         get("/v1/order/service_types", with(services, "lat", "abc")), 400},
        {"services with a decimal comma",
         get("/v1/order/service_types", with(services, "lat", "10,77")), 400},
        {"services with an exponent",
         get("/v1/order/service_types", with(services, "lng", "1.06e2")), 400},
        {"services off the globe", get("/v1/order/service_types", with(services, "lat", "91.0")),
         400},
        {"services without delivery type",
         get("/v1/order/service_types", with(services, "delivery_type", {})), 400},
        {"services with lat twice", get("/v1/order/service_types", repeated), 400},
        {"services without version", unversioned, 400},
        {"services with an unknown token", stranger, 401},
        {"drivers without token", get("/v1/order/nearby_suppliers", with(drivers, "token", {})),
         400},
        {"drivers of an unknown service",
         get("/v1/order/nearby_suppliers", with(drivers, "service_id", "nope")), 404},
        {"arrival time without the driver's longitude",
         get("/ml/ride_hailing_eta", with(eta, "lng_b", {})), 400},
        {"arrival time with an empty latitude",
         get("/staging/api/v1/ride_hailing_eta", with(eta, "lat_a", "")), 400},
        {"book-now code without service id", get("/api/v3/private/supplier/booknow-code/1234", {}),
         400},
    });
}

TEST_F(DevServerStrictnessTest, FeeEstimateBodies) {
    const auto car4 = serviceAt(10.772522, 106.698019, "car4");
    // The base body is the module's own encoding of a car4 ride from Ben Thanh to Tan Son Nhat
    // paid in cash, so each case differs from what the app sends by one edit.
    const auto body = EstimateFeeRequestBody::toJson(EstimateFeeRequestParams::fromOrderInfo(
        order(route({kBenThanh, kTanSonNhat}), car4, paymentMethod("CASH"))));
    // ASSERT stops the test here if the untouched body is refused, because every case below is
    // that body with one change.
    ASSERT_EQ(send(post("/api/v3/private/order/estimate", body)).status, 200);
    const auto estimate = [&](const std::function<void(ordered_json&)>& change) {
        return post("/api/v3/private/order/estimate", edited(body, change));
    };
    // JSON kinds are checked, not only values: order_time 0.0 is refused as a real, latitude 10 as
    // an integer and a stop name 7 as a number. An unlisted key such as "distance" is refused too,
    // and so is each of a missing and a null promo_code.
    expectRefused({
        {"no body", post("/api/v3/private/order/estimate", std::nullopt), 400},
        {"a list for a body", post("/api/v3/private/order/estimate", ordered_json::array({body})),
         400},
        {"promo code missing", estimate([](auto& b) { b.erase("promo_code"); }), 400},
        {"promo code null", estimate([](auto& b) { b["promo_code"] = nullptr; }), 400},
        {"an unlisted key", estimate([](auto& b) { b["distance"] = 3.5; }), 400},
        {"order time as a real", estimate([](auto& b) { b["order_time"] = 0.0; }), 400},
        {"unknown payment method", estimate([](auto& b) { b["payment_method"] = "BITCOIN"; }), 400},
        {"an integer latitude", estimate([](auto& b) { b["path"][0]["lat"] = 10; }), 400},
        {"a stop without mobile", estimate([](auto& b) { b["path"][1].erase("mobile"); }), 400},
        {"a stop with a numeric name", estimate([](auto& b) { b["path"][1]["name"] = 7; }), 400},
        {"a single stop", estimate([](auto& b) { b["path"].erase(1); }), 400},
        {"no service", estimate([](auto& b) { b["services"] = ordered_json::array(); }), 400},
        {"requests null", estimate([](auto& b) { b["services"][0]["requests"] = nullptr; }), 400},
        {"a request id that is a number", estimate([](auto& b) {
             // Adds a request object whose _id is the integer 1; the expected 400 shows that ids
             // are accepted only as text.
             b["services"][0]["requests"].push_back({{"_id", 1}});
         }),
         400},
        {"a service without id", estimate([](auto& b) { b["services"][0].erase("_id"); }), 400},
    });
}

TEST_F(DevServerStrictnessTest, OrderCreationBodies) {
    const auto car4 = serviceAt(10.772522, 106.698019, "car4");
    // Hoan Kiem is in Hanoi, so its car4 service id belongs to a different city from the base
    // body's Ho Chi Minh City route.
    const auto hanoiCar4 = serviceAt(21.02889, 105.8525, "car4");
    // Built with the module's order-creation encoder rather than the estimate one, so the keys
    // checked here are those of a create body.
    const auto body = CreateOrderRequestParams::fromEntity(
                          order(route({kBenThanh, kTanSonNhat}), car4, paymentMethod("CASH")))
                          .toJson();
    const auto create = [&](const std::function<void(ordered_json&)>& change) {
        return post("/api/v3/private/order/create", edited(body, change));
    };
    expectRefused({
        {"no service", create([](auto& b) { b["service_id"] = nullptr; }), 400},
        {"a service of another city", create([&](auto& b) { b["service_id"] = hanoiCar4.id; }),
         400},
        {"another order type", create([](auto& b) { b["order_type"] = "delivery"; }), 400},
        {"order time in milliseconds", create([](auto& b) {
             // `b` is a generic lambda's auto parameter, so calling get on it needs the template
             // keyword; an order_time 1000 times the encoded one must be refused.
             b["order_time"] = b["order_time"].template get<std::int64_t>() * 1000;
         }),
         400},
        {"no payment method", create([](auto& b) { b["payment_method"] = nullptr; }), 400},
        {"someone else's payment method", create([](auto& b) { b["payment_method"] = "MOMO"; }),
         400},
        {"total pay as text", create([](auto& b) { b["total_pay"] = "124000"; }), 400},
        {"requests missing", create([](auto& b) { b.erase("requests"); }), 400},
        {"allowed vehicles null", create([](auto& b) { b["allowed_vehicles"] = nullptr; }), 400},
        {"a vehicle of another service",
         create([](auto& b) { b["allowed_vehicles"].push_back("motorbike_scooter"); }), 400},
        {"an expired promo code", create([](auto& b) { b["promo_code"] = "HETHAN"; }), 400},
        {"an unknown driver", create([](auto& b) { b["booknow_supplier_id"] = "nobody"; }), 400},
        {"a stop with a text latitude", create([](auto& b) { b["path"][0]["lat"] = "10.77"; }),
         400},
    });
}

TEST_F(DevServerStrictnessTest, OrderListQueries) {
    // The accepted query: the module's own field list and the four statuses the app asks for,
    // upper case and comma-separated without blanks; the 200 check confirms it before any edit.
    const QueryParams good{{"fields", OrderEndpoints::kOrderFields},
                           {"status", "PAYING,ASSIGNING,ACCEPTED,IN PROCESS"}};
    ASSERT_EQ(send(get("/api/v3/public/order/list", good)).status, 200);
    // Cuts the list at its last comma to drop one field, e.g. "a,b,c" becomes "a,b". If the list
    // had no comma, rfind would give npos, substr would keep the whole text, and the "a field
    // short" case would send the full list.
    std::string shorter = OrderEndpoints::kOrderFields;
    shorter = shorter.substr(0, shorter.rfind(','));
    // Statuses are matched exactly: blanks after commas, a trailing comma, lower case, an empty
    // value and COMPLETED are all refused. The detail id has no order behind it, hence 404.
    expectRefused({
        {"fields missing", get("/api/v3/public/order/list", with(good, "fields", {})), 400},
        {"a field short", get("/api/v3/public/order/list", with(good, "fields", shorter)), 400},
        {"blanks around the commas",
         get("/api/v3/public/order/list", with(good, "status", "PAYING, ASSIGNING")), 400},
        {"a finished status", get("/api/v3/public/order/list", with(good, "status", "COMPLETED")),
         400},
        {"status in lower case",
         get("/api/v3/public/order/list", with(good, "status", "in process")), 400},
        {"status empty", get("/api/v3/public/order/list", with(good, "status", "")), 400},
        {"a trailing comma", get("/api/v3/public/order/list", with(good, "status", "PAYING,")),
         400},
        {"an unknown order", get("/api/v3/private/order/detail/65f4b0c0de00000000009999", {}), 404},
    });
}

TEST_F(DevServerStrictnessTest, PromotionListQueries) {
    const auto bike = serviceAt(10.772522, 106.698019, "bike");
    // The order of these pairs matters for `withDistance`, which inserts at position 3.
    const QueryParams good{
        {"service_id", bike.id}, {"payment_method", "CASH"},
        {"order_fee", "52000"},  {"lat", "10.772522"},
        {"lng", "106.698019"},   {"drop_offs", R"([{"lat":10.81889,"lng":106.65194}])"},
        {"count", "20"},         {"offset", "0"}};
    ASSERT_EQ(send(get("/api/v3/private/promotion/list", good)).status, 200);
    // Builds a list request with one parameter set to `value` or, given {}, removed.
    const auto list = [&](const std::string& name, std::optional<std::string> value) {
        return get("/api/v3/private/promotion/list", with(good, name, std::move(value)));
    };
    auto withDistance = good;
    // Inserts "distance" as the fourth pair, between order_fee and lat, so the extra key sits in
    // the middle of an otherwise accepted query.
    withDistance.emplace(withDistance.begin() + 3, "distance", "3.5");
    // order_fee and count must be integers, so 52000.0 and 20.0 are refused although equal in
    // value. count must be above zero and offset not negative, and drop_offs must be a JSON array
    // of objects with numeric lat and lng. The last case nests `with` to remove both lat and lng.
    expectRefused({
        {"distance sent", get("/api/v3/private/promotion/list", withDistance), 400},
        {"no payment method", list("payment_method", {}), 400},
        {"fee as a word", list("order_fee", "free"), 400},
        {"fee as a real", list("order_fee", "52000.0"), 400},
        {"count zero", list("count", "0"), 400},
        {"count as a real", list("count", "20.0"), 400},
        {"count missing", list("count", {}), 400},
        {"negative offset", list("offset", "-1"), 400},
        {"drop-offs not JSON", list("drop_offs", "10.8,106.6"), 400},
        {"drop-offs as numbers", list("drop_offs", "[10.8,106.6]"), 400},
        {"drop-offs with text positions", list("drop_offs", R"([{"lat":"10.8","lng":"106.6"}])"),
         400},
        {"drop-offs without a pickup",
         get("/api/v3/private/promotion/list", with(with(good, "lat", {}), "lng", {})), 400},
    });
}

TEST_F(DevServerStrictnessTest, SavedPlaceBodies) {
    AddSavePlaceParams params;
    params.name = "Nhà bà ngoại";
    params.address = "12 Hàng Bài, Hoàn Kiếm, Hà Nội";
    // location is [longitude, latitude], here 105.8531 then 21.0245.
    params.location = {105.8531, 21.0245};
    // The module's encoder gives the base body; it is never sent unchanged here, so these cases
    // check refusals only.
    const auto body = params.toJson();
    const auto add = [&](const std::function<void(ordered_json&)>& change) {
        return post("/api/v3/private/user-place", edited(body, change));
    };
    expectRefused({
        {"integer location", add([](auto& b) {
             // Refused as integers even though 106 and 10 would be valid degrees.
             b["location"] = {106, 10};
         }),
         400},
        {"one number for a location", add([](auto& b) { b["location"] = {106.7}; }), 400},
        {"empty location", add([](auto& b) { b["location"] = ordered_json::array(); }), 400},
        {"latitude first, putting it off the globe", add([](auto& b) {
             // The swap puts 105.85 in the latitude slot, outside the -90 to 90 range.
             b["location"] = {21.02, 105.85};
         }),
         400},
        {"empty name", add([](auto& b) { b["name"] = ""; }), 400},
        {"no address", add([](auto& b) { b["address"] = nullptr; }), 400},
        {"contact number missing", add([](auto& b) { b.erase("contact_number"); }), 400},
        {"an unlisted key", add([](auto& b) { b["sort"] = 1; }), 400},
    });
}

TEST_F(DevServerStrictnessTest, GeoAndPlacesQueries) {
    // A reverse-geocoding query at Hoan Kiem; the radius is written as a real, and "0" is refused
    // below.
    const QueryParams reverse{{"lat", "21.02889"},
                              {"lng", "105.8525"},
                              {"profile", "zorvane"},
                              {"boundary.country", "VN"},
                              {"boundary.circle.radius", "10.0"}};
    // Reverse geocoding needs an Api-Key header on top of the signed-in pair: the geo key behind
    // the prefix "mobile_ ", space included.
    const auto geo = [&](QueryParams query) {
        auto request = get("/stg/geo/v2/reverse", std::move(query));
        request.headers.emplace_back("Api-Key", std::string("mobile_ ") + kGeoKey);
        return request;
    };
    // Autocomplete carries the places key as the api_key query parameter rather than as a header,
    // together with a focus point.
    const QueryParams typed{{"text", "ho hoan kiem"},
                            {"api_key", kPlacesKey},
                            {"focus.point.lon", "105.85"},
                            {"focus.point.lat", "21.03"}};
    const QueryParams detail{{"place_id", "any"}, {"api_key", kPlacesKey}};
    // A missing key or field gets 400, while a key that is present but wrong, whether unknown or
    // the geo key in place of the places key, gets 403. Three autocomplete paths below take the
    // same typed query.
    expectRefused({
        {"reverse without profile", geo(with(reverse, "profile", {})), 400},
        {"reverse with a word for a radius", geo(with(reverse, "boundary.circle.radius", "ten")),
         400},
        {"reverse with a zero radius", geo(with(reverse, "boundary.circle.radius", "0")), 400},
        {"reverse without country", geo(with(reverse, "boundary.country", {})), 400},
        {"nearby without longitude", get("/geo/nearby", {{"point.lat", "21.03"}}), 400},
        {"autocomplete without text", get("/places/v2/autocomplete", with(typed, "text", {})), 400},
        {"autocomplete with an empty text", get("/places/v2/autocomplete", with(typed, "text", "")),
         400},
        {"autocomplete without key", get("/places/v2/autocomplete", with(typed, "api_key", {})),
         400},
        {"autocomplete with the geo key",
         get("/gplaces/ios/v2/autocomplete", with(typed, "api_key", kGeoKey)), 403},
        {"autocomplete without focus",
         get("/dplaces/ios/v2/autocomplete", with(typed, "focus.point.lat", {})), 400},
        {"detail without place", get("/places/v2/detail", with(detail, "place_id", {})), 400},
        {"detail with a wrong key", get("/places/v2/detail", with(detail, "api_key", "x")), 403},
        {"detail of an unknown field",
         get("/places/v2/detail", with(detail, "fields", "name,rating")), 400},
    });
}

TEST_F(DevServerStrictnessTest, ExpiredTokensAreRefusedEverywhere) {
    // Expires the tokens of this test's server only, since gtest builds a new fixture, and so a
    // new server, for each test. A known but expired token then gets 401 on the ride, payment and
    // places paths alike.
    server.tokens().expireAll();
    expectRefused({
        {"services",
         get("/v1/order/service_types",
             {{"lat", "10.7"}, {"lng", "106.7"}, {"delivery_type", "RIDE"}}),
         401},
        {"payment methods", get("/api/v3/private/payment/customers/methods/ride", {}), 401},
        {"places", get("/places/v2/detail", {{"place_id", "x"}, {"api_key", kPlacesKey}}), 401},
    });
}

}  // namespace
}  // namespace tindaro::devserver
