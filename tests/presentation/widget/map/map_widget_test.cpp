/*
 * Drives MapWidget, its MapWidgetController and a MapView through the event loop. Covered are
 * moving reports and the single rest report after a delay, and the nesting busy count that
 * silences reports and turns off interaction. Also covered are the route line that grows one point
 * per frame, markers replaced by id, framing a set of markers, delayed map creation, camera limits
 * and replaced animations. A second fixture puts a bare MapView in an offscreen window and sends
 * it real wheel, touch and mouse events.
 */
#include "presentation/widget/map/map_widget.h"

#include "core/async/start_detached.h"
#include "presentation/widget/map/map_projection.h"
#include "support/async.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

namespace tindaro {
namespace {

using namespace std::chrono_literals;

// The three points of the published example of the encoded polyline format.
constexpr const char* kEncodedRoute = "_p~iF~ps|U_ulLnnqC_mqNvxq`@";

/// A map widget on a view without a window, with the rest delay shortened, recording its
/// callbacks.
class MapWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        MapWidget::Options options;
        // A 60 ms rest delay keeps waits short; tests wait 120 ms or more whenever a rest must
        // already have happened.
        options.restDelay = 60ms;
        options.routeFrame = 10h;  // the test steps the animation itself
        options.onMapCreated = [this](MapView* view, MapWidgetController* controller) {
            createdWith = {view, controller};
        };
        options.onCameraMoving = [this](const CameraPosition& camera) { moving.push_back(camera); };
        options.onCameraMoved = [this](const CameraPosition& camera) { moved.push_back(camera); };
        widget = std::make_unique<MapWidget>(std::move(options));
        // An empty tile source, so the view draws no tiles.
        view.setTileSource({});
        widget->attach(&view);
        test::processEvents();
        // Pending events run before moving is reset, so each test counts only the moves it makes
        // itself.
        moving.clear();
    }

    // Shifts the target north by the given degrees with moveCamera, keeping zoom and bearing, then
    // runs pending events so the moving report lands before the caller checks.
    void moveBy(double degrees) {
        auto camera = view.camera();
        camera.target = MapPosition(camera.target.latitude() + degrees, camera.target.longitude());
        view.moveCamera(camera);
        test::processEvents();
    }

    MapView view;
    std::unique_ptr<MapWidget> widget;
    // The view and controller handed to onMapCreated; null until it is called.
    std::pair<MapView*, MapWidgetController*> createdWith{};
    std::vector<CameraPosition> moving;
    std::vector<CameraPosition> moved;
};

TEST_F(MapWidgetTest, TheScreenGetsBothControllersAndTheFirstCamera) {
    EXPECT_EQ(createdWith.first, &view);
    EXPECT_EQ(createdWith.second, &widget->controller());
    // No initial position: the default one, at zoom 18, north up, flat.
    EXPECT_EQ(view.camera(), CameraPosition{});
    EXPECT_DOUBLE_EQ(view.camera().target.latitude(), 10.769556570699754);
    EXPECT_DOUBLE_EQ(view.camera().zoom, 18);
}

TEST_F(MapWidgetTest, AMovingCameraReportsEveryMoveAndRestsOnceAfterTheLast) {
    for (int i = 1; i <= 4; ++i) {
        moveBy(0.0001);
        // Moves come 15 ms apart, each sooner than the 60 ms rest delay, so no rest comes between
        // them.
        test::spin(15ms);
    }
    EXPECT_EQ(moving.size(), 4U);
    EXPECT_TRUE(moved.empty());
    // Then the rest comes; the extra 120 ms, twice the delay, shows that no second rest follows.
    ASSERT_TRUE(test::spinUntil([&] { return !moved.empty(); }, 2s));
    test::spin(120ms);
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved[0], view.camera());
    // The rest reports the last camera moved to.
    EXPECT_EQ(moved[0], moving.back());
}

