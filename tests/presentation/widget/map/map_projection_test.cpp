/*
 * Checks the Web Mercator maths and MapProjection, which is built from a camera and a viewport
 * size. Map positions and screen pixels must convert both ways, the camera target must land
 * mid-view, and pans, zooms and turns must keep the grabbed point under the finger. The tests also
 * check which tile level a zoom picks, and which tiles visibleTiles lists and in what order, for
 * aligned, fractional, turned and antimeridian views. Each test builds its own projection, so no
 * state passes between tests.
 */
#include "presentation/widget/map/map_projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace tindaro {
namespace {

// Camera target in degrees used by most tests below, so their expectations share one spot.
constexpr double kBenThanhLat = 10.7725;
constexpr double kBenThanhLng = 106.6980;

// One parameter row: a camera zoom and a bearing in degrees, plus the view size in pixels; the
// name only labels the row in test output through PrintTo.
struct RoundTrip {
    const char* name;
    double zoom;
    double bearing;
    QSizeF viewport;
};

void PrintTo(const RoundTrip& row, std::ostream* out) {
    *out << row.name;
}

class ProjectionRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ProjectionRoundTripTest, PositionsAndPixelsConvertBothWays) {
    const auto& row = GetParam();
    const CameraPosition camera{{kBenThanhLat, kBenThanhLng}, row.zoom, row.bearing, 0};
    const MapProjection projection(camera, row.viewport);
    const QPointF centre(row.viewport.width() / 2, row.viewport.height() / 2);

    // The camera's target is drawn at the middle of the view.
    const QPointF target = projection.toScreen(camera.target);
    EXPECT_NEAR(target.x(), centre.x(), 1e-6);
    EXPECT_NEAR(target.y(), centre.y(), 1e-6);

    // Corners, an off-grid fractional pixel and the centre each go through fromScreen and back
    // through toScreen, and must return within a millionth of a pixel for every zoom and bearing
    // row.
    for (const QPointF pixel : {QPointF(0, 0), QPointF(13.5, 401.25), centre,
                                QPointF(row.viewport.width(), row.viewport.height())}) {
        const MapPosition position = projection.fromScreen(pixel);
        const QPointF back = projection.toScreen(position);
        EXPECT_NEAR(back.x(), pixel.x(), 1e-6) << pixel.x() << "," << pixel.y();
        EXPECT_NEAR(back.y(), pixel.y(), 1e-6) << pixel.x() << "," << pixel.y();
    }

    // 256 × 2^zoom pixels around the world at the equator's scale: one degree of longitude
    // east of the target is that many pixels / 360 away, turned by the bearing.
    const double pixelsPerDegree = 256 * std::exp2(row.zoom) / 360;
    // Only the longitude changes, and world x is linear in longitude, so the distance depends on
    // the zoom alone. At zoom 10 it is 262144 / 360 × 0.001 ≈ 0.728 pixels.
    const QPointF east = projection.toScreen({kBenThanhLat, kBenThanhLng + 0.001}) - centre;
    EXPECT_NEAR(std::hypot(east.x(), east.y()), pixelsPerDegree * 0.001, 1e-6);
    const double radians = row.bearing * M_PI / 180;
    // With the camera turned to bearing b, east points b degrees left of the screen's right.
    EXPECT_NEAR(east.x() / std::hypot(east.x(), east.y()), std::cos(radians), 1e-9);
    // Screen y grows downwards, hence the minus: at bearing 90, east points straight up, giving 0
    // for x and −1 for y.
    EXPECT_NEAR(east.y() / std::hypot(east.x(), east.y()), -std::sin(radians), 1e-9);
}

// The rows cover whole and fractional zooms, bearings up to one just short of a full turn, and
// portrait, landscape and narrow views.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ProjectionRoundTripTest,
    ::testing::Values(RoundTrip{"zoom 10 north up", 10, 0, {400, 800}},
                      RoundTrip{"zoom 18 north up", 18, 0, {400, 800}},
                      RoundTrip{"fractional zoom 15.37", 15.37, 0, {360, 640}},
                      RoundTrip{"zoom 18 turned 90", 18, 90, {400, 800}},
                      RoundTrip{"zoom 20 turned 213.5", 20, 213.5, {1080, 720}},
                      RoundTrip{"zoom 12.5 turned 359", 12.5, 359, {400, 800}}));

TEST(WebMercatorTest, KnownPointsOfTheWorldSquare) {
    // The world square spans 0 to 1 on both axes, and latitude 0, longitude 0 falls in its middle.
    const auto origin = WebMercator::toWorld({0, 0});
    EXPECT_DOUBLE_EQ(origin.x(), 0.5);
    EXPECT_NEAR(origin.y(), 0.5, 1e-12);
    // At kMaxLatitude and longitude −180 the point is the square's top-left corner.
    const auto northWest = WebMercator::toWorld({WebMercator::kMaxLatitude, -180});
    EXPECT_NEAR(northWest.x(), 0, 1e-12);
    EXPECT_NEAR(northWest.y(), 0, 1e-9);
    // Beyond the square's edge a latitude is drawn on the edge, never off the world.
    const auto pole = WebMercator::toWorld({90, 0});
    EXPECT_NEAR(pole.y(), 0, 1e-9);
    // toWorld and fromWorld must undo each other to within 1e-12 degrees.
    const auto back = WebMercator::fromWorld(WebMercator::toWorld({kBenThanhLat, kBenThanhLng}));
    EXPECT_NEAR(back.latitude(), kBenThanhLat, 1e-12);
    EXPECT_NEAR(back.longitude(), kBenThanhLng, 1e-12);
}

