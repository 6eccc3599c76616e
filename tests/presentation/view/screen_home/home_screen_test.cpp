/*
 * Drives the home screen in an offscreen app against the fixture's server and host. The tests
 * cover the recent stops and saved places it lists, which screen each tap pushes and with what
 * arguments, the analytics events it sends, the pending-order card, the orders the host prepares,
 * and the dialog for a user with rides in progress. Recent stops and pending orders are saved
 * through use cases, and server faults are added, before startApp, since the screen reads them
 * when it starts. The fixture finds items by object name, checks pushed routes through
 * requestsFor, and matches host events by action and data.
 */
#include "presentation/view/screen_home/home_screen.h"
#include "core/clock.h"
#include "domain/usecases/location/save_route_stop_use_case.h"
#include "domain/usecases/order/save_pending_order_use_case.h"
#include "presentation/app/app_routes.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "support/async.h"
#include "support/window_support.h"
#include "utils/number_utils.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

using namespace std::chrono_literals;
using test::isShown;
using test::tap;

// Saved-places endpoint. waitForSavedPlaces polls for a request to it, and one test replaces its
// answer with an empty list.
constexpr const char* kSavedPlacesPath = "/api/v3/private/user-place";

// Builds a stop whose full address adds the district and city to the name, with a use time
// minutesAgo in the past; 10 counts as newer than 30.
RouteStop stopAt(const std::string& name, double lat, double lng, int minutesAgo) {
    auto stop = RouteStop(name + ", Quận 1, Hồ Chí Minh", lat, lng, name);
    stop.dateTime = Clock::now() - std::chrono::minutes(minutesAgo);
    return stop;
}

class HomeScreenTest : public test::AppTest {
protected:
    // The home screen is the first route on the stack, so it is found even while other screens are
    // pushed above it.
    HomeScreen& screen() {
        return *qobject_cast<HomeScreen*>(app->navigator().routes().front()->controller());
    }

    // Returns an empty string when the item never appears.
    QString textOf(const QString& objectName) {
        auto* found = waitForItem(objectName);
        return found ? found->property("text").toString() : QString();
    }

    // Saves each stop through the use case and asserts that the save succeeded before moving to
    // the next.
    void saveRecentStops(const std::vector<RouteStop>& stops) {
        auto save = registry.get<SaveRouteStopUseCase>();
        for (const auto& stop : stops) {
            ASSERT_TRUE(test::await(save->call(stop)).isSuccess());
        }
    }

    /// Waits until the saved places have loaded (or failed) and the row is drawn again.
    void waitForSavedPlaces() {
        // Waits for the request, then a fixed 100 ms so the row can redraw with the answer.
        ASSERT_TRUE(test::spinUntil([&] { return !received(kSavedPlacesPath).empty(); }));
        test::spin(100ms);
    }

    // Matches an event whose data equals the given object.
    bool sent(const std::string& action, const nlohmann::ordered_json& data) const {
        return sentWith(action, data);
    }