TEST_F(MapWidgetTest, TheScreensOwnMovesWhileBusyReportNothing) {
    // From here the map is busy.
    widget->controller().processing(true);
    auto camera = view.camera();
    camera.target = MapPosition(10.78, 106.70);
    // Longer than the rest delay, so a rest would have been reported if it counted.
    test::await(view.animateCamera(camera, 150ms));
    test::spin(120ms);
    EXPECT_TRUE(moving.empty());
    EXPECT_TRUE(moved.empty());
    // The animation still ran: the camera reached its target although nothing was reported.
    EXPECT_NEAR(view.camera().target.latitude(), 10.78, 1e-9);
}

TEST_F(MapWidgetTest, ARestPendingWhenTheMapTurnsBusyNeverComes) {
    moveBy(0.0002);
    ASSERT_EQ(moving.size(), 1U);
    // Turning busy while a rest is pending drops that rest, even though 150 ms is well past the 60
    // ms delay.
    widget->controller().processing(true);
    test::spin(150ms);
    EXPECT_TRUE(moved.empty());
    // Idle again, the next move is reported and rests as usual.
    widget->controller().processing(false);
    moveBy(0.0002);
    EXPECT_EQ(moving.size(), 2U);
    EXPECT_TRUE(test::spinUntil([&] { return moved.size() == 1U; }, 2s));
}

TEST_F(MapWidgetTest, BusyMarksNestAndNeverGoBelowNone) {
    auto& controller = widget->controller();
    int notified = 0;
    QObject::connect(&controller, &MapWidgetController::changed, [&] { ++notified; });
    struct Step {
        bool busy;
        int count;
        bool idle;
        int notified;
    };
    // Listeners hear only the turns between busy and idle.
    for (const auto& step :
         {Step{false, 0, true, 0}, Step{true, 1, false, 1}, Step{true, 2, false, 1},
          Step{false, 1, false, 1}, Step{false, 0, true, 2}, Step{false, 0, true, 2}}) {
        // The rows go idle, busy, busy again at 2, back down to 0 in two releases, then one
        // release more that stays at 0. changed fires only on the turn to busy and the turn back
        // to idle. Idleness shows alike in the controller, the widget and the view's
        // interactivity.
        controller.processing(step.busy);
        EXPECT_EQ(controller.busyCount(), step.count);
        EXPECT_EQ(controller.idle(), step.idle);
        EXPECT_EQ(widget->idle(), step.idle);
        EXPECT_EQ(view.interactive(), step.idle);
        EXPECT_EQ(notified, step.notified);
    }
}

TEST_F(MapWidgetTest, TheRouteLineGrowsPointByPointAndStartsOverNeverWhole) {
    // animatePolylines decodes the text and lays two lines: a background line holding every point,
    // and the route line that advanceRoute grows over it.
    widget->controller().animatePolylines(kEncodedRoute);
    const auto& points = widget->controller().routePoints();
    ASSERT_TRUE(points.has_value());
    const std::size_t n = points->size();
    ASSERT_GT(n, 3U);  // densified
    ASSERT_EQ(view.polylines().size(), 2U);
    EXPECT_EQ(view.polylines().at(MapWidget::kBackgroundLineId).count, n);
    EXPECT_EQ(view.polylines().at(MapWidget::kBackgroundLineId).color,
              QColor::fromRgba(0xFFA2A9B0));
    EXPECT_EQ(view.polylines().at(MapWidget::kRouteLineId).color, QColor::fromRgba(0xFF142246));
    EXPECT_DOUBLE_EQ(view.polylines().at(MapWidget::kRouteLineId).width, 3);
    EXPECT_TRUE(widget->isRouteAnimating());

    std::vector<std::size_t> seen;
    // Two frames more than points, so the count is seen wrapping and starting again.
    for (std::size_t frame = 0; frame < n + 2; ++frame) {
        widget->advanceRoute();
        seen.push_back(view.polylines().at(MapWidget::kRouteLineId).count);
        EXPECT_EQ(view.polylines().at(MapWidget::kBackgroundLineId).count, n);
    }
    // Frames 0 to n−2 show 1 to n−1 points, frame n−1 drops to none and frame n starts again at
    // one. All n points are only ever on the background line.
    for (std::size_t frame = 0; frame + 1 < n; ++frame) {
        EXPECT_EQ(seen[frame], frame + 1);
    }
    EXPECT_EQ(seen[n - 1], 0U);
    EXPECT_EQ(seen[n], 1U);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), n), 0);
}

