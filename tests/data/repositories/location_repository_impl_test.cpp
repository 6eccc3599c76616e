// The location repository over the stand-in platform and the device store: what each
// operation sends, what it reads back, and that every failure is a result, never a throw.

#include "data/repositories/location_repository_impl.h"

#include "core/error/http_client_error.h"
#include "core/error/json_format_error.h"
#include "data/datasources/local/app_database.h"
#include "support/async.h"
#include "support/log_capture.h"
#include "support/module_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using devserver::Fault;
using test::await;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

class LocationRepositoryTest : public test::ModuleTest {
protected:
    std::shared_ptr<LocationRepository> repository() { return registry.get<LocationRepository>(); }
};

TEST_F(LocationRepositoryTest, ReverseGeocodingAsksInVietnamWithinTenKilometres) {
    const auto place = await(repository()->getGeoLocation(10.772461, 106.698055));
    ASSERT_TRUE(place.isSuccess());
    ASSERT_TRUE(place.data());
    EXPECT_THAT(place.data()->properties.name, ::testing::StartsWith("Chợ Bến Thành"));

    const auto requests = received("/stg/geo/v2/reverse");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_THAT(
        requests.front().query,
        ElementsAre(Pair("lat", "10.772461"), Pair("lng", "106.698055"), Pair("profile", "zorvane"),
                    Pair("boundary.country", "VN"), Pair("boundary.circle.radius", "10.0")));
}

TEST_F(LocationRepositoryTest, NearbyPlacesAreTheAnswersItems) {
    const auto places = await(repository()->getNearByLocations(10.772461, 106.698055));
    ASSERT_TRUE(places.isSuccess());
    ASSERT_TRUE(places.data());
    ASSERT_FALSE(places.data()->empty());
    EXPECT_THAT(places.data()->front().properties.name, ::testing::StartsWith("Chợ Bến Thành"));
}

TEST_F(LocationRepositoryTest, PlacesRequestsCarryTheConfiguredKey) {
    const auto suggestions = await(
        repository()->queryAutoComplete({.text = "cho ben thanh", .lat = 10.77, .lng = 106.70}));
    ASSERT_TRUE(suggestions.isSuccess());
    ASSERT_TRUE(suggestions.data());
    ASSERT_FALSE(suggestions.data()->features.empty());
    const auto& first = suggestions.data()->features.front().properties;
    EXPECT_THAT(first.name, ::testing::StartsWith("Chợ Bến Thành"));

    const auto detail = await(repository()->getPlaceDetail(
        {.placeId = first.placeId.value_or(""), .fields = "name", .source = first.source}));
    ASSERT_TRUE(detail.isSuccess());
    ASSERT_TRUE(detail.data());
    EXPECT_TRUE(detail.data()->lat.has_value());

    const auto search = received("/places/v2/autocomplete");
    ASSERT_EQ(search.size(), 1U);
    EXPECT_THAT(search.front().query,
                Contains(Pair("api_key", "TindaroDevPlacesKey0000000000001")));
    const auto lookUp = received("/places/v2/detail");
    ASSERT_EQ(lookUp.size(), 1U);
    EXPECT_THAT(lookUp.front().query,
                Contains(Pair("api_key", "TindaroDevPlacesKey0000000000001")));
    EXPECT_THAT(lookUp.front().query,
                Contains(Pair("fields", "name,formatted_address,types,geometry")));
}

TEST_F(LocationRepositoryTest, SavedPlacesAddedAreListed) {
    const auto before = await(repository()->getSavePlaces());
    ASSERT_TRUE(before.isSuccess());
    ASSERT_TRUE(before.data());

    AddSavePlaceParams params;
    params.name = "Chợ";
    params.address = "Chợ Bến Thành, Quận 1, Hồ Chí Minh";
    params.location = {106.698055, 10.772461};
    const auto added = await(repository()->addSavePlace(params));
    ASSERT_TRUE(added.isSuccess()) << (added.error() ? added.error()->what() : "");

    const auto after = await(repository()->getSavePlaces());
    ASSERT_TRUE(after.isSuccess());
    EXPECT_EQ(after.data()->size(), before.data()->size() + 1);
}

TEST_F(LocationRepositoryTest, RecentStopsStartEmptyAndKeepWhatWasSaved) {
    const auto empty = await(repository()->getLocalRouteStops());
    ASSERT_TRUE(empty.isSuccess());
    ASSERT_TRUE(empty.data());
    EXPECT_THAT(*empty.data(), IsEmpty());

    const auto stop = test::sampleRoute(1)[0];
    ASSERT_TRUE(await(repository()->saveRouteStop(stop)).isSuccess());
    const auto stored = await(repository()->getLocalRouteStops());
    ASSERT_TRUE(stored.isSuccess());
    ASSERT_EQ(stored.data()->size(), 1U);
    EXPECT_EQ(stored.data()->front().address, stop.address);
}

TEST_F(LocationRepositoryTest, FailuresBecomeOneLoggedResult) {
    struct Case {
        const char* name;
        Fault fault;
        std::function<void(const Error&)> check;
    };
    const auto httpKind = [](HttpClientError::Kind kind, std::optional<int> status) {
        return [kind, status](const Error& error) {
            const auto* http = dynamic_cast<const HttpClientError*>(&error);
            ASSERT_NE(http, nullptr) << error.what();
            EXPECT_EQ(http->kind(), kind);
            EXPECT_EQ(http->response() ? std::optional(http->response()->statusCode) : std::nullopt,
                      status);
        };
    };
    const std::vector<Case> cases{
        {"server error",
         {.kind = Fault::Kind::Status, .status = 500},
         httpKind(HttpClientError::Kind::BadResponse, 500)},
        {"dropped connection",
         {.kind = Fault::Kind::DropConnection},
         [](const Error& error) {
             EXPECT_NE(dynamic_cast<const HttpClientError*>(&error), nullptr) << error.what();
         }},
        {"answer without its data object",
         {.kind = Fault::Kind::Status, .status = 200, .body = R"({"status": "ok"})"},
         [](const Error& error) {
             const auto* format = dynamic_cast<const JsonFormatError*>(&error);
             ASSERT_NE(format, nullptr) << error.what();
             EXPECT_EQ(format->key(), "data");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fault = c.fault;
        fault.pathPrefix = "/stg/geo/v2/reverse";
        server->faults().add(fault);
        test::LogCapture log;
        const auto place = await(repository()->getGeoLocation(10.772461, 106.698055));
        ASSERT_TRUE(place.isFailed());
        ASSERT_NE(place.error(), nullptr);
        c.check(*place.error());
        EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 1);
    }
}

TEST_F(LocationRepositoryTest, AStoreThatCannotBeWrittenFailsTheSave) {
    AppDatabase::closeDb();
    test::LogCapture log;
    const auto saved = await(repository()->saveRouteStop(test::sampleRoute(1)[0]));
    EXPECT_TRUE(saved.isFailed());
    EXPECT_NE(saved.error(), nullptr);
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 1);
}

}  // namespace
}  // namespace tindaro
