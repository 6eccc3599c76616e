#include "data/models/driver_info_book_now_model.h"
#include "data/models/eta_model.h"
#include "data/models/near_by_driver_model.h"
#include "stand_in_fixture.h"

#include <gmock/gmock.h>
#include <cmath>
#include <set>

namespace tindaro::devserver {
namespace {

using test::kilometres;
using test::kUser1Token;
using test::kUser2Token;

using DevServerRideTest = test::StandInTest;

struct CityCase {
    const char* name;
    double lat;
    double lng;
    const char* cityId;
};

void PrintTo(const CityCase& c, std::ostream* out) {
    *out << c.name;
}

class DevServerServiceListTest : public test::StandInTest,
                                 public ::testing::WithParamInterface<CityCase> {};

TEST_P(DevServerServiceListTest, OffersTheRideServicesOfTheNearestCity) {
    const auto& c = GetParam();
    const auto services = servicesAt(c.lat, c.lng);

    std::set<std::string> expected;
    for (const auto& city : DevServer::data("services")["cities"]) {
        if (city["id"] == c.cityId) {
            for (const auto& entry : city["services"]) {
                expected.insert(entry["service"]["_id"].get<std::string>());
            }
        }
    }
    std::set<std::string> offered;
    std::set<int> seats;
    bool somePricedRequest = false;
    for (const auto& service : services) {
        offered.insert(service.id);
        EXPECT_TRUE(service.isRideService()) << service.id;
        EXPECT_EQ(service.currency, "VND");
        EXPECT_FALSE(service.defaultVehicles.empty());
        ASSERT_TRUE(service.vehicleInfo && service.vehicleInfo->numberOfSeats);
        seats.insert(static_cast<int>(*service.vehicleInfo->numberOfSeats));
        const auto yesNo = service.booleanRequests();
        ASSERT_TRUE(yesNo && !yesNo->empty()) << service.id;
        for (const auto& request : *yesNo) {
            EXPECT_EQ(request.serviceId, service.id);
            EXPECT_FALSE(request.name.empty()) << "Vietnamese name of " << request.id;
            somePricedRequest = somePricedRequest || request.price.has_value();
        }
    }
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(seats, (std::set<int>{1, 4, 7})) << "motorbike, 4-seat and 7-seat car";
    EXPECT_TRUE(somePricedRequest);
}

INSTANTIATE_TEST_SUITE_P(Cities, DevServerServiceListTest,
                         ::testing::Values(CityCase{"ho_chi_minh", 10.772522, 106.698019, "hcm"},
                                           CityCase{"hanoi", 21.02889, 105.8525, "hn"},
                                           CityCase{"da_nang", 16.068, 108.2244, "dn"},
                                           CityCase{"thu_duc_near_hcm", 10.85, 106.77, "hcm"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevServerRideTest, ServiceListInEnglishReadsTheEnglishNames) {
    language = Language::en;
    const auto service = serviceAt(10.772522, 106.698019, "car4");
    ASSERT_TRUE(service.requests);
    const auto entry = serviceEntry(service.id);
    EXPECT_EQ(service.requests->front().name,
              entry["service"]["requests"][0]["name_en_us"].get<std::string>());
}

TEST_F(DevServerRideTest, DriversNearThePickupAreTheSameForTheSameQuestion) {
    const auto service = serviceAt(10.772522, 106.698019, "bike");
    const QueryParams query{{"lat", "10.772522"},
                            {"lng", "106.698019"},
                            {"service_id", service.id},
                            {"token", kUser1Token}};
    const auto first = ok(get("/v1/order/nearby_suppliers", query));
    const auto second = ok(get("/v1/order/nearby_suppliers", query));
    EXPECT_EQ(first, second);

    const auto& nearby = DevServer::data("drivers")["nearby"];
    const auto& counts = nearby["counts"]["bike"];
    ASSERT_TRUE(first.is_array());
    EXPECT_GE(first.size(), counts[0].get<std::size_t>());
    EXPECT_LE(first.size(), counts[1].get<std::size_t>());
    for (const auto& item : first) {
        const auto driver = NearByDriverModel::fromJson(item);
        EXPECT_LE(kilometres({10.772522, 106.698019}, {driver.lat, driver.lng}),
                  nearby["radius_km"].get<double>() + 0.01);
    }

    auto elsewhere = query;
    elsewhere[0].second = "10.790000";
    EXPECT_NE(ok(get("/v1/order/nearby_suppliers", elsewhere)), first);
}

TEST_F(DevServerRideTest, NoDriversFarFromEveryCity) {
    const auto service = serviceAt(16.068, 108.2244, "bike");
    // Hue lies about 80 km from Da Nang's centre.
    const auto drivers = ok(get("/v1/order/nearby_suppliers", {{"lat", "16.463700"},
                                                               {"lng", "107.590900"},
                                                               {"service_id", service.id},
                                                               {"token", kUser1Token}}));
    EXPECT_EQ(drivers, nlohmann::json::array());
}

TEST_F(DevServerRideTest, NoServiceFarFromEveryCity) {
    // Huế and Phan Thiết lie beyond the service areas of Da Nang and Ho Chi Minh City.
    EXPECT_TRUE(servicesAt(16.4637, 107.5909).empty());
    EXPECT_TRUE(servicesAt(10.9289, 108.1022).empty());
}

TEST_F(DevServerRideTest, NearbyDriversNeedTheCallersOwnToken) {
    const auto service = serviceAt(10.772522, 106.698019, "bike");
    const auto answer = get("/v1/order/nearby_suppliers", {{"lat", "10.772522"},
                                                           {"lng", "106.698019"},
                                                           {"service_id", service.id},
                                                           {"token", kUser2Token}});
    EXPECT_EQ(answer.status, 400);
    EXPECT_THAT(answer.description(), ::testing::HasSubstr("token"));
}

TEST_F(DevServerRideTest, ArrivalTimeFollowsTheDistanceAtTheCitySpeed) {
    const auto& services = DevServer::data("services");
    double speed = 0;
    for (const auto& city : services["cities"]) {
        if (city["id"] == "hcm") {
            speed = city["speed_kmh"].get<double>();
        }
    }
    struct Case {
        const char* name;
        double lat;
        double lng;
    };
    const std::vector<Case> drivers{{"next door", 10.772600, 106.698100},
                                    {"across the district", 10.7801, 106.6999},
                                    {"at the airport", 10.81889, 106.65194}};
    double last = 0;
    for (const auto& c : drivers) {
        for (const char* path : {"/ml/ride_hailing_eta", "/staging/api/v1/ride_hailing_eta"}) {
            const auto eta = EtaModel::fromJson(ok(get(path, {{"lat_a", "10.772522"},
                                                              {"lng_a", "106.698019"},
                                                              {"lat_b", decimal(c.lat)},
                                                              {"lng_b", decimal(c.lng)}})));
            const double km = kilometres({10.772522, 106.698019}, {c.lat, c.lng}) *
                              services["road_factor"].get<double>();
            EXPECT_EQ(eta.eta, std::max(1.0, std::ceil(km / speed * 60))) << c.name << path;
            EXPECT_GE(eta.eta, last) << c.name;
            last = eta.eta;
        }
    }
}

struct BookNowCase {
    const char* name;
    const char* code;
    const char* kind;  // "" for no service chosen
    int status;
};

void PrintTo(const BookNowCase& c, std::ostream* out) {
    *out << c.name;
}

class DevServerBookNowTest : public test::StandInTest,
                             public ::testing::WithParamInterface<BookNowCase> {};

TEST_P(DevServerBookNowTest, FindsTheDriverBehindACodeForTheChosenService) {
    const auto& c = GetParam();
    const std::string serviceId =
        std::string(c.kind).empty() ? std::string() : serviceAt(10.772522, 106.698019, c.kind).id;
    HttpRequest request;
    // Encoded as one path segment, as the module sends it ("+" becomes "%2B").
    request.path = "/api/v3/private/supplier/booknow-code/" +
                   QByteArray(c.code).toPercentEncoding().toStdString();
    request.query = {{"service_id", serviceId}};
    request.headers = signedIn();
    const auto answer = send(request);
    ASSERT_EQ(answer.status, c.status) << answer.description();
    if (c.status != 200) {
        EXPECT_FALSE(answer.description().empty());
        return;
    }
    const auto driver = DriverInfoBookNowModel::fromJson(*answer.body);
    for (const auto& entry : DevServer::data("drivers")["booknow"]) {
        if (entry["code"] == c.code) {
            EXPECT_EQ(driver.driverName, entry["driver"]["driver_namne"].get<std::string>());
            EXPECT_EQ(driver.id, entry["driver"]["id"].get<std::string>());
            EXPECT_EQ(driver.driverPlateNumber,
                      entry["driver"]["driver_plate_number"].get<std::string>());
            // The portrait the stand-in draws, at its own address.
            if (entry["driver"].contains("driver_avatar")) {
                EXPECT_EQ(driver.driverAvatar,
                          server.baseUrl() + "/static/tindaro/drivers/" + *driver.id + ".png");
            } else {
                EXPECT_FALSE(driver.driverAvatar);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DevServerBookNowTest,
    ::testing::Values(BookNowCase{"motorbike_driver_for_motorbike", "1234", "bike", 200},
                      BookNowCase{"no_service_chosen", "5678", "", 200},
                      BookNowCase{"code_with_plus", "+123", "car4", 200},
                      BookNowCase{"driver_without_rating_or_avatar", "1357", "bike", 200},
                      BookNowCase{"motorbike_driver_for_a_car", "1234", "car4", 404},
                      BookNowCase{"unknown_code", "0000", "bike", 404},
                      BookNowCase{"code_with_a_slash", "12/4", "bike", 404}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tindaro::devserver