TEST_F(MapWidgetTest, NoRouteOrAnUnreadableOneClearsTheLines) {
    struct Row {
        const char* name;
        std::optional<std::string> encoded;
        int errorLines;
    };
    // A missing text and an empty text clear the lines quietly; only text cut short inside a value
    // logs one decode error.
    for (const auto& row : {Row{"none", std::nullopt, 0}, Row{"empty text", "", 0},
                            Row{"text ending inside a value", "_p~iF~ps|U_", 1}}) {
        // Each row starts from a route with both lines drawn, so the clearing is seen every time.
        widget->controller().animatePolylines(kEncodedRoute);
        ASSERT_EQ(view.polylines().size(), 2U) << row.name;
        // The capture starts after the good route is laid, so only the row's own errors count.
        test::LogCapture log;
        widget->controller().animatePolylines(row.encoded);
        EXPECT_FALSE(widget->controller().routePoints().has_value()) << row.name;
        EXPECT_TRUE(view.polylines().empty()) << row.name;
        EXPECT_FALSE(widget->isRouteAnimating()) << row.name;
        EXPECT_EQ(log.errorLines(QStringLiteral("Decode polyline error")), row.errorLines)
            << row.name;
    }
}

TEST_F(MapWidgetTest, MarkersWithTheSameIdReplaceEachOther) {
    auto icon = std::make_shared<const MarkerIcon>();
    widget->controller().addMarkers(
        {{"suggestion_0", {10.77, 106.69}, icon}, {"suggestion_1", {10.78, 106.69}, icon}});
    // suggestion_1 is replaced where it stood: the count stays 2 and the second marker carries the
    // new latitude.
    widget->controller().addMarkers({{"suggestion_1", {10.79, 106.70}, icon}});
    ASSERT_EQ(view.markers().size(), 2U);
    EXPECT_DOUBLE_EQ(view.markers()[1].position.latitude(), 10.79);
    widget->controller().clearMarkers();
    EXPECT_TRUE(view.markers().empty());
}

TEST(MapFramingTest, TheFrameLeavesARouteHeightAboveAndAFifthBelow) {
    const std::vector<MapMarker> markers{
        {.id = "pickup", .position = MapPosition(10.0, 106.70), .icon = nullptr},
        {.id = "drop_off_1", .position = MapPosition(10.1, 106.68), .icon = nullptr}};
    // The latitude span is 0.1°. The top is raised by the whole span, 10.1 + 0.1 = 10.2, and the
    // bottom lowered by a fifth of it, 10.0 − 0.02 = 9.98, while longitudes stay the markers'
    // extremes.
    const auto [northEast, southWest] = MapWidget::markersBounds(markers);
    EXPECT_NEAR(northEast.latitude(), 10.2, 1e-9);
    EXPECT_NEAR(southWest.latitude(), 9.98, 1e-9);
    EXPECT_NEAR(northEast.longitude(), 106.70, 1e-9);
    EXPECT_NEAR(southWest.longitude(), 106.68, 1e-9);
}

