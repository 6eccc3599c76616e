#include "data/models/place_detail_model.h"
#include "data/models/save_place_model.h"
#include "support/json_cases.h"

namespace tindaro {
namespace {

using nlohmann::json;

const json kPlace = {{"address", "72 Lê Thánh Tôn, Bến Nghé, Quận 1"},
                     {"address_detail", "Tầng 5"},
                     {"code", "P1"},
                     {"contact_name", "An"},
                     {"contact_number", "0901234567"},
                     {"count", 3},
                     {"created_at", 1700000000.0},
                     {"location", {{"type", "Point"}, {"coordinates", {106.7, 10.8}}}},
                     {"type", "favorite_location"},
                     {"name", "Công ty"},
                     {"sort", 1},
                     {"updated_at", 1700000500.5},
                     {"user_id", "0901234567"}};

TEST(SavePlaceModelTest, EveryKeyIsRequiredWithItsKind) {
    const auto place = SavePlaceModel::fromJson(kPlace);
    const auto stop = place.mapToRouteStop();
    EXPECT_EQ(stop.lat, 10.8);
    EXPECT_EQ(stop.lng, 106.7);
    EXPECT_EQ(stop.shortAddress, "Công ty");
    EXPECT_EQ(stop.address, "72 Lê Thánh Tôn, Bến Nghé, Quận 1");

    std::vector<test::ReaderCase> cases;
    for (const auto& [key, value] : kPlace.items()) {
        cases.push_back({key.c_str(), [key = key](json& d) { d.erase(key); }, key.c_str()});
    }
    cases.push_back({"count a real", [](json& d) { d["count"] = 3.0; }, "count"});
    cases.push_back(
        {"created_at an integer", [](json& d) { d["created_at"] = 1700000000; }, "created_at"});
    cases.push_back({"location coordinates as texts",
                     [](json& d) {
                         d["location"]["coordinates"] = {"106.7", "10.8"};
                     },
                     nullptr});
    test::checkReaderCases(
        kPlace, [](const json& d) { SavePlaceModel::fromJson(d); }, cases);
}

TEST(PlaceDetailModelTest, GeometryAndLocationMustBeThere) {
    const json detail{{"name", "Chợ Hàn"},
                      {"formatted_address", "119 Trần Phú, Hải Châu, Đà Nẵng"},
                      {"geometry", {{"location", {{"lat", 16.0678}, {"lng", 108.2240}}}}},
                      {"types", {"market"}}};
    const auto stop = PlaceDetailModel::fromJson(detail).mapToRouteStop();
    EXPECT_EQ(stop.shortAddress, "119 Trần Phú");
    EXPECT_EQ(stop.lat, 16.0678);

    test::checkReaderCases(
        detail, [](const json& d) { PlaceDetailModel::fromJson(d); },
        {{"no geometry", [](json& d) { d.erase("geometry"); }, "geometry"},
         {"no location", [](json& d) { d["geometry"].erase("location"); }, "location"},
         {"integer lat", [](json& d) { d["geometry"]["location"]["lat"] = 16; }, "lat"},
         {"lat absent", [](json& d) { d["geometry"]["location"].erase("lat"); }, nullptr},
         {"types of numbers", [](json& d) { d["types"] = {1}; }, "types"},
         {"no address", [](json& d) { d.erase("formatted_address"); }, nullptr}});

    const PlaceDetail empty;
    const auto emptyStop = empty.mapToRouteStop();
    EXPECT_EQ(emptyStop.address, "");
    EXPECT_EQ(emptyStop.shortAddress, "");
    EXPECT_EQ(emptyStop.lat, 0);
}

}  // namespace
}  // namespace tindaro
