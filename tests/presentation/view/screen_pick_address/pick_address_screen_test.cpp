#include "presentation/view/screen_pick_address/pick_address_screen.h"

#include "core/async/start_detached.h"
#include "presentation/app/app_routes.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/view/screen_confirm_destination/confirm_destination_screen.h"
#include "support/async.h"
#include "support/window_support.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

namespace tindaro {
namespace {

using namespace std::chrono_literals;
using test::isShown;
using test::tap;

// The test settings use the staging environment, whose geo service lives under "/stg".
constexpr const char* kReversePath = "/stg/geo/v2/reverse";
// Chợ Bến Thành in the stand-in's gazetteer, and its first entrance (south gate).
const MapPosition kBenThanh(10.772522, 106.698019);
const MapPosition kSouthGate(10.771938, 106.698019);

class MapAddressScreenTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        saved = MapAddressScreen::timings();
        MapAddressScreen::timings() = {.buttonsSettle = 50ms,
                                       .wheelSettle = 150ms,
                                       .idleAfterMove = 100ms,
                                       .cameraAnimation = 40ms,
                                       .mapRest = 120ms,
                                       .startLoading = 0ms};
    }

    void TearDown() override {
        MapAddressScreen::timings() = saved;
        AppTest::TearDown();
    }

    /// Opens `name` over the home screen and waits until its map exists.
    MapAddressScreen& open(const std::string& name, std::any arguments) {
        startDetached(app->navigator().pushNamed(name, std::move(arguments)));
        EXPECT_TRUE(test::spinUntil([&] { return mapView() != nullptr; }));
        return screen();
    }

    MapAddressScreen& screen() {
        return *qobject_cast<MapAddressScreen*>(app->navigator().top()->controller());
    }

    MapView* mapView() { return qobject_cast<MapView*>(item(QStringLiteral("mapView"))); }

    /// Waits until the screen's own camera moves are over and the map takes touches again.
    void waitForIdleMap() {
        ASSERT_TRUE(test::spinUntil([&] { return screen().mapWidget()->idle(); }, 5s));
    }

    /// A finger drag over the map, in steps, as a person moves it.
    void drag(QPointF from, QPointF by, int steps = 8, int stepMillis = 5) {
        auto* window = app->window();
        test::settle(window);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        for (int step = 1; step <= steps; ++step) {
            QTest::mouseMove(window, (from + by * step / static_cast<double>(steps)).toPoint(),
                             stepMillis);
            test::processEvents();
        }
        // A finger that stops before lifting does not fling.
        QTest::mouseMove(window, (from + by).toPoint(), 100);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, (from + by).toPoint());
        test::processEvents();
    }

    /// Types `text` into the focused field, a key event per character, as a keyboard does.
    void typeText(const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(app->window(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(app->window(), &release);
        }
        test::processEvents();
    }

    QPointF mapCentre() {
        auto* view = mapView();
        return view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
    }

    MapAddressScreen::Timings saved;
};

TEST_F(MapAddressScreenTest, DraggingLooksThePlaceUpAndEnablesConfirm) {
    startApp();
    auto& pick =
        open(AppRoutes::kPickAddress, PickAddressArguments{.isPickup = false, .latLng = kBenThanh});
    ASSERT_TRUE(test::spinUntil([&] { return pick.targetStop().has_value(); }));
    EXPECT_EQ(pick.targetName(), QStringLiteral("Chợ Bến Thành"));
    // Drop-off: no wheel, the camera goes to the place's selected entrance all the same.
    EXPECT_FALSE(pick.showEntranceWheel());
    waitForIdleMap();
    EXPECT_NEAR(mapView()->camera().target.latitude(), kSouthGate.latitude(), 1e-6);
    auto* confirm = waitForItem(QStringLiteral("confirmButton"));
    ASSERT_TRUE(test::spinUntil([&] { return confirm->isEnabled(); }));
    const auto lookUpsBefore = received(kReversePath).size();

    // About 25 m to the north: farther than a known candidate is reused, near enough to find
    // the market again.
    drag(mapCentre(), {0, 40});
    EXPECT_FALSE(pick.confirmEnabled());
    EXPECT_FALSE(confirm->isEnabled());
    ASSERT_TRUE(test::spinUntil([&] { return received(kReversePath).size() > lookUpsBefore; }));
    ASSERT_TRUE(test::spinUntil([&] { return confirm->isEnabled(); }));
    EXPECT_EQ(pick.targetName(), QStringLiteral("Chợ Bến Thành"));
    auto* name = waitForItem(QStringLiteral("targetName"));
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Chợ Bến Thành"));

    // Confirming hands the stop to whoever opened the screen.
    const auto stop = pick.targetStop();
    auto opened = app->navigator().routes().back();
    tap(confirm);
    ASSERT_TRUE(test::spinUntil([&] { return opened->isFinished(); }));
    ASSERT_TRUE(opened->result().has_value());
    EXPECT_EQ(std::any_cast<RouteStop>(opened->result()), stop);
}

