#include "data/models/auto_complete_model.h"
#include "data/models/auto_complete_properties_model.h"
#include "data/models/entrance_model.h"
#include "data/models/feature_model.h"
#include "data/models/geo_reverse_model.h"
#include "data/models/geometry_model.h"
#include "data/models/near_by_model.h"
#include "support/json_cases.h"

namespace tindaro {
namespace {

using nlohmann::json;

json entranceJson(const std::string& shortName) {
    return {
        {"name", "Cổng " + shortName}, {"short_name", shortName}, {"coordinate", {10.8, 106.7}}};
}

json featureJson(int entrances) {
    json list = json::array();
    for (int i = 0; i < entrances; ++i) {
        list.push_back(entranceJson("G" + std::to_string(i + 1)));
    }
    return {{"type", "Feature"},
            {"geometry", {{"type", "Point"}, {"coordinates", {106.6588, 10.8184}}}},
            {"properties",
             {{"place_id", "p1"},
              {"source", "tindaro"},
              {"name", "Sân bay Tân Sơn Nhất, Trường Sơn, Tân Bình"},
              {"sessiontoken", "s1"},
              {"distance", 120},
              {"entrances", list}}}};
}

TEST(EntranceModelTest, CoordinatesMustBeReals) {
    EXPECT_EQ(EntranceModel::fromJson(entranceJson("A")).coordinate,
              (std::vector<double>{10.8, 106.7}));
    EXPECT_FALSE(EntranceModel::fromJson(entranceJson("A")).selected);
    test::checkReaderCases(
        entranceJson("A"), [](const json& d) { EntranceModel::fromJson(d); },
        {{"integer coordinates",
          [](json& d) {
              d["coordinate"] = {10, 106};
          },
          "coordinate"},
         {"text coordinate",
          [](json& d) {
              d["coordinate"] = {"10.8", 106.7};
          },
          "coordinate"},
         {"no short name", [](json& d) { d.erase("short_name"); }, "short_name"},
         {"empty coordinate", [](json& d) { d["coordinate"] = json::array(); }, nullptr}});
}

TEST(GeometryModelTest, CoordinatesAcceptIntegersAndNumericTexts) {
    struct Case {
        const char* name;
        json coordinates;
        std::optional<std::vector<double>> expected;
    };
    const std::vector<Case> cases{
        {"reals", {106.7, 10.8}, std::vector<double>{106.7, 10.8}},
        {"integer and numeric text", {106, "10.8"}, std::vector<double>{106, 10.8}},
        {"exponent text", {"1.067e2", "-5"}, std::vector<double>{106.7, -5}},
        {"word", {"east", 10.8}, std::nullopt},
        {"text with trailing junk", {"10.8x", 1.0}, std::nullopt},
        {"empty text", {"", 1.0}, std::nullopt},
        {"bool", {true, 1.0}, std::nullopt},
        {"null item", {nullptr, 1.0}, std::nullopt},
        {"nested list", {{1.0}, 1.0}, std::nullopt},
    };
    for (const auto& c : cases) {
        const json geometry{{"type", "Point"}, {"coordinates", c.coordinates}};
        if (c.expected) {
            EXPECT_EQ(GeometryModel::fromJson(geometry).coordinates, *c.expected) << c.name;
        } else {
            EXPECT_THROW(GeometryModel::fromJson(geometry), JsonFormatError) << c.name;
        }
    }
}

TEST(AutoCompletePropertiesModelTest, LooseEntrancesAndNumberDistance) {
    const auto properties = featureJson(2)["properties"];
    const auto read = AutoCompletePropertiesModel::fromJson(properties);
    EXPECT_EQ(read.distance, 120.0);
    EXPECT_EQ(read.entrances.size(), 2U);

    for (const json& entrances : {json("G1"), json(nullptr), json::object()}) {
        auto changed = properties;
        changed["entrances"] = entrances;
        EXPECT_TRUE(AutoCompletePropertiesModel::fromJson(changed).entrances.empty()) << entrances;
    }
    auto missing = properties;
    missing.erase("entrances");
    EXPECT_TRUE(AutoCompletePropertiesModel::fromJson(missing).entrances.empty());

    test::checkReaderCases(
        properties, [](const json& d) { AutoCompletePropertiesModel::fromJson(d); },
        {{"zero distance", [](json& d) { d["distance"] = 0; }, nullptr},
         {"real distance", [](json& d) { d["distance"] = 12.5; }, nullptr},
         {"text distance", [](json& d) { d["distance"] = "12"; }, "distance"},
         {"no source", [](json& d) { d.erase("source"); }, "source"},
         {"name null", [](json& d) { d["name"] = nullptr; }, "name"},
         {"broken entrance", [](json& d) { d["entrances"][0].erase("name"); }, "name"}});
}

TEST(FeatureModelTest, MapsToAStopWithThePlacesEntrancesAsChosenNow) {
    FeatureModel feature = FeatureModel::fromJson(featureJson(2));
    const auto stop = feature.mapToRouteStop();
    EXPECT_EQ(stop.lat, 10.8184);
    EXPECT_EQ(stop.lng, 106.6588);
    EXPECT_EQ(stop.shortAddress, "Sân bay Tân Sơn Nhất");
    EXPECT_EQ(stop.address, feature.properties.name);
    EXPECT_EQ(stop.entrances, feature.properties.entrances);
    EXPECT_EQ(stop.entranceName(), std::nullopt);

    feature.properties.entrances[1].selected = true;
    EXPECT_EQ(feature.entranceName(), "G2");
    EXPECT_EQ(feature.nameAddress(), "G2 - Sân bay Tân Sơn Nhất");
    EXPECT_EQ(feature.detailAddress(), "Trường Sơn, Tân Bình");
    EXPECT_EQ(stop.entranceName(), std::nullopt) << "the stop made before keeps its own choice";
    EXPECT_EQ(feature.mapToRouteStop().entranceName(), "G2");

    auto noGeometry = featureJson(0);
    noGeometry.erase("geometry");
    const auto bare = FeatureModel::fromJson(noGeometry).mapToRouteStop();
    EXPECT_EQ(bare.lat, 0);
    EXPECT_EQ(bare.lng, 0);
}

TEST(FeatureModelTest, MoreThanThreeEntrancesIsMultiEntrance) {
    for (const auto& [count, multi] :
         {std::pair{0, false}, std::pair{3, false}, std::pair{4, true}}) {
        const auto feature = FeatureModel::fromJson(featureJson(count));
        EXPECT_EQ(feature.isMultiEntrance(), multi) << count;
        EXPECT_EQ(feature.haveEntrance(), count > 0) << count;
        EXPECT_EQ(feature.entranceLength(), static_cast<std::size_t>(count));
    }
    test::checkReaderCases(
        featureJson(1), [](const json& d) { FeatureModel::fromJson(d); },
        {{"geometry null", [](json& d) { d["geometry"] = nullptr; }, nullptr},
         {"no type", [](json& d) { d.erase("type"); }, "type"},
         {"no properties", [](json& d) { d.erase("properties"); }, "properties"},
         {"geometry a list", [](json& d) { d["geometry"] = json::array(); }, "geometry"}});
}

TEST(PlaceListModelsTest, ReadTheirEnvelopes) {
    const json autocomplete{{"source_list", {"tindaro", "google"}},
                            {"features", {featureJson(0), featureJson(4)}}};
    const auto read = AutoCompleteModel::fromJson(autocomplete);
    EXPECT_EQ(read.sourceList, (std::vector<std::string>{"tindaro", "google"}));
    EXPECT_EQ(read.features.size(), 2U);
    test::checkReaderCases(
        autocomplete, [](const json& d) { AutoCompleteModel::fromJson(d); },
        {{"no source list", [](json& d) { d.erase("source_list"); }, nullptr},
         {"source list of numbers", [](json& d) { d["source_list"] = {1}; }, "source_list"},
         {"no features", [](json& d) { d.erase("features"); }, "features"},
         {"features an object", [](json& d) { d["features"] = json::object(); }, "features"}});

    EXPECT_EQ(GeoReverseModel::fromJson({{"data", featureJson(0)}}).data.properties.source,
              "tindaro");
    EXPECT_THROW(GeoReverseModel::fromJson({{"data", nullptr}}), JsonFormatError);
    EXPECT_EQ(NearByModel::fromJson({{"source", "geo"}, {"items", {featureJson(1)}}}).items.size(),
              1U);
    EXPECT_THROW(NearByModel::fromJson({{"items", json::array()}}), JsonFormatError);
}

}  // namespace
}  // namespace tindaro
