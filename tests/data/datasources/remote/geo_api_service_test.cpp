#include "data/datasources/remote/geo_api_service.h"

#include "config/env/deployment_settings.h"
#include "support/async.h"
#include "support/platform_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class GeoApiServiceTest : public test::PlatformTest {
protected:
    GeoApiService& geo() { return *registry.get<GeoApiService>(); }
};

TEST_F(GeoApiServiceTest, ReverseGeocodingSendsItsKeyAndFixedBoundsAndReadsThePlace) {
    const auto place =
        test::await(geo().getGeoLocation(10.772461, 106.698055, "zorvane", "VN", 10));

    EXPECT_THAT(place.properties.name, ::testing::StartsWith("Chợ Bến Thành"));
    const auto received = server->requests().to("/stg/geo/v2/reverse");
    ASSERT_EQ(received.size(), 1U);
    EXPECT_THAT(
        received[0].query,
        ElementsAre(Pair("lat", "10.772461"), Pair("lng", "106.698055"), Pair("profile", "zorvane"),
                    Pair("boundary.country", "VN"), Pair("boundary.circle.radius", "10.0")));
    EXPECT_EQ(received[0].header("Api-Key"), "mobile_ " + settings->geoApiKey());
    EXPECT_EQ(received[0].header("Authorization"), "Bearer dev-access-token-1");
    EXPECT_EQ(received[0].header("Accepts-Version"), "2");
}

TEST_F(GeoApiServiceTest, NearbySearchSendsNoKeyHeaderAndReadsTheItems) {
    const auto places = test::await(geo().getNearByLocation(21.0288, 105.8525));

    ASSERT_FALSE(places.empty());
    const auto received = server->requests().to("/stg/geo/nearby");
    ASSERT_EQ(received.size(), 1U);
    EXPECT_THAT(received[0].query,
                ElementsAre(Pair("point.lat", "21.0288"), Pair("point.lon", "105.8525")));
    EXPECT_FALSE(received[0].hasHeader("Api-Key"));
    EXPECT_EQ(received[0].header("Accepts-Version"), "2");
}

}  // namespace
}  // namespace tindaro
