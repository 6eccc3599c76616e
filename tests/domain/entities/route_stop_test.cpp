#include "domain/entities/route_stop/route_stop.h"

#include "core/error/json_format_error.h"
#include "data/models/route_stop_model.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

Entrance entrance(const std::string& shortName, double lat, double lng, bool selected) {
    Entrance e("Cổng " + shortName, shortName, {lat, lng});
    e.selected = selected;
    return e;
}

RouteStop stopWith(std::vector<Entrance> entrances) {
    return RouteStop("1 Công xã Paris, Bến Nghé, Quận 1", 10.7798, 106.6990, "Nhà thờ Đức Bà",
                     EntranceList(std::move(entrances)));
}

TEST(RouteStopTest, LastSelectedEntranceNamesTheStopFirstSelectedPositionsIt) {
    const auto stop = stopWith(
        {entrance("A", 1, 2, false), entrance("B", 3, 4, true), entrance("C", 5, 6, true)});
    EXPECT_EQ(stop.entranceName(), "C");
    EXPECT_EQ(stop.nameWithEntrance(), "C - Nhà thờ Đức Bà");
    EXPECT_EQ(stop.detailWithEntrance(), "C - 1 Công xã Paris, Bến Nghé, Quận 1");
    const auto json = RouteStopModel::fromEntity(stop).toJson();
    EXPECT_EQ(json["lat"], 3.0);
    EXPECT_EQ(json["lng"], 4.0);
    EXPECT_EQ(json["short_address"], "C - Nhà thờ Đức Bà");
}

TEST(RouteStopTest, WithoutASelectedEntranceTheStopIsSentAsItIs) {
    for (const auto& stop :
         {stopWith({entrance("A", 1, 2, false)}), stopWith({}),
          RouteStop("Chợ Bến Thành, Quận 1", 10.772461, 106.698055, "Chợ Bến Thành")}) {
        EXPECT_FALSE(stop.entranceName());
        EXPECT_EQ(stop.nameWithEntrance(), stop.shortAddress);
        const auto json = RouteStopModel::fromEntity(stop).toJson();
        EXPECT_EQ(json["lat"], stop.lat);
        EXPECT_EQ(json["address"], stop.address);
    }
}

TEST(RouteStopTest, InitDefaultEntranceSelectsTheFirstOnlyWhenNoneIs) {
    struct Case {
        const char* name;
        std::vector<bool> before;
        std::vector<bool> after;
    };
    for (const auto& c : {Case{"none selected", {false, false}, {true, false}},
                          Case{"second already selected", {false, true}, {false, true}},
                          Case{"no entrances", {}, {}}}) {
        std::vector<Entrance> entrances;
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            entrances.push_back(entrance(std::string(1, char('A' + i)), 1, 2, c.before[i]));
        }
        auto stop = stopWith(entrances);
        stop.initDefaultEntrance();
        std::vector<bool> after;
        for (const auto& e : *stop.entrances) {
            after.push_back(e.selected);
        }
        EXPECT_EQ(after, c.after) << c.name;
    }
    RouteStop bare("x", 0, 0, "x");
    bare.initDefaultEntrance();
    EXPECT_EQ(bare.entrances, std::nullopt);

    auto stop = stopWith({entrance("A", 1, 2, false), entrance("B", 3, 4, false)});
    stop.initDefaultEntrance();
    EXPECT_EQ(stop.nameWithEntrance(), "A - Nhà thờ Đức Bà");
    EXPECT_EQ(stop.detailWithEntrance(), "A - 1 Công xã Paris, Bến Nghé, Quận 1");
}

TEST(EntranceTest, PositionIsClampedAndWrapped) {
    struct Case {
        std::vector<double> coordinate;
        std::optional<LatLng> expected;
    };
    const std::vector<Case> cases{
        {{}, std::nullopt},
        {{10.8}, std::nullopt},
        {{10.8, 106.7}, LatLng{10.8, 106.7}},
        {{95, 106.7}, LatLng{90, 106.7}},
        {{-95, 0}, LatLng{-90, 0}},
        {{0, 180}, LatLng{0, -180}},
        {{0, 190}, LatLng{0, -170}},
        {{0, -190}, LatLng{0, 170}},
        {{0, 540}, LatLng{0, -180}},
        {{1, 2, 3}, LatLng{1, 2}},
    };
    for (const auto& c : cases) {
        Entrance e("n", "s", c.coordinate);
        EXPECT_EQ(e.getLatLng(), c.expected) << ::testing::PrintToString(c.coordinate);
    }
}

TEST(RouteStopTest, CreateFromAHostMapNeedsAllFourKeys) {
    const auto stop = RouteStop::create({{"address", "Chợ Bến Thành, Lê Lợi, Quận 1"},
                                         {"short_address", "Chợ Bến Thành"},
                                         {"lat", 10.772461},
                                         {"lng", 106.698055},
                                         {"name", "ignored"}});
    EXPECT_EQ(stop.shortAddress, "Chợ Bến Thành");
    EXPECT_FALSE(stop.name);
    EXPECT_FALSE(stop.entrances);
    EXPECT_THROW(RouteStop::create({{"address", "a"}, {"lat", 1.0}, {"lng", 2.0}}),
                 JsonFormatError);
    EXPECT_THROW(
        RouteStop::create({{"address", "a"}, {"short_address", "b"}, {"lat", 10}, {"lng", 106.0}}),
        JsonFormatError)
        << "an integer latitude is not a real";
}

}  // namespace
}  // namespace tindaro