TEST(MapFramingTest, TheCameraShowsTheWholeFrameInsideTheMargin) {
    struct Case {
        const char* name;
        std::vector<MapPosition> pins;
        QSizeF view;
    };
    const std::vector<Case> cases{
        {"across a district, tall view",
         {MapPosition(10.7725, 106.6980), MapPosition(10.7950, 106.7219)},
         {390, 700}},
        {"along a street, wide view",
         {MapPosition(10.7725, 106.6980), MapPosition(10.7731, 106.7040)},
         {800, 300}},
        {"three stops",
         {MapPosition(10.77, 106.69), MapPosition(10.80, 106.72), MapPosition(10.75, 106.74)},
         {390, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MapMarker> markers;
        for (const auto& pin : c.pins) {
            markers.push_back({.id = "pin", .position = pin, .icon = nullptr});
        }
        // The last argument caps the zoom, as the lone-pin case below shows with 18.
        const auto camera = MapWidget::framing(markers, c.view, 20);
        const MapProjection projection(camera, c.view);
        const auto [northEast, southWest] = MapWidget::markersBounds(markers);
        // The padded bounds' corners must land at least kFramingMargin / 2 pixels inside every
        // view edge.
        const double margin = MapWidget::kFramingMargin / 2;
        for (const auto& corner : {northEast, southWest}) {
            const auto at = projection.toScreen(corner);
            EXPECT_GE(at.x(), margin - 1e-6);
            EXPECT_LE(at.x(), c.view.width() - margin + 1e-6);
            EXPECT_GE(at.y(), margin - 1e-6);
            EXPECT_LE(at.y(), c.view.height() - margin + 1e-6);
        }
        // The largest zoom that fits: half a level more and a side no longer does.
        auto closer = camera;
        closer.zoom += 0.5;
        const MapProjection tighter(closer, c.view);
        const auto ne = tighter.toScreen(northEast);
        const auto sw = tighter.toScreen(southWest);
        // Half a level scales screen distances by √2, so at least one side of the corners' span
        // must then exceed the view less the full margin.
        EXPECT_TRUE(std::abs(ne.x() - sw.x()) > c.view.width() - MapWidget::kFramingMargin ||
                    std::abs(ne.y() - sw.y()) > c.view.height() - MapWidget::kFramingMargin);
    }
}

TEST(MapFramingTest, TheZoomStaysWithinWhatTheMapDraws) {
    const std::vector<MapMarker> one{
        {.id = "pickup", .position = MapPosition(10.77, 106.69), .icon = nullptr}};
    EXPECT_EQ(MapWidget::framing(one, {390, 700}, 18).zoom, 18) << "a lone pin: the deepest level";
    const std::vector<MapMarker> country{
        {.id = "a", .position = MapPosition(21.03, 105.85), .icon = nullptr},
        {.id = "b", .position = MapPosition(10.77, 106.69), .icon = nullptr}};
    // Pins about ten degrees of latitude apart give MapView::kMinZoom, the floor of the view's
    // zoom range.
    EXPECT_EQ(MapWidget::framing(country, {390, 700}, 20).zoom, MapView::kMinZoom)
        << "Hà Nội to Sài Gòn: the least zoom";
}

TEST(MapWidgetDelayTest, TheMapIsCreatedOnlyAfterTheDelay) {
    MapWidget::Options options;
    options.delayMapMillis = 80;
    MapWidget widget(std::move(options));
    EXPECT_FALSE(widget.mapReady());
    // The delay counts from viewBuilt; 20 ms in, the 80 ms delay has not yet run out.
    widget.viewBuilt();
    test::spin(20ms);
    EXPECT_FALSE(widget.mapReady());
    EXPECT_TRUE(test::spinUntil([&] { return widget.mapReady(); }, 2s));
}

TEST(MapViewTest, CameraStaysWithinWhatTheMapDraws) {
    MapView view;
    // The second argument caps the zoom at 19.
    view.setTileSource({}, 19);
    // Zoom 25 is held to 19, bearing −90 wraps to 270 and tilt 40 is flattened to 0.
    view.moveCamera({{10.77, 106.69}, 25, -90, 40});
    EXPECT_DOUBLE_EQ(view.camera().zoom, 19);
    EXPECT_DOUBLE_EQ(view.camera().bearing, 270);
    EXPECT_DOUBLE_EQ(view.camera().tilt, 0);
    // Zoom 3 rises to kMinZoom, and bearing 725 wraps to 5, that is 725 − 720.
    view.moveCamera({{10.77, 106.69}, 3, 725, 0});
    EXPECT_DOUBLE_EQ(view.camera().zoom, MapView::kMinZoom);
    EXPECT_DOUBLE_EQ(view.camera().bearing, 5);
}

TEST(MapViewTest, AnAnimationReplacedByAnotherEndsItsWaiter) {
    MapView view;
    view.setTileSource({});
    bool firstEnded = false;
    auto first = [&]() -> QCoro::Task<> {
        co_await view.animateCamera({{10.8, 106.7}, 15, 0, 0}, 10s);
        firstEnded = true;
    };
    // startDetached runs the coroutine without waiting for it; its 10 s animation is still running
    // when the second one starts.
    startDetached(first());
    test::spin(20ms);
    // Starting another animation ends the first one's wait long before its 10 s, and the camera
    // finishes at the second target.
    test::await(view.animateCamera({{10.75, 106.65}, 16, 0, 0}, 50ms));
    EXPECT_TRUE(firstEnded);
    EXPECT_NEAR(view.camera().target.latitude(), 10.75, 1e-9);
    EXPECT_DOUBLE_EQ(view.camera().zoom, 16);
}

}  // namespace
}  // namespace tindaro