TEST(MapProjectionTest, DraggingMovesTheMapWithTheFinger) {
    const CameraPosition camera{{kBenThanhLat, kBenThanhLng}, 17, 30, 0};
    const MapProjection before(camera, {400, 800});
    const QPointF grabbed(120, 300);
    const MapPosition underFinger = before.fromScreen(grabbed);
    // The pan offset is a screen-pixel delta. After panned({35, -80}), the point first under (120,
    // 300) must sit at (155, 220), even with the camera turned 30°.
    const MapProjection after(before.panned({35, -80}), {400, 800});
    const QPointF now = after.toScreen(underFinger);
    EXPECT_NEAR(now.x(), grabbed.x() + 35, 1e-6);
    EXPECT_NEAR(now.y(), grabbed.y() - 80, 1e-6);
}

TEST(MapProjectionTest, ZoomingAndTurningKeepThePointUnderTheFingers) {
    const CameraPosition camera{{kBenThanhLat, kBenThanhLng}, 16, 0, 0};
    const MapProjection before(camera, {400, 800});
    const QPointF anchor(300, 150);
    const MapPosition held = before.fromScreen(anchor);
    // scaledAbout takes an anchor pixel, a new zoom and a new bearing. It returns a camera whose
    // target has moved so that the held position stays at (300, 150) while the zoom goes from 16
    // to 17.5 and the map turns to 45°.
    const auto scaled = before.scaledAbout(anchor, 17.5, 45);
    EXPECT_DOUBLE_EQ(scaled.zoom, 17.5);
    EXPECT_DOUBLE_EQ(scaled.bearing, 45);
    const QPointF now = MapProjection(scaled, {400, 800}).toScreen(held);
    EXPECT_NEAR(now.x(), anchor.x(), 1e-6);
    EXPECT_NEAR(now.y(), anchor.y(), 1e-6);
}

// Reduces tile slots to their ids, so a comparison ignores order and column values.
std::set<TileId> idsOf(const std::vector<TileSlot>& tiles) {
    std::set<TileId> ids;
    for (const auto& slot : tiles) {
        ids.insert(slot.tile);
    }
    return ids;
}

TEST(MapProjectionTest, TileLevelIsTheNearestWholeZoomWithinTheSource) {
    struct Row {
        double zoom;
        int maxZoom;
        int level;
    };
    // tileZoom rounds half up and caps at the source's maximum: 15.49 gives 15 and 15.5 gives 16,
    // while 19.8 gives 20, or 19 when the source stops at 19.
    for (const auto& row : {Row{15.49, 20, 15}, Row{15.5, 20, 16}, Row{18, 20, 18},
                            Row{19.8, 20, 20}, Row{19.8, 19, 19}, Row{10, 20, 10}}) {
        const MapProjection projection({{kBenThanhLat, kBenThanhLng}, row.zoom, 0, 0}, {400, 800});
        EXPECT_EQ(projection.tileZoom(row.maxZoom), row.level) << row.zoom;
    }
}

TEST(MapProjectionTest, AlignedViewNeedsExactlyTheTilesItCovers) {
    // A 512 × 512 view centred on the corner of four tiles at a whole zoom covers exactly
    // those four; the tiles beyond only touch its edges.
    const double n = std::exp2(16);
    // Dividing tile numbers by n turns them into world-square coordinates, so this is the corner
    // shared by columns 35999 and 36000 and rows 29999 and 30000.
    const QPointF corner(36000.0 / n, 30000.0 / n);
    const MapPosition target = WebMercator::fromWorld(corner);
    // At zoom 16 a tile is 256 pixels, so the 512-pixel view reaches exactly one tile each way
    // from the corner; columns 35998 and 36001 touch only its edges.
    const MapProjection projection({target, 16, 0, 0}, {512, 512});
    const auto tiles = projection.visibleTiles(16);
    std::set<TileId> expected;
    for (int x = 35999; x <= 36000; ++x) {
        for (int y = 29999; y <= 30000; ++y) {
            expected.insert({16, x, y});
        }
    }
    EXPECT_EQ(idsOf(tiles), expected);
    // The size check also catches a tile listed twice, which the set would hide.
    EXPECT_EQ(tiles.size(), 4U);
}