    // An empty data argument matches only events sent without data. Host events are checked in
    // order until one matches.
    bool sentWith(const std::string& action,
                  const std::optional<nlohmann::ordered_json>& data) const {
        for (const auto& event : host->events()) {
            if (event.action == action && event.data == data) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(HomeScreenTest, ListsTheThreeNewestOfFiveRecentStops) {
    // Stored in another order than they were used.
    saveRecentStops({stopAt("Chợ Bến Thành", 10.7725, 106.6980, 30),
                     stopAt("Nhà hát Thành phố", 10.7766, 106.7031, 50),
                     stopAt("Landmark 81", 10.7950, 106.7219, 10),
                     stopAt("Bảo tàng Chứng tích Chiến tranh", 10.7795, 106.6921, 40),
                     stopAt("Dinh Độc Lập", 10.7770, 106.6953, 20)});
    // Recent stops are read when the app starts, which is why they are saved first.
    startApp();
    // Rows run newest first by use time: stops used 10, 20 and 30 minutes ago fill the three rows.
    // Those used 40 and 50 minutes ago are not drawn, though the screen still holds all five.
    EXPECT_EQ(textOf("recentStopTitle_0"), QStringLiteral("Landmark 81"));
    EXPECT_EQ(textOf("recentStopTitle_1"), QStringLiteral("Dinh Độc Lập"));
    EXPECT_EQ(textOf("recentStopTitle_2"), QStringLiteral("Chợ Bến Thành"));
    EXPECT_EQ(item(QStringLiteral("recentStop_3")), nullptr);
    EXPECT_EQ(screen().recentStops().size(), 5U);
}

TEST_F(HomeScreenTest, WithoutSavedPlacesTheRowHoldsTheHomeAndWorkButtons) {
    // A 200 answer with an empty array gives no saved places, which brings the two add buttons
    // named home and work.
    server->faults().add({.kind = devserver::Fault::Kind::Status,
                          .status = 200,
                          .body = "[]",
                          .pathPrefix = kSavedPlacesPath});
    startApp();
    waitForSavedPlaces();
    auto* home = waitForItem(QStringLiteral("addSavePlace_0"));
    auto* work = item(QStringLiteral("addSavePlace_1"));
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(item(QStringLiteral("addSavePlace_2")), nullptr);
    EXPECT_EQ(item(QStringLiteral("savePlace_0")), nullptr);
    const auto nameOf = [](QQuickItem* button) {
        return test::findItem(button, QStringLiteral("savePlaceName"))->property("text").toString();
    };
    EXPECT_EQ(nameOf(home), qtTrId("home"));
    EXPECT_EQ(nameOf(work), qtTrId("work"));

    tap(work);
    // Tapping the work button pushes the add-saved-place screen once, with the translated "work"
    // name as its argument.
    const auto opened = requestsFor(AppRoutes::kAddSavePlace);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(std::any_cast<std::string>(opened[0].arguments), qtTrId("work").toStdString());
}

struct IconRow {
    const char* name;
    // Language the app starts in, which decides the words the saved names are compared with.
    const char* language;
    const char* homeIcon;
    const char* workIcon;
};

void PrintTo(const IconRow& row, std::ostream* out) {
    *out << row.name;
}

class SavedPlaceIconTest : public HomeScreenTest, public ::testing::WithParamInterface<IconRow> {};

// The user's places are named "Nhà" and "Công ty": the Vietnamese words for home and work.
TEST_P(SavedPlaceIconTest, IconFollowsTheTranslatedNameOfHomeAndWork) {
    // In Vietnamese, the saved names match the translated home and work words and get their own
    // icons. In English neither matches, so both get the other icon.
    startApp(GetParam().language);
    waitForSavedPlaces();
    const auto iconOf = [&](const char* name) {
        auto* place = waitForItem(QString::fromLatin1(name));
        return place ? test::findItem(place, QStringLiteral("savePlaceIcon"))
                           ->property("source")
                           .toUrl()
                           .toString()
                     : QString();
    };
    EXPECT_EQ(iconOf("savePlace_0"), QString::fromLatin1(GetParam().homeIcon));
    EXPECT_EQ(iconOf("savePlace_1"), QString::fromLatin1(GetParam().workIcon));
    // With places, one "new" button follows them.
    EXPECT_NE(item(QStringLiteral("addSavePlace_0")), nullptr);
    EXPECT_EQ(item(QStringLiteral("addSavePlace_1")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SavedPlaceIconTest,
    ::testing::Values(IconRow{"vietnamese", "vi", HomeScreen::kHomeIcon, HomeScreen::kWorkIcon},
                      IconRow{"english", "en", HomeScreen::kOtherIcon, HomeScreen::kOtherIcon}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeScreenTest, ASavedPlaceGoesStraightToConfirmationFromWhereTheUserIs) {
    startApp();
    waitForSavedPlaces();
    // The position must be known first; without it, a tap composes the route instead of
    // confirming.
    ASSERT_TRUE(test::spinUntil([&] { return screen().currentLocation().has_value(); }));
    tap(waitForItem(QStringLiteral("savePlace_1")));

    const auto opened = requestsFor(AppRoutes::kConfirmDestination);
    ASSERT_EQ(opened.size(), 1U);
    const auto& params = std::any_cast<const BookingParams&>(opened[0].arguments);
    // Two stops: the current position, then the saved place.
    ASSERT_TRUE(params.routeStops && params.routeStops->size() == 2);
    EXPECT_EQ(params.routeStops->at(0), screen().currentLocation());
    const auto& place = screen().savePlaces()[1];
    const auto& stop = params.routeStops->at(1);
    EXPECT_EQ(stop.address, place.address);
    EXPECT_EQ(stop.shortAddress, place.address);
    // The place's coordinates are stored longitude first, so the last one is the latitude and the
    // first one the longitude.
    EXPECT_EQ(stop.lat, place.location.coordinates.back());
    EXPECT_EQ(stop.lng, place.location.coordinates.front());
    // The stop carries no name; both of its addresses take the place's address.
    EXPECT_FALSE(stop.name);
    // The dropoff event carries the saved place's address and position, with a null category.
    EXPECT_TRUE(sent("Tindaro_Home_select_dropoff", {{"type", "saved_place"},
                                                     {"droppoff_address", stop.address},
                                                     {"droppoff_lat", stop.lat},
                                                     {"droppoff_lng", stop.lng},
                                                     {"category_address", nullptr}}));
}

TEST_F(HomeScreenTest, ADestinationTappedBeforeThePositionArrivesIsComposedFirst) {
    saveRecentStops({stopAt("Dinh Độc Lập", 10.7770, 106.6953, 5)});
    // The position answer is held back 1500 ms so that the tap happens before it arrives.
    host->setDelay("getCurrentLocation", 1500ms);
    startApp();
    tap(waitForItem(QStringLiteral("recentStop_0")));
    ASSERT_FALSE(screen().currentLocation().has_value());

    // Without a position, the tap opens route composition with only the tapped stop and no other
    // arguments, and nothing is confirmed.
    const auto opened = requestsFor(AppRoutes::kAddLocation);
    ASSERT_EQ(opened.size(), 1U);
    const auto& arguments = std::any_cast<const AddLocationArguments&>(opened[0].arguments);
    EXPECT_EQ(arguments.routeStop, screen().recentStops()[0]);
    EXPECT_FALSE(arguments.routeStops);
    EXPECT_FALSE(arguments.selectedIndex);
    EXPECT_FALSE(arguments.needReturnResult);
    EXPECT_TRUE(requestsFor(AppRoutes::kConfirmDestination).empty());
    // Back on the home screen before the route composition learns the position too.
    app->navigator().pop();

    // Once the position is known, the same tap goes to the confirmation.
    ASSERT_TRUE(test::spinUntil([&] { return screen().currentLocation().has_value(); }));
    // The same recent stop, tapped again now that the position is known.
    tap(item(QStringLiteral("recentStop_0")));
    ASSERT_EQ(requestsFor(AppRoutes::kConfirmDestination).size(), 1U);
}

TEST_F(HomeScreenTest, TheDestinationBoxAlwaysComposesTheRoute) {
    startApp();
    ASSERT_TRUE(test::spinUntil([&] { return screen().currentLocation().has_value(); }));
    tap(waitForItem(QStringLiteral("destinationBox")));
    // Even with a position known, the box opens composition with no stop. It sends a manual-input
    // dropoff event and a screen event without data.
    const auto opened = requestsFor(AppRoutes::kAddLocation);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_FALSE(std::any_cast<const AddLocationArguments&>(opened[0].arguments).routeStop);
    EXPECT_TRUE(sent("Tindaro_Home_select_dropoff",
                     {{"type", "manual_input"}, {"category_address", nullptr}}));
    EXPECT_TRUE(sentWith("Screen_Tindaro_Home", std::nullopt));
}

TEST_F(HomeScreenTest, ReturningFromTheSavedPlaceListReloadsThePlaces) {
    startApp();
    waitForSavedPlaces();
    // One load happens on start. Tapping the header opens the list, a second load follows, and no
    // other screen is pushed.
    ASSERT_EQ(received(kSavedPlacesPath).size(), 1U);
    tap(waitForItem(QStringLiteral("savedPlacesHeader")));
    EXPECT_EQ(requestsFor(AppRoutes::kSavePlaceList).size(), 1U);
    ASSERT_TRUE(test::spinUntil([&] { return received(kSavedPlacesPath).size() == 2; }));
    EXPECT_TRUE(requestsFor(AppRoutes::kConfirmDestination).empty());
    EXPECT_TRUE(requestsFor(AppRoutes::kAddLocation).empty());
}

TEST_F(HomeScreenTest, TheBackButtonClosesTheModule) {
    startApp();
    tap(waitForItem(QStringLiteral("homeBackButton")));
    EXPECT_TRUE(host->moduleClosed());
}

TEST_F(HomeScreenTest, APendingOrderCardResumesTheOrder) {
    std::vector<RouteStop> path{stopAt("Chợ Bến Thành", 10.772461, 106.698055, 0),
                                stopAt("Landmark 81", 10.794939, 106.72189, 0)};
    // createdAt is the current time in milliseconds since the epoch.
    auto pending = PendingOrder{.serviceId = "65f1a0c0de0000000000c104",
                                .serviceName = "Ô tô 4 chỗ",
                                .paymentMethodCode = "CASH",
                                .totalPrice = 86000,
                                .currency = "VND",
                                .path = path,
                                .createdAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 Clock::now().time_since_epoch())
                                                 .count()};
    // Saved before startApp, since the screen looks for a pending order when it starts.
    ASSERT_TRUE(test::await(registry.get<SavePendingOrderUseCase>()->call(pending)).isSuccess());
    startApp();

    auto* card = waitForItem(QStringLiteral("pendingOrderCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(textOf("pendingOrderService"), QStringLiteral("Ô tô 4 chỗ"));
    // The price shown is the order's total, formatted in its currency.
    EXPECT_EQ(textOf("pendingOrderPrice"),
              QString::fromStdString(NumberUtils::formatCurrency(86000, "VND")));
    // The second and last stop's marker uses the drop-off icon.
    EXPECT_TRUE(waitForItem(QStringLiteral("routeStopMarker_1"))
                    ->property("source")
                    .toUrl()
                    .toString()
                    .endsWith(QStringLiteral("ic_drop_off.png")));

    // Tapping resumes through confirmation with the pending order and no route stops.
    tap(card);
    const auto opened = requestsFor(AppRoutes::kConfirmDestination);
    ASSERT_EQ(opened.size(), 1U);
    const auto& params = std::any_cast<const BookingParams&>(opened[0].arguments);
    EXPECT_FALSE(params.routeStops);
    ASSERT_TRUE(params.pendingOrder);
    EXPECT_EQ(params.pendingOrder->serviceName, "Ô tô 4 chỗ");
}

struct HostRequestRow {
    const char* name;
    nlohmann::json path;
    // Route the prepared order is expected to push.
    const char* route;
    std::size_t stops;
    // Stop index expected to be selected on the composition screen; unused for confirmation.
    std::optional<int> selectedIndex;
};

void PrintTo(const HostRequestRow& row, std::ostream* out) {
    *out << row.name;
}

// Builds one path entry in the shape the host sends: address, lat and lng.
nlohmann::json entry(const char* address, double lat, double lng) {
    return {{"address", address}, {"lat", lat}, {"lng", lng}};
}

const nlohmann::json kMarket = entry("Chợ Bến Thành, Lê Lợi, Quận 1", 10.772461, 106.698055);
const nlohmann::json kLandmark =
    entry("Landmark 81, Điện Biên Phủ, Bình Thạnh", 10.794939, 106.72189);
const nlohmann::json kPalace = entry("Dinh Độc Lập, Nam Kỳ Khởi Nghĩa, Quận 1", 10.7770, 106.6953);

class HostRequestTest : public HomeScreenTest,
                        public ::testing::WithParamInterface<HostRequestRow> {};

TEST_P(HostRequestTest, PreparedOrderOpensTheRightScreen) {
    // The host hands over a prepared order with the row's path when the app starts.
    useHost({{"create_order_request", {{"path", GetParam().path}}}});
    startApp();
    // requested[0] is the home screen itself. The second push is the one caused by the prepared
    // order, and no third may follow.
    ASSERT_TRUE(test::spinUntil([&] { return requested.size() > 1; }));
    ASSERT_EQ(requested.size(), 2U);
    const auto& opened = requested[1];
    EXPECT_EQ(opened.name, GetParam().route);
    // When every entry is complete, the path goes straight to confirmation. Otherwise route
    // composition opens with all entries as stops.
    if (opened.name == AppRoutes::kConfirmDestination) {
        const auto& params = std::any_cast<const BookingParams&>(opened.arguments);
        ASSERT_TRUE(params.routeStops);
        EXPECT_EQ(params.routeStops->size(), GetParam().stops);
        EXPECT_EQ(params.routeStops->back().address, GetParam().path.back()["address"]);
    } else {
        const auto& arguments = std::any_cast<const AddLocationArguments&>(opened.arguments);
        ASSERT_TRUE(arguments.routeStops);
        EXPECT_EQ(arguments.routeStops->size(), GetParam().stops);
        // The index of the null entry is selected for editing; with a single stop, nothing is
        // selected.
        EXPECT_EQ(arguments.selectedIndex, GetParam().selectedIndex);
        EXPECT_FALSE(arguments.needReturnResult);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HostRequestTest,
    ::testing::Values(
        HostRequestRow{"three_complete_stops",
                       {kMarket, kPalace, kLandmark},
                       AppRoutes::kConfirmDestination,
                       3,
                       std::nullopt},
        HostRequestRow{
            "second_entry_empty", {kMarket, nullptr, kLandmark}, AppRoutes::kAddLocation, 3, 1},
        HostRequestRow{"single_stop", {kLandmark}, AppRoutes::kAddLocation, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

/// The user 0987654321 has rides in progress.
class HomeWithRideInProgressTest : public HomeScreenTest {
protected:
    // Signs in before any startApp, so the home screen starts for that user.
    HomeWithRideInProgressTest() { signInAsUserWithRides(); }
};

TEST_F(HomeWithRideInProgressTest, OnlyTheDialogsButtonLeavesAndItClosesTheModule) {
    startApp();
    auto* title = waitForItem(QStringLiteral("dialogTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), qtTrId("cannot_book_order_this_time"));

    // A tap outside the dialog and the back action both leave the dialog up and the module
    // running.
    test::tapAt(app->window(), {5, 5});
    app->back();
    EXPECT_TRUE(isShown(item(QStringLiteral("dialogTitle"))));
    EXPECT_FALSE(host->moduleClosed());

    // Only the dialog's positive button closes the module.
    tap(item(QStringLiteral("dialogPositiveButton")));
    EXPECT_TRUE(host->moduleClosed());
}

}  // namespace
}  // namespace tindaro