TEST_F(MapAddressScreenTest, TheWheelTakesOnlyTheEntranceWhereItRests) {
    startApp();
    auto& pick =
        open(AppRoutes::kPickAddress, PickAddressArguments{.isPickup = true, .latLng = kBenThanh});
    ASSERT_TRUE(test::spinUntil([&] { return pick.showEntranceWheel(); }));
    EXPECT_EQ(pick.entrances().size(), 4);
    EXPECT_EQ(pick.entranceIndex(), 0);
    waitForIdleMap();
    auto* wheel = waitForItem(QStringLiteral("entranceWheel"));
    // One marker per entrance, named after it.
    std::vector<std::string> ids;
    for (const auto& marker : mapView()->markers()) {
        ids.push_back(marker.id);
    }
    EXPECT_EQ(ids.size(), 4U);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "entrance_Cửa Nam"), ids.end());

    // Through 1 and 2 quickly, resting on 3.
    for (int index : {1, 2, 3}) {
        wheel->setProperty("currentIndex", index);
        test::spin(20ms);
    }
    EXPECT_EQ(pick.entranceIndex(), 0);
    ASSERT_TRUE(test::spinUntil([&] { return pick.entranceIndex() == 3; }, 3s));
    const auto& entrances = *pick.targetStop()->entrances;
    EXPECT_EQ(std::count_if(entrances.begin(), entrances.end(),
                            [](const Entrance& e) { return e.selected; }),
              1);
    // The camera follows to the chosen entrance, and the map is frozen while it does.
    EXPECT_FALSE(pick.mapWidget()->idle());
    waitForIdleMap();
    const auto west = entrances[3].getLatLng();
    ASSERT_TRUE(west.has_value());
    EXPECT_NEAR(mapView()->camera().target.latitude(), west->latitude, 1e-6);
    EXPECT_NEAR(mapView()->camera().target.longitude(), west->longitude, 1e-6);

    // A real drag on the wheel moves it too.
    test::settle(app->window());
    const QPointF middle = wheel->mapToScene(QPointF(wheel->width() / 2, wheel->height() / 2));
    drag(middle, {0, 42}, 20, 20);
    ASSERT_TRUE(test::spinUntil([&] { return pick.entranceIndex() == 2; }, 3s));
}

TEST_F(MapAddressScreenTest, AStartWithNothingToShowClosesTheScreen) {
    startApp();
    auto opened = app->navigator().pushNamed(AppRoutes::kPickAddress, PickAddressArguments{});
    const std::any result = test::await(std::move(opened), 10s);
    EXPECT_FALSE(result.has_value());
}

TEST_F(MapAddressScreenTest, ConfirmDestinationBooksWithTheMovedPickupAndTheNote) {
    auto pickup = RouteStop("Đường Lê Lợi, Quận 1", 10.7730, 106.6990, "Điểm cũ");
    auto drop = RouteStop("135 Nam Kỳ Khởi Nghĩa", 10.77694, 106.69528, "Dinh Độc Lập");
    drop.remarks = "unchanged";
    startApp();
    auto& confirmScreen = open(AppRoutes::kConfirmDestination,
                               BookingParams{.routeStops = std::vector<RouteStop>{pickup, drop}});
    // Started from the known pickup: no look-up, confirm enabled once the buttons settled.
    auto* confirm = waitForItem(QStringLiteral("confirmButton"));
    ASSERT_TRUE(test::spinUntil([&] { return confirm->isEnabled(); }));
    EXPECT_EQ(confirmScreen.targetStop(), pickup);
    EXPECT_TRUE(received(kReversePath).empty());
    waitForIdleMap();

    // Move the pin onto the market (about 60 m away) and wait for the look-up.
    auto* view = mapView();
    const QPointF market = view->mapToScene(view->projection().toScreen(kBenThanh));
    drag(market, mapCentre() - market);
    ASSERT_TRUE(test::spinUntil(
        [&] { return confirmScreen.targetStop() && confirmScreen.targetStop() != pickup; }, 10s));
    ASSERT_TRUE(test::spinUntil([&] { return confirm->isEnabled(); }));
    const auto moved = confirmScreen.targetStop();

    auto* note = waitForItem(QStringLiteral("noteField"));
    tap(note);
    typeText(QStringLiteral("  Cổng số 2  "));
    test::processEvents();
    EXPECT_EQ(confirmScreen.note(), QStringLiteral("  Cổng số 2  "));

    tap(confirm);
    const auto booked = requestsFor(AppRoutes::kBooking);
    ASSERT_EQ(booked.size(), 1U);
    const auto params = std::any_cast<BookingParams>(booked[0].arguments);
    ASSERT_TRUE(params.routeStops.has_value());
    ASSERT_EQ(params.routeStops->size(), 2U);
    auto noted = *moved;
    noted.remarks = "Cổng số 2";
    EXPECT_EQ(params.routeStops->front(), noted) << "the moved pickup, with the note trimmed";
    EXPECT_EQ(confirmScreen.targetStop()->remarks, std::nullopt)
        << "the note went with the booking's copy only";
    EXPECT_EQ(params.routeStops->back(), drop);
    EXPECT_EQ(params.routeStops->back().remarks, std::optional<std::string>("unchanged"));
    bool tracked = false;
    for (const auto& event : host->events()) {
        tracked = tracked || event.action == "Tindaro_Location_confirm_pickup";
    }
    EXPECT_TRUE(tracked);
}

TEST_F(MapAddressScreenTest, ChangeGoesBackToComposingTheRouteFromThePickup) {
    startApp();
    const auto route = test::sampleRoute(2);
    open(AppRoutes::kConfirmDestination, BookingParams{.routeStops = route});
    auto* change = waitForItem(QStringLiteral("changeButton"));
    ASSERT_TRUE(test::spinUntil([&] { return screen().changeEnabled(); }));
    tap(change);
    const auto opened = requestsFor(AppRoutes::kAddLocation);
    ASSERT_EQ(opened.size(), 1U);
    const auto arguments = std::any_cast<AddLocationArguments>(opened[0].arguments);
    EXPECT_EQ(arguments.routeStops,
              (std::vector<std::optional<RouteStop>>{route.begin(), route.end()}));
    EXPECT_EQ(arguments.selectedIndex, std::optional<int>(0));
    EXPECT_FALSE(arguments.needReturnResult);
}

}  // namespace
}  // namespace tindaro
