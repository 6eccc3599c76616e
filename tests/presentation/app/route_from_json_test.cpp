/*
 * Checks routeFromJson, which turns a route name and a JSON argument into route settings. The name
 * is kept as given, and the argument becomes the typed record that route takes, held in a
 * std::any. A table pairs each route with its JSON and a checker that casts the std::any to the
 * expected type and inspects it, and one test runs every row.
 */
#include "presentation/app/route_from_json.h"

#include "domain/entities/for_other_booking_info/for_other_booking_info.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/navigation/arguments/pick_address_arguments.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

using nlohmann::json;

// A stop in the JSON form the routes read, with address, short_address, lat and lng keys.
const json kStop = {{"address", "Chợ Bến Thành, Lê Lợi, Quận 1"},
                    {"short_address", "Chợ Bến Thành"},
                    {"lat", 10.772461},
                    {"lng", 106.698055}};

// One route case: a trace label, the route string, the JSON argument and the checker for the
// resulting record.
struct Row {
    const char* name;
    const char* route;
    json argument;
    /// Checks the argument record the route got.
    std::function<void(const std::any&)> check;
};

// Routes without an argument leave the std::any empty, even when the route's query string carries
// data. A null inside a stops list stays as an empty row rather than being dropped, as the
// route-editor row checks at index 1.
const std::vector<Row> kRows{
    {"home", "/", nullptr, [](const std::any& a) { EXPECT_FALSE(a.has_value()); }},
    {"booking link", "/booking?order_id=65f4b0c0de00000000000101", nullptr,
     [](const std::any& a) { EXPECT_FALSE(a.has_value()) << "the table reads the link"; }},
    {"pick address for a drop-off", "/pick-address",
     json{{"pickup", false}, {"lat", 10.77}, {"lng", 106.69}},
     [](const std::any& a) {
         // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
         // wrong record type fails the ASSERT.
         const auto* arguments = std::any_cast<PickAddressArguments>(&a);
         ASSERT_NE(arguments, nullptr);
         EXPECT_FALSE(arguments->isPickup);
         ASSERT_TRUE(arguments->latLng.has_value());
         EXPECT_DOUBLE_EQ(arguments->latLng->latitude(), 10.77);
         EXPECT_DOUBLE_EQ(arguments->latLng->longitude(), 106.69);
     }},
    {"booking with its stops", "/booking", json{{"stops", {kStop, kStop}}},
     [](const std::any& a) {
         const auto* params = std::any_cast<BookingParams>(&a);
         ASSERT_NE(params, nullptr);
         ASSERT_TRUE(params->routeStops.has_value());
         ASSERT_EQ(params->routeStops->size(), 2U);
         EXPECT_EQ(params->routeStops->front().shortAddress, "Chợ Bến Thành");
     }},
    {"route editor with an empty row", "/add-location",
     json{{"stops", {kStop, nullptr}}, {"selected", 1}},
     [](const std::any& a) {
         const auto* arguments = std::any_cast<AddLocationArguments>(&a);
         ASSERT_NE(arguments, nullptr);
         ASSERT_TRUE(arguments->routeStops.has_value());
         EXPECT_FALSE(arguments->routeStops->at(1).has_value());
         EXPECT_EQ(arguments->selectedIndex, 1);
     }},
    {"someone else", "/for-other-booking", json{{"name", "Mai"}, {"phone", "0901234567"}},
     [](const std::any& a) {
         // The value form of any_cast throws std::bad_any_cast on a mismatch, which gtest reports
         // as an unexpected exception in this row.
         EXPECT_EQ(std::any_cast<ForOtherBookingInfo>(a),
                   (ForOtherBookingInfo{.name = "Mai", .phone = "0901234567"}));
     }},
    {"a proposed place name", "/add-save-place", json{{"name", "Phòng gym"}},
     [](const std::any& a) { EXPECT_EQ(std::any_cast<std::string>(a), "Phòng gym"); }},
};

TEST(RouteFromJsonTest, EachRouteGetsTheRecordItTakes) {
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const auto settings = routeFromJson(row.route, row.argument);
        // The name is compared verbatim, query string included, as the booking-link row shows.
        EXPECT_EQ(settings.name, row.route);
        row.check(settings.arguments);
    }
}

}  // namespace
}  // namespace tindaro