TEST(MapProjectionTest, NearestTilesComeFirst) {
    const MapProjection projection({{kBenThanhLat, kBenThanhLng}, 17.3, 0, 0}, {400, 800});
    const auto tiles = projection.visibleTiles(17);
    ASSERT_FALSE(tiles.empty());
    // The target in level-17 tile units; its floor is the tile that holds it, which must come
    // first.
    const QPointF centre = WebMercator::toWorld({kBenThanhLat, kBenThanhLng}) * std::exp2(17);
    EXPECT_EQ(tiles.front().tile.x, static_cast<int>(std::floor(centre.x())));
    EXPECT_EQ(tiles.front().tile.y, static_cast<int>(std::floor(centre.y())));
    double last = 0;
    for (const auto& slot : tiles) {
        // Distance is measured to each tile's middle using column rather than tile.x, so wrapped
        // tiles are measured on the centre's side; squared distances must never drop down the
        // list.
        const QPointF away = QPointF(slot.column + 0.5, slot.tile.y + 0.5) - centre;
        const double distance = QPointF::dotProduct(away, away);
        EXPECT_GE(distance + 1e-9, last);
        last = distance;
    }
}

TEST(MapProjectionTest, FractionalZoomScalesTheTilesOfTheNearestLevel) {
    // At zoom 17.4 level-17 tiles are drawn 2^0.4 times larger: fewer of them fill the view.
    const MapProjection whole({{kBenThanhLat, kBenThanhLng}, 17, 0, 0}, {400, 800});
    const MapProjection larger({{kBenThanhLat, kBenThanhLng}, 17.4, 0, 0}, {400, 800});
    // 2^0.4 ≈ 1.32, so a level-17 tile covers about 338 pixels instead of 256, and the same 400 ×
    // 800 view needs fewer tiles.
    EXPECT_LT(larger.visibleTiles(17).size(), whole.visibleTiles(17).size());
    // Every slot keeps the level passed in; no tile of another level is mixed in.
    for (const auto& slot : larger.visibleTiles(17)) {
        EXPECT_EQ(slot.tile.z, 17);
    }
}

TEST(MapProjectionTest, TurnedViewSkipsTheTilesOutsideItsCorners) {
    // Turned 45°, the view's bounding square holds tiles that the view itself never shows.
    const MapProjection turned({{kBenThanhLat, kBenThanhLng}, 17, 45, 0}, {400, 800});
    const auto tiles = turned.visibleTiles(17);
    const QPolygonF view = QPolygonF(QRectF(0, 0, 400, 800));
    for (const auto& slot : tiles) {
        // Some part of every listed tile lies in the view.
        const double n = std::exp2(17);
        QPolygonF tile;
        for (const QPointF corner : {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)}) {
            // worldToScreen takes world-square coordinates, so each tile corner is its column and
            // row divided by 2^17, turned with the rest of the map.
            tile << turned.worldToScreen((QPointF(slot.column, slot.tile.y) + corner) / n);
        }
        EXPECT_FALSE(tile.intersected(view).isEmpty()) << slot.tile.x << "," << slot.tile.y;
    }
    // Bounding box of the listed tiles, in column and row numbers.
    double minX = 1e18;
    double maxX = -1e18;
    double minY = 1e18;
    double maxY = -1e18;
    for (const auto& slot : tiles) {
        minX = std::min<double>(minX, slot.column);
        maxX = std::max<double>(maxX, slot.column);
        minY = std::min<double>(minY, slot.tile.y);
        maxY = std::max<double>(maxY, slot.tile.y);
    }
    // Fewer tiles than the box holds means some cells of the box, those beyond the turned view's
    // corners, were skipped.
    EXPECT_LT(static_cast<double>(tiles.size()), (maxX - minX + 1) * (maxY - minY + 1));
}

TEST(MapProjectionTest, ColumnsWrapAroundTheWorldAndRowsEndAtItsEdges) {
    // Near the antimeridian and the top of the world at level 10.
    const MapPosition corner = WebMercator::fromWorld({0.99995, 0.0002});
    // The 800-pixel view reaches 400 pixels, about 1.56 tiles, each way, so it crosses the
    // antimeridian and would reach above the world's top.
    const MapProjection projection({corner, 10, 0, 0}, {800, 800});
    const auto tiles = projection.visibleTiles(10);
    bool wrapped = false;
    for (const auto& slot : tiles) {
        EXPECT_GE(slot.tile.x, 0);
        EXPECT_LT(slot.tile.x, 1024);
        // Rows never go above the world, so none is negative.
        EXPECT_GE(slot.tile.y, 0);
        // Columns past 1023 keep counting east, and tile.x is the column folded back into 0 to
        // 1023; the double modulo keeps negative columns in range too.
        EXPECT_EQ(slot.tile.x, ((slot.column % 1024) + 1024) % 1024);
        wrapped = wrapped || slot.column >= 1024;
    }
    EXPECT_TRUE(wrapped);
    // The top-row tiles on both sides of the antimeridian must both be listed.
    EXPECT_TRUE(idsOf(tiles).contains(TileId{10, 0, 0}));
    EXPECT_TRUE(idsOf(tiles).contains(TileId{10, 1023, 0}));
}

}  // namespace
}  // namespace tindaro
