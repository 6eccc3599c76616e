/*
 * Checks that each AnalyticsEvent factory yields the action name, screen name and JSON payload
 * expected for it. A table pairs each factory call with those three expected values. The loop
 * compares action and screen directly, and compares the payload as dumped text against the
 * expected text re-dumped as ordered JSON, so the keys and their order must both match. Stops come
 * from a helper whose fields grow with the index, so each expected address and coordinate follows
 * from the stop's position in the route.
 */
#include "platform_channel/analytics_event.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

using nlohmann::ordered_json;

// Stop i gets address "Address i", latitude 10.5 + i, longitude 106.0 + i and "Stop i" as its
// fourth argument, so route(4)[2] sits at 12.5, 108.0; a count of zero or less gives an empty
// route.
std::vector<RouteStop> route(int count) {
    std::vector<RouteStop> stops;
    for (int i = 0; i < count; ++i) {
        stops.emplace_back("Address " + std::to_string(i), 10.5 + i, 106.0 + i,
                           "Stop " + std::to_string(i));
    }
    return stops;
}

TEST(AnalyticsEventTest, BuildsEachEventWithItsExactData) {
    const auto stops = route(4);
    // A copy of stop 1 with a name set. The recent-place case expects that name as
    // category_address, while the saved-place case, given the unnamed stops[1], expects null
    // there.
    auto contact = stops[1];
    contact.name = "Chị Lan";
    // One expected event: a label for the failure trace, the factory's result, and the action,
    // screen and payload text it must carry.
    struct Case {
        const char* name;
        AnalyticsEvent event;
        const char* action;
        const char* screen;
        const char* data;  // nullptr: no data at all
    };
    // The booking rows fix how stops map to fields. The drop-off is the second stop even on longer
    // routes. The stp_ fields list, as bracketed text, the stops after the first and before the
    // last: two stops give no stp_ keys, three give stop 1, four give stops 1 and 2. The add-stop
    // row lists every stop instead.
    const std::vector<Case> cases{
        {"home opened", AnalyticsEvent::homeOpened(), "Screen_Tindaro_Home", "Screen_Tindaro_Home",
         nullptr},
        {"saved place: its stop carries no name", AnalyticsEvent::homeSavedPlaceSelected(stops[1]),
         "Tindaro_Home_select_dropoff", "Screen_Tindaro_Home",
         R"({"type":"saved_place","droppoff_address":"Address 1","droppoff_lat":11.5,"droppoff_lng":107.0,"category_address":null})"},
        {"recent place with a contact name", AnalyticsEvent::homeRecentPlaceSelected(contact),
         "Tindaro_Home_select_dropoff", "Screen_Tindaro_Home",
         R"({"type":"recommend","droppoff_address":"Address 1","droppoff_lat":11.5,"droppoff_lng":107.0,"category_address":"Chị Lan"})"},
        {"destination field", AnalyticsEvent::homeDestinationFieldTapped(),
         "Tindaro_Home_select_dropoff", "Screen_Tindaro_Home",
         R"({"type":"manual_input","category_address":null})"},
        {"new saved place",
         AnalyticsEvent::homeNewSavedPlace("Nhà", "12 Lý Tự Trọng", std::nullopt, "An",
                                           "0901234567"),
         "Tindaro_Home_new_saved_places", "Screen_Tindaro_Home",
         R"({"name":"Nhà","address":"12 Lý Tự Trọng","address_detail":null,"contact_name":"An","phone_number":"0901234567"})"},
        {"location with only a pickup", AnalyticsEvent::locationCurrentStop(&stops[0], nullptr),
         "Screen_Tindaro_Location", "Screen_Tindaro_Location",
         R"({"pickup_address":"Address 0","pickup_lat":10.5,"pickup_lng":106.0,"droppoff_address":null,"droppoff_lat":null,"droppoff_lng":null})"},
        {"confirm pickup", AnalyticsEvent::locationPickupConfirmed("Cổng số 2", &stops[0]),
         "Tindaro_Location_confirm_pickup", "Screen_Tindaro_Location",
         R"({"note_location":"Cổng số 2","pickup_address":"Address 0","pickup_lat":10.5,"pickup_lng":106.0})"},
        {"confirm pickup without a stop", AnalyticsEvent::locationPickupConfirmed("", nullptr),
         "Tindaro_Location_confirm_pickup", "Screen_Tindaro_Location",
         R"({"note_location":"","pickup_address":null,"pickup_lat":null,"pickup_lng":null})"},
        {"book with two stops has no stop lists",
         AnalyticsEvent::placeOrderBook(route(2), 3.2, std::nullopt, "CASH"),
         "Tindaro_PlaceOrder_book_btn", "Screen_Tindaro_PlaceOrder",
         R"({"droppoff_address":"Address 1","droppoff_lat":11.5,"droppoff_lng":107.0,"pickup_address":"Address 0","pickup_lat":10.5,"pickup_lng":106.0,"distance":3.2,"promo_code":null,"payment_method":"CASH"})"},
        {"book with three stops lists the middle stop",
         AnalyticsEvent::placeOrderBook(route(3), 4.1, "GIAM20", "CASH"),
         "Tindaro_PlaceOrder_book_btn", "Screen_Tindaro_PlaceOrder",
         R"({"droppoff_address":"Address 1","droppoff_lat":11.5,"droppoff_lng":107.0,"pickup_address":"Address 0","pickup_lat":10.5,"pickup_lng":106.0,"distance":4.1,"promo_code":"GIAM20","payment_method":"CASH","stp_address":"[Address 1]","stp_lat":"[11.5]","stp_lng":"[107.0]"})"},
        {"book with four stops lists stops 1 and 2",
         AnalyticsEvent::placeOrderBook(stops, std::nullopt, "SALE", "CARD"),
         "Tindaro_PlaceOrder_book_btn", "Screen_Tindaro_PlaceOrder",
         R"({"droppoff_address":"Address 1","droppoff_lat":11.5,"droppoff_lng":107.0,"pickup_address":"Address 0","pickup_lat":10.5,"pickup_lng":106.0,"distance":null,"promo_code":"SALE","payment_method":"CARD","stp_address":"[Address 1,Address 2]","stp_lat":"[11.5,12.5]","stp_lng":"[107.0,108.0]"})"},
        {"add stop lists every stop", AnalyticsEvent::placeOrderAddStop(route(2)),
         "Tindaro_PlaceOrder_add_stp", "Screen_Tindaro_PlaceOrder",
         R"({"stp_address":"[Address 0,Address 1]","stp_lat":"[10.5,11.5]","stp_lng":"[106.0,107.0]"})"},
        {"keep the other rider",
         AnalyticsEvent::placeOrderBookForOtherCancel("Bình", "0912345678",
                                                      AnalyticsEvent::BookForCancel::Back),
         "Tindaro_PlaceOrder_bookfor_cancel", "Screen_Tindaro_PlaceOrder",
         R"({"bookfor_name":"Bình","bookfor_phone":"0912345678","action_status":"back"})"},
        {"remove the other rider",
         AnalyticsEvent::placeOrderBookForOtherCancel("Bình", std::nullopt,
                                                      AnalyticsEvent::BookForCancel::Confirm),
         "Tindaro_PlaceOrder_bookfor_cancel", "Screen_Tindaro_PlaceOrder",
         R"({"bookfor_name":"Bình","bookfor_phone":null,"action_status":"confirm"})"},
        {"back from booking", AnalyticsEvent::placeOrderBack(), "Tindaro_PlaceOrder_back_btn",
         "Screen_Tindaro_PlaceOrder", nullptr},
    };
    // Every case runs inside one test, so a failure is told apart only by the trace label set just
    // below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.event.action, c.action);
        EXPECT_EQ(c.event.screen, c.screen);
        // A null expected payload means the event must carry no data at all, which is stricter
        // than carrying an empty object.
        if (c.data == nullptr) {
            EXPECT_FALSE(c.event.data);
        } else {
            // An ASSERT here leaves the whole test before the dereference below could touch a
            // missing payload, so the cases after it are not checked.
            ASSERT_TRUE(c.event.data);
            // Compared as text, so key order counts.
            EXPECT_EQ(c.event.data->dump(), ordered_json::parse(c.data).dump());
        }
    }
}

}  // namespace
}  // namespace tindaro
