/*
 * Checks two polyline helpers. strokeStrip turns line pieces into one triangle strip of a given
 * width. visiblePieces cuts a screen-space line into the runs that can show in a view rectangle,
 * thinning points that lie too close together.
 */
#include "presentation/widget/map/polyline_node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tindaro {
namespace {

const QRectF kView(0, 0, 400, 800);

TEST(PolylineStrokeTest, EverySegmentIsAsWideAsAskedWhateverItsDirection) {
    const QPolygonF line{{10, 10}, {110, 10}, {110, 60}, {40, 130}};
    // Three segments give 12 vertices, four per segment; the first two of each four lie across the
    // segment's start, the width apart.
    const auto strip = strokeStrip({line}, 3);
    ASSERT_EQ(strip.size(), 12U);
    for (std::size_t segment = 0; segment < 3; ++segment) {
        const QPointF left = strip[segment * 4];
        const QPointF right = strip[segment * 4 + 1];
        EXPECT_NEAR(std::hypot(left.x() - right.x(), left.y() - right.y()), 3, 1e-9);
        // Both sides straddle the segment's start.
        EXPECT_NEAR((left.x() + right.x()) / 2, line[static_cast<qsizetype>(segment)].x(), 1e-9);
        EXPECT_NEAR((left.y() + right.y()) / 2, line[static_cast<qsizetype>(segment)].y(), 1e-9);
    }
}

TEST(PolylineStrokeTest, PiecesJoinWithoutDrawingBetweenThemAndEmptySegmentsAreSkipped) {
    const QPolygonF first{{0, 0}, {10, 0}, {10, 0}};
    const QPolygonF second{{50, 50}, {50, 60}};
    const auto strip = strokeStrip({first, second}, 2);
    // 4 for the first piece (its zero-length segment skipped), 2 repeated vertices that make
    // the joining triangles flat, 4 for the second.
    ASSERT_EQ(strip.size(), 10U);
    EXPECT_EQ(strip[4], strip[3]);
    EXPECT_EQ(strip[5], strip[6]);
    // A single point has no segment, so its strip is empty.
    EXPECT_TRUE(strokeStrip({QPolygonF{{5, 5}}}, 3).empty());
}

TEST(VisiblePiecesTest, KeepsOnlyTheRunsThatCanShow) {
    struct Row {
        const char* name;
        QPolygonF line;
        std::vector<QPolygonF> expected;
    };
    // A segment through the view is kept even when both its ends lie outside. Points just beyond
    // the edge at 900 end each piece, while 2000, far out, is dropped.
    const std::vector<Row> rows{
        {"all inside", {{10, 10}, {20, 10}, {30, 10}}, {{{10, 10}, {20, 10}, {30, 10}}}},
        {"all outside", {{-500, -500}, {-400, -500}, {-300, -500}}, {}},
        {"crossing the view without a point in it",
         {{-100, 400}, {500, 400}},
         {{{-100, 400}, {500, 400}}}},
        {"leaving and coming back makes two pieces",
         {{10, 10}, {20, 10}, {900, 10}, {2000, 10}, {900, 20}, {20, 20}},
         {{{10, 10}, {20, 10}, {900, 10}}, {{900, 20}, {20, 20}}}},
        {"points closer than the step are thinned, the ends kept",
         {{10, 10}, {10.1, 10}, {10.2, 10}, {10.3, 10}, {20, 10}, {20.1, 10}},
         {{{10, 10}, {20, 10}, {20.1, 10}}}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(visiblePieces(row.line, kView, 3, 0.5), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace tindaro
