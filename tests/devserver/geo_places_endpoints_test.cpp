#include "data/models/auto_complete_model.h"
#include "data/models/geo_reverse_model.h"
#include "data/models/near_by_model.h"
#include "data/models/place_detail_model.h"
#include "domain/entities/geo_location/string_ex.h"
#include "feature_writer.h"
#include "stand_in_fixture.h"

#include <gmock/gmock.h>

namespace tindaro::devserver {
namespace {

using test::kGeoKey;
using test::kPlacesKey;
using ::testing::StartsWith;

using DevServerGeoTest = test::StandInTest;

/// Every coordinate of a feature, raw, must be a real: the module refuses integers there.
void expectRealCoordinates(const nlohmann::json& feature) {
    for (const auto& value : feature["geometry"]["coordinates"]) {
        EXPECT_TRUE(value.is_number_float()) << feature.dump();
    }
    for (const auto& entrance : feature["properties"]["entrances"]) {
        for (const auto& value : entrance["coordinate"]) {
            EXPECT_TRUE(value.is_number_float()) << entrance.dump();
        }
    }
}

TEST(DevServerFeatureWriterTest, WritesWholeCoordinatesAsReals) {
    Place place{"p",
                "hcm",
                "landmark",
                "Nơi",
                "Đường 1, Quận 1",
                {10.0, 106.0},
                {{"Cổng Bắc", "Bắc", {10.0, 106.0}}}};
    const auto feature = FeatureWriter::feature(place, "tindaro", {0.0, "st"});
    expectRealCoordinates(feature);
    EXPECT_THAT(feature.dump(), ::testing::HasSubstr("[106.0,10.0]"));
    EXPECT_THAT(feature.dump(), ::testing::HasSubstr("[10.0,106.0]"));
    EXPECT_EQ(feature["properties"]["name"], "Nơi, Đường 1, Quận 1");
}

struct TypedCase {
    const char* name;
    const char* typed;
    double lat;
    double lng;
    const char* found;
    /// The place must come first, not only somewhere in the list.
    bool first;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class DevServerAutocompleteTest : public test::StandInTest,
                                  public ::testing::WithParamInterface<TypedCase> {};

TEST_P(DevServerAutocompleteTest, FindsPlacesWhateverTheAccentsAndCase) {
    const auto& c = GetParam();
    const auto body =
        ok(get("/dplaces/ios/v2/autocomplete", {{"text", c.typed},
                                                {"api_key", kPlacesKey},
                                                {"focus.point.lon", decimal(c.lng)},
                                                {"focus.point.lat", decimal(c.lat)}}));
    const auto places = AutoCompleteModel::fromJson(body);
    EXPECT_EQ(places.sourceList, std::vector<std::string>{"tindaro"});
    ASSERT_FALSE(places.features.empty());
    EXPECT_LE(places.features.size(), 10U);
    const std::string wanted = std::string(c.found) + ", ";
    const auto hit = std::ranges::find_if(places.features, [&](const Feature& feature) {
        return feature.properties.name.starts_with(wanted);
    });
    ASSERT_NE(hit, places.features.end()) << c.found << " not suggested";
    if (c.first) {
        EXPECT_EQ(hit, places.features.begin());
    }
    EXPECT_EQ(StringEx::nameAddress(hit->properties.name), c.found);
    for (std::size_t i = 0; i < places.features.size(); ++i) {
        const auto& properties = places.features[i].properties;
        EXPECT_EQ(properties.source, "tindaro");
        EXPECT_TRUE(properties.placeId);
        EXPECT_TRUE(properties.sessiontoken);
        EXPECT_EQ(properties.sessiontoken, places.features[0].properties.sessiontoken);
        expectRealCoordinates(body["features"][i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, DevServerAutocompleteTest,
    ::testing::Values(
        TypedCase{"ben_thanh", "ben thanh", 10.8, 106.7, "Chợ Bến Thành", false},
        TypedCase{"market_without_accents", "cho ben thanh", 10.8, 106.7, "Chợ Bến Thành", true},
        TypedCase{"lake_without_accents", "ho hoan kiem", 21.03, 105.85, "Hồ Hoàn Kiếm", true},
        TypedCase{"upper_case_with_accents", "NHÀ THỜ ĐỨC BÀ", 10.78, 106.7,
                  "Nhà thờ Đức Bà Sài Gòn", true},
        TypedCase{"market_in_da_nang", "cho han", 16.06, 108.22, "Chợ Hàn", true},
        TypedCase{"beach", "bai bien my khe", 16.06, 108.24, "Bãi biển Mỹ Khê", true},
        TypedCase{"bridge", "cau rong", 16.06, 108.22, "Cầu Rồng", true},
        TypedCase{"half_typed", "Bưu điện Trung tâm S", 10.78, 106.7, "Bưu điện Trung tâm Sài Gòn",
                  false},
        TypedCase{"airport_by_its_name", "tan son nhat", 10.8, 106.66,
                  "Sân bay Quốc tế Tân Sơn Nhất", false},
        TypedCase{"airport_in_hanoi", "san bay quoc te noi bai", 21.03, 105.85,
                  "Sân bay Quốc tế Nội Bài", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevServerGeoTest, AutocompleteNamesTheSourceByBaseAndAskedSource) {
    struct Case {
        const char* base;
        std::optional<std::string> source;
        const char* answered;
    };
    const std::vector<Case> cases{
        {"/gplaces/ios", std::nullopt, "google"},  {"/gplaces/ios", "google", "google"},
        {"/dplaces/ios", std::nullopt, "tindaro"}, {"/dplaces/ios", "Google", "tindaro"},
        {"/places", "google", "google"},           {"/places", std::nullopt, "tindaro"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " " + c.source.value_or("-"));
        QueryParams query{{"text", "ho hoan kiem"}, {"api_key", kPlacesKey}};
        if (c.source) {
            query.emplace_back("source", *c.source);
        }
        query.emplace_back("focus.point.lon", "105.85");
        query.emplace_back("focus.point.lat", "21.03");
        const auto places =
            AutoCompleteModel::fromJson(ok(get(std::string(c.base) + "/v2/autocomplete", query)));
        ASSERT_FALSE(places.features.empty());
        EXPECT_EQ(places.features.front().properties.source, c.answered);
        EXPECT_EQ(places.sourceList, std::vector<std::string>{c.answered});
    }
}

TEST_F(DevServerGeoTest, PlaceDetailOfASuggestion) {
    const auto places = AutoCompleteModel::fromJson(
        ok(get("/gplaces/ios/v2/autocomplete", {{"text", "cau rong"},
                                                {"api_key", kPlacesKey},
                                                {"source", "google"},
                                                {"focus.point.lon", "108.22"},
                                                {"focus.point.lat", "16.06"}})));
    ASSERT_FALSE(places.features.empty());
    const auto& chosen = places.features.front();
    // Like Google's predictions, the suggestion has neither a position nor entrances: the
    // detail gives the position.
    ASSERT_TRUE(chosen.properties.placeId);
    EXPECT_FALSE(chosen.geometry);
    EXPECT_FALSE(chosen.haveEntrance());
    const auto ours = AutoCompleteModel::fromJson(
        ok(get("/dplaces/ios/v2/autocomplete", {{"text", "cau rong"},
                                                {"api_key", kPlacesKey},
                                                {"focus.point.lon", "108.22"},
                                                {"focus.point.lat", "16.06"}})));
    ASSERT_FALSE(ours.features.empty());
    ASSERT_EQ(ours.features.front().properties.placeId, chosen.properties.placeId);
    ASSERT_TRUE(ours.features.front().geometry);
    const auto& position = ours.features.front().geometry->coordinates;

    for (const char* base : {"/gplaces/ios", "/dplaces/ios", "/places"}) {
        SCOPED_TRACE(base);
        const auto body = ok(get(std::string(base) + "/v2/detail",
                                 {{"place_id", *chosen.properties.placeId},
                                  {"api_key", kPlacesKey},
                                  {"sessiontoken", *chosen.properties.sessiontoken},
                                  {"fields", "name,formatted_address,types,geometry"},
                                  {"source", "google"},
                                  {"address", chosen.properties.name}}));
        const auto detail = PlaceDetailModel::fromJson(body);
        EXPECT_EQ(detail.formattedAddress, chosen.properties.name);
        EXPECT_EQ(detail.lat, position[1]);
        EXPECT_EQ(detail.lng, position[0]);
        EXPECT_EQ(detail.mapToRouteStop().shortAddress, "Cầu Rồng");
        EXPECT_EQ(body["types"].size(), 1U);
    }

    const auto onlyGeometry = ok(get("/places/v2/detail", {{"place_id", *chosen.properties.placeId},
                                                           {"api_key", kPlacesKey},
                                                           {"fields", "geometry"}}));
    EXPECT_TRUE(onlyGeometry.contains("geometry"));
    EXPECT_FALSE(onlyGeometry.contains("formatted_address")) << "only the fields asked for";

    const auto unknown =
        get("/places/v2/detail", {{"place_id", "no-such-place"}, {"api_key", kPlacesKey}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_FALSE(unknown.description().empty());
}

HttpRequest reverse(const std::string& base, double lat, double lng, const char* country,
                    std::optional<std::string> apiKey) {
    HttpRequest request;
    request.path = base + "/geo/v2/reverse";
    request.query = {{"lat", std::to_string(lat)},
                     {"lng", std::to_string(lng)},
                     {"profile", "zorvane"},
                     {"boundary.country", country},
                     {"boundary.circle.radius", "10.0"}};
    request.headers = test::StandInTest::signedIn();
    if (apiKey) {
        request.headers.emplace_back("Api-Key", *apiKey);
    }
    return request;
}

TEST_F(DevServerGeoTest, ReverseGeocodingGivesTheNearestPlaceWithItsEntrances) {
    for (const std::string base : {"", "/stg"}) {
        SCOPED_TRACE(base);
        const auto answer =
            send(reverse(base, 10.81889, 106.65194, "VN", std::string("mobile_ ") + kGeoKey));
        ASSERT_EQ(answer.status, 200) << answer.description();
        expectRealCoordinates((*answer.body)["data"]);
        const auto place = GeoReverseModel::fromJson(*answer.body).data;
        EXPECT_THAT(place.properties.name, StartsWith("Sân bay Quốc tế Tân Sơn Nhất, "));
        ASSERT_TRUE(place.haveEntrance());
        for (const auto& entrance : place.properties.entrances) {
            EXPECT_FALSE(entrance.shortName.empty());
            ASSERT_EQ(entrance.coordinate.size(), 2U);
            EXPECT_NEAR(entrance.coordinate[0], 10.81889, 0.05) << "latitude first";
        }
    }
}

TEST_F(DevServerGeoTest, ReverseGeocodingFindsNothingFarFromEveryPlace) {
    const auto key = std::string("mobile_ ") + kGeoKey;
    const auto atSea = send(reverse("", 9.5, 112.0, "VN", key));
    EXPECT_EQ(atSea.status, 404);
    EXPECT_FALSE(atSea.description().empty());
    EXPECT_EQ(send(reverse("", 10.772522, 106.698019, "TH", key)).status, 404)
        << "only Vietnam is known";
}

TEST_F(DevServerGeoTest, ReverseGeocodingNeedsTheGeoKey) {
    struct Case {
        const char* name;
        std::optional<std::string> key;
        int status;
    };
    const std::vector<Case> cases{
        {"no key", std::nullopt, 403},
        {"bare key", std::string(kGeoKey), 403},
        {"key of another service", std::string("mobile_ ") + kPlacesKey, 403},
        {"right key", std::string("mobile_ ") + kGeoKey, 200}};
    for (const auto& c : cases) {
        const auto answer = send(reverse("/stg", 21.02889, 105.8525, "VN", c.key));
        EXPECT_EQ(answer.status, c.status) << c.name;
        if (c.status != 200) {
            EXPECT_FALSE(answer.description().empty()) << c.name;
        }
    }
}

TEST_F(DevServerGeoTest, NearbyPlacesNearestFirstWithoutAKey) {
    for (const std::string base : {"", "/stg"}) {
        SCOPED_TRACE(base);
        const auto body =
            ok(get(base + "/geo/nearby", {{"point.lat", "21.02889"}, {"point.lon", "105.8525"}}));
        const auto places = NearByModel::fromJson(body);
        ASSERT_FALSE(places.items.empty());
        EXPECT_LE(places.items.size(), DevServer::data("geo")["nearby_limit"].get<std::size_t>());
        EXPECT_THAT(places.items.front().properties.name, StartsWith("Hồ Hoàn Kiếm, "));
        for (std::size_t i = 1; i < places.items.size(); ++i) {
            EXPECT_LE(places.items[i - 1].properties.distance, places.items[i].properties.distance);
        }
        for (const auto& item : body["items"]) {
            expectRealCoordinates(item);
        }
    }
}

}  // namespace
}  // namespace tindaro::devserver
