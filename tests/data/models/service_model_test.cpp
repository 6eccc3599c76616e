#include "data/models/service_model.h"

#include "config/language.h"
#include "support/json_cases.h"

namespace tindaro {
namespace {

using nlohmann::json;

const json kBike = {
    {"_id", "bike"},
    {"name", "Xe máy"},
    {"description_vi_vn", "Xe máy 2 chỗ"},
    {"description_en_us", "Two-seat motorbike"},
    {"icon_url", "https://cdn.zorvane.vn/services/bike.png"},
    {"vehicle_info", {{"name_vi_vn", "Xe máy"}, {"color_en_us", "red"}, {"number_of_seats", 2}}},
    {"delivery_type", "RIDE"},
    {"default_vehicles", {"wave", "vision"}},
    {"currency", "VND"},
    {"requests",
     {{{"_id", "req-pet"}, {"type", "BOOLEAN"}, {"name_en_us", "Bring a pet"}},
      {{"_id", "req-bags"}, {"type", "NUMBER"}, {"name_en_us", "Bags"}}}}};

class ServiceModelTest : public ::testing::Test {
protected:
    static ServiceModel read(const json& map) { return ServiceModel::fromJson(map, Language::en); }
};

TEST_F(ServiceModelTest, ReadsEveryField) {
    const auto service = read(kBike);
    EXPECT_EQ(service.id, "bike");
    EXPECT_EQ(service.name, "Xe máy");
    EXPECT_EQ(service.descriptionViVn, "Xe máy 2 chỗ");
    EXPECT_EQ(service.descriptionEnUs, "Two-seat motorbike");
    EXPECT_EQ(service.iconUrl, "https://cdn.zorvane.vn/services/bike.png");
    EXPECT_EQ(service.vehicleInfo, VehicleInfo{2});
    EXPECT_TRUE(service.isRideService());
    EXPECT_EQ(service.defaultVehicles, (std::vector<std::string>{"wave", "vision"}));
    EXPECT_EQ(service.currency, "VND");
    ASSERT_TRUE(service.requests);
    ASSERT_EQ(service.requests->size(), 2U);
    EXPECT_EQ((*service.requests)[0].name, "Bring a pet");
    EXPECT_EQ((*service.requests)[1].id, "req-bags");
}

TEST_F(ServiceModelTest, RequestsThatAreNoListMeanNone) {
    struct Case {
        const char* name;
        std::optional<json> requests;  // nothing: the key is left out
    };
    const std::vector<Case> cases{
        {"an object", json{{"_id", "req-pet"}}},
        {"a text", json("req-pet")},
        {"null", json(nullptr)},
        {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = kBike;
        if (c.requests) {
            document["requests"] = *c.requests;
        } else {
            document.erase("requests");
        }
        const auto service = read(document);
        EXPECT_FALSE(service.requests);
        EXPECT_FALSE(service.booleanRequests());
    }
}

TEST_F(ServiceModelTest, OptionalPartsMayBeLeftOut) {
    const auto service = read(
        json{{"_id", "car"}, {"name", "Ô tô"}, {"icon_url", "https://cdn.zorvane.vn/car.png"}});
    EXPECT_TRUE(service.defaultVehicles.empty());
    EXPECT_FALSE(service.vehicleInfo);
    EXPECT_FALSE(service.deliveryType);
    EXPECT_FALSE(service.requests);
    EXPECT_EQ(read(json{{"_id", "car"},
                        {"name", "Ô tô"},
                        {"icon_url", "https://cdn.zorvane.vn/car.png"},
                        {"vehicle_info", json::object()}})
                  .vehicleInfo,
              VehicleInfo{});
}

TEST_F(ServiceModelTest, RefusesMalformedServices) {
    test::checkReaderCases(
        kBike, [](const json& d) { read(d); },
        {{"empty request list", [](json& d) { d["requests"] = json::array(); }, nullptr},
         {"default vehicles null", [](json& d) { d["default_vehicles"] = nullptr; }, nullptr},
         {"id missing", [](json& d) { d.erase("_id"); }, "_id"},
         {"name null", [](json& d) { d["name"] = nullptr; }, "name"},
         {"icon missing", [](json& d) { d.erase("icon_url"); }, "icon_url"},
         {"description a number", [](json& d) { d["description_en_us"] = 1; }, "description_en_us"},
         {"request without an id", [](json& d) { d["requests"][1].erase("_id"); }, "_id"},
         {"request a text", [](json& d) { d["requests"][0] = "req-pet"; }, "special request"},
         {"default vehicles a text", [](json& d) { d["default_vehicles"] = "wave"; },
          "default_vehicles"},
         {"default vehicle a number", [](json& d) { d["default_vehicles"][1] = 2; },
          "default_vehicles"},
         {"vehicle info a list", [](json& d) { d["vehicle_info"] = json::array(); },
          "vehicle_info"},
         {"seats a real", [](json& d) { d["vehicle_info"]["number_of_seats"] = 2.0; },
          "number_of_seats"},
         {"vehicle colour a number though not kept",
          [](json& d) { d["vehicle_info"]["color_vi_vn"] = 3; }, "color_vi_vn"}});
}

}  // namespace
}  // namespace tindaro