namespace tindaro {
namespace {

/// A bare map view filling an offscreen window, without tiles.
class MapGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 600);
        view = new MapView(window.contentItem());
        view->setSize(window.size());
        view->setTileSource({});
        // Zoom 16, north up, so the gesture results are round numbers: a notch gives 16.5 and a
        // doubled spread gives 17.
        view->moveCamera({{10.7725, 106.6980}, 16, 0, 0});
        window.show();
        window.grabWindow();
    }

    QQuickWindow window;
    MapView* view = nullptr;
};

TEST_F(MapGestureTest, AWheelNotchZoomsHalfALevelAboutThePointer) {
    const QPointF pointer(300, 120);
    const MapPosition under = view->projection().fromScreen(pointer);
    // An angle delta of 120 is one wheel notch in Qt's eighths of a degree; the test expects it to
    // add half a zoom level.
    QWheelEvent notch(pointer, window.mapToGlobal(pointer), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(&window, &notch);
    EXPECT_DOUBLE_EQ(view->camera().zoom, 16.5);
    const QPointF now = view->projection().toScreen(under);
    EXPECT_NEAR(now.x(), pointer.x(), 1e-6);
    EXPECT_NEAR(now.y(), pointer.y(), 1e-6);
}

TEST_F(MapGestureTest, TwoFingersSpreadingAndTurningZoomAndRotateTheMap) {
    auto* device = QTest::createTouchDevice();
    // The fingers start 100 pixels apart on a horizontal line and end 200 apart on a vertical one.
    QTest::touchEvent(&window, device).press(0, {150, 300}).press(1, {250, 300});
    // Twice as far apart, and the line between them turned 90° clockwise.
    QTest::touchEvent(&window, device).move(0, {200, 200}).move(1, {200, 400});
    QTest::touchEvent(&window, device).release(0, {200, 200}).release(1, {200, 400});
    test::processEvents();
    // Doubling the spread adds log2 2 = 1 level, and the 90° clockwise turn of the fingers gives
    // bearing 0 − 90, wrapped to 270.
    EXPECT_NEAR(view->camera().zoom, 17, 1e-9);
    EXPECT_NEAR(view->camera().bearing, 270, 1e-9);
}

TEST_F(MapGestureTest, ABusyMapSwallowsEveryTouch) {
    // The same switch that busy drives through the controller, set directly here.
    view->setInteractive(false);
    const auto before = view->camera();
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, {200, 300});
    QTest::mouseMove(&window, {260, 380});
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, {260, 380});
    QWheelEvent notch(QPointF(200, 300), window.mapToGlobal(QPointF(200, 300)), {}, {0, 120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(&window, &notch);
    EXPECT_EQ(view->camera(), before);

    // The same drag moves the camera once the view is interactive, so the first check did not pass
    // merely because the drag did nothing.
    view->setInteractive(true);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, {200, 300});
    QTest::mouseMove(&window, {260, 380});
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, {260, 380});
    EXPECT_NE(view->camera(), before);
}

}  // namespace
}  // namespace tindaro
