// Arrival time of the nearest driver: the choice of driver on its own, then the whole call
// against the stand-in platform.

#include "domain/usecases/order/get_eta_use_case.h"

#include "support/async.h"
#include "support/module_fixture.h"

#include <gmock/gmock.h>
#include <cmath>
#include <limits>

namespace tindaro {
namespace {

using test::await;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

struct NearestRow {
    const char* name;
    std::vector<NearByDriver> drivers;
    double lat;
    double lng;
    std::optional<std::size_t> expected;
};

void PrintTo(const NearestRow& row, std::ostream* out) {
    *out << row.name;
}

class NearestDriverTest : public ::testing::TestWithParam<NearestRow> {};

TEST_P(NearestDriverTest, PicksByThePlainDistanceInDegrees) {
    const auto& row = GetParam();
    const auto* nearest = GetEtaUseCase::nearestDriver(row.drivers, row.lat, row.lng);
    if (!row.expected) {
        EXPECT_EQ(nearest, nullptr);
        return;
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest - row.drivers.data(), static_cast<std::ptrdiff_t>(*row.expected));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Drivers, NearestDriverTest,
    ::testing::Values(
        NearestRow{"equal_drivers_first_wins", {{10.0, 106.0}, {10.0, 106.0}}, 10.1, 106.1, 0},
        NearestRow{"later_nearer_driver", {{10.0, 106.0}, {10.09, 106.09}}, 10.1, 106.1, 1},
        NearestRow{"no_driver", {}, 10.1, 106.1, std::nullopt},
        NearestRow{"not_a_number_is_never_taken", {{kNaN, 106.0}, {10.5, 106.5}}, 10.1, 106.1, 1},
        NearestRow{"only_not_a_number", {{kNaN, kNaN}}, 10.1, 106.1, std::nullopt},
        // 0.0100 degrees north against 0.0102 degrees east: on the ground (at 21 degrees
        // north) the eastern driver is nearer, but degrees are compared as they are.
        NearestRow{"no_latitude_correction", {{21.0100, 105.8}, {21.0, 105.8102}}, 21.0, 105.8, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class GetEtaUseCaseTest : public test::ModuleTest {
protected:
    DataState<Eta> etaFrom(double lat, double lng, const std::string& serviceId) {
        const auto useCase = registry.get<GetEtaUseCase>();
        return await(useCase->call(GetEtaParams{
            .routeStop = RouteStop("Điểm đón", lat, lng, "Điểm đón"), .serviceId = serviceId}));
    }

    static constexpr const char* kBike = "65f1a0c0de0000000000b101";
    static constexpr const char* kEtaPath = "/staging/api/v1/ride_hailing_eta";
};

TEST_F(GetEtaUseCaseTest, AsksFromThePickupToTheNearestDriverOfTheList) {
    const double lat = 10.772461;
    const double lng = 106.698055;
    const auto eta = etaFrom(lat, lng, kBike);
    ASSERT_TRUE(eta.isSuccess()) << (eta.error() ? eta.error()->what() : "");
    ASSERT_TRUE(eta.data());

    const auto drivers =
        await(registry.get<ApiServices>()->getNearByDriver(lat, lng, kBike, config->token));
    ASSERT_FALSE(drivers.empty());
    // The reference: the driver with the smallest squared degree distance, first of equals.
    std::size_t best = 0;
    for (std::size_t i = 1; i < drivers.size(); ++i) {
        const auto square = [&](const NearByDriver& d) {
            return (d.lat - lat) * (d.lat - lat) + (d.lng - lng) * (d.lng - lng);
        };
        if (square(drivers[i]) < square(drivers[best])) {
            best = i;
        }
    }
    const auto requests = received(kEtaPath);
    ASSERT_EQ(requests.size(), 1U);
    ASSERT_EQ(requests.front().query.size(), 4U);
    EXPECT_THAT(requests.front().query[0], Pair("lat_a", "10.772461"));
    EXPECT_THAT(requests.front().query[1], Pair("lng_a", "106.698055"));
    EXPECT_EQ(std::stod(requests.front().query[2].second), drivers[best].lat);
    EXPECT_EQ(std::stod(requests.front().query[3].second), drivers[best].lng);
}

TEST_F(GetEtaUseCaseTest, NoDriverNearbyFailsWithoutAnErrorAndAsksForNoArrivalTime) {
    // Vũng Tàu lies beyond the drivers' reach from the city centre.
    const auto eta = etaFrom(10.346, 107.084, kBike);
    EXPECT_TRUE(eta.isFailed());
    EXPECT_EQ(eta.error(), nullptr);
    EXPECT_EQ(received("/v1/order/nearby_suppliers").size(), 1U);
    EXPECT_THAT(received(kEtaPath), IsEmpty());
}

TEST_F(GetEtaUseCaseTest, AFailedDriverRequestPassesItsError) {
    server->faults().add({.kind = devserver::Fault::Kind::Status,
                          .status = 503,
                          .pathPrefix = "/v1/order/nearby_suppliers"});
    const auto eta = etaFrom(10.772461, 106.698055, kBike);
    EXPECT_TRUE(eta.isFailed());
    EXPECT_NE(eta.error(), nullptr);
    EXPECT_THAT(received(kEtaPath), IsEmpty());
}

TEST_F(GetEtaUseCaseTest, CallingWithoutParamsIsAProgrammingError) {
    const auto useCase = registry.get<GetEtaUseCase>();
    EXPECT_THROW(await(useCase->call(std::nullopt)), std::invalid_argument);
}

}  // namespace
}  // namespace tindaro
