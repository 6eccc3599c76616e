#include "data/models/route_stop_model.h"

#include "support/json_cases.h"

namespace tindaro {
namespace {

using nlohmann::json;

const json kStop = {{"address", "Sân bay Tân Sơn Nhất, Trường Sơn, Tân Bình"},
                    {"short_address", "Sân bay Tân Sơn Nhất"},
                    {"lat", 10.8184},
                    {"lng", 106.6588},
                    {"mobile", "0901234567"},
                    {"name", "An"},
                    {"remarks", "Ga quốc nội"}};

TEST(RouteStopModelTest, ReadsWithTheRealRules) {
    const auto stop = RouteStopModel::fromJson(kStop);
    EXPECT_EQ(stop.remarks, "Ga quốc nội");
    EXPECT_FALSE(stop.entrances);
    test::checkReaderCases(
        kStop, [](const json& d) { RouteStopModel::fromJson(d); },
        {{"integer latitude", [](json& d) { d["lat"] = 10; }, "lat"},
         {"real with exponent", [](json& d) { d["lng"] = 1.066588e2; }, nullptr},
         {"text longitude", [](json& d) { d["lng"] = "106.6"; }, "lng"},
         {"short address null", [](json& d) { d["short_address"] = nullptr; }, "short_address"},
         {"address missing", [](json& d) { d.erase("address"); }, "address"},
         {"optional texts null",
          [](json& d) {
              d["mobile"] = nullptr;
              d["name"] = nullptr;
          },
          nullptr},
         {"remarks a number", [](json& d) { d["remarks"] = 1; }, "remarks"},
         {"entrances ignored", [](json& d) { d["entrances"] = "junk"; }, nullptr}});
}

TEST(RouteStopModelTest, WritesSevenKeysInOrderWithNulls) {
    const RouteStop stop("Hồ Gươm, Hoàn Kiếm, Hà Nội", 21.0287, 105.8524, "Hồ Gươm");
    EXPECT_EQ(
        RouteStopModel::fromEntity(stop).toJson().dump(),
        R"({"address":"Hồ Gươm, Hoàn Kiếm, Hà Nội","short_address":"Hồ Gươm","lat":21.0287,"lng":105.8524,"remarks":null,"name":null,"mobile":null})");
}

TEST(RouteStopModelTest, FromEntitySharesTheEntranceList) {
    RouteStop stop("a", 1, 2, "b", EntranceList(EntranceList{Entrance("n", "s", {1.0, 2.0})}));
    const auto model = RouteStopModel::fromEntity(stop);
    EXPECT_EQ(model.entrances, stop.entrances);
}

}  // namespace
}  // namespace tindaro
