#include "utils/map_util.h"

#include "support/async.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <GeographicLib/Geodesic.hpp>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <random>

namespace tindaro {
namespace {

using Points = std::vector<MapPosition>;

Points points(std::initializer_list<std::pair<double, double>> list) {
    Points result;
    for (const auto& [lat, lng] : list) {
        result.emplace_back(lat, lng);
    }
    return result;
}

/// An encoder written from the format's description, independent of the decoder.
std::string encode(const std::vector<std::pair<double, double>>& path) {
    std::string text;
    std::int64_t previousLat = 0;
    std::int64_t previousLng = 0;
    const auto value = [&text](std::int64_t delta) {
        std::uint64_t v = delta < 0 ? ~(static_cast<std::uint64_t>(delta) << 1)
                                    : static_cast<std::uint64_t>(delta) << 1;
        while (v >= 0x20) {
            text.push_back(static_cast<char>((0x20 | (v & 0x1F)) + 63));
            v >>= 5;
        }
        text.push_back(static_cast<char>(v + 63));
    };
    for (const auto& [lat, lng] : path) {
        const auto latUnits = static_cast<std::int64_t>(std::llround(lat * 1e5));
        const auto lngUnits = static_cast<std::int64_t>(std::llround(lng * 1e5));
        value(latUnits - previousLat);
        value(lngUnits - previousLng);
        previousLat = latUnits;
        previousLng = lngUnits;
    }
    return text;
}

TEST(MapUtilTest, DecodesThePublishedExample) {
    const auto decoded = MapUtil::decodePolylines("_p~iF~ps|U_ulLnnqC_mqNvxq`@");
    ASSERT_EQ(decoded.size(), 3U);
    const std::vector<std::pair<double, double>> expected{
        {38.5, -120.2}, {40.7, -120.95}, {43.252, -126.453}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(decoded[i].latitude(), expected[i].first, 1e-9);
        EXPECT_NEAR(decoded[i].longitude(), expected[i].second, 1e-9);
    }
    EXPECT_TRUE(MapUtil::decodePolylines("").empty());
}

TEST(MapUtilTest, DecoderAgreesWithAnIndependentEncoderOnRandomRoutes) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> lat(8.0, 23.5);
    std::uniform_real_distribution<double> lng(102.0, 110.0);
    std::uniform_real_distribution<double> step(-0.05, 0.05);
    for (int route = 0; route < 200; ++route) {
        std::vector<std::pair<double, double>> path{{lat(random), lng(random)}};
        for (int i = 0; i < 50; ++i) {
            path.emplace_back(path.back().first + step(random), path.back().second + step(random));
        }
        const auto decoded = MapUtil::decodePolylines(encode(path));
        ASSERT_EQ(decoded.size(), path.size());
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_NEAR(decoded[i].latitude(), path[i].first, 0.5e-5 + 1e-12);
            EXPECT_NEAR(decoded[i].longitude(), path[i].second, 0.5e-5 + 1e-12);
        }
    }
}

TEST(MapUtilTest, ATextEndingInsideAValueFailsCleanly) {
    const std::string example = "_p~iF~ps|U_ulLnnqC_mqNvxq`@";
    for (std::size_t length = 1; length < example.size(); ++length) {
        const auto cut = example.substr(0, length);
        const bool endsOnAPoint = length == 10 || length == 18;
        if (endsOnAPoint) {
            EXPECT_NO_THROW(MapUtil::decodePolylines(cut)) << cut;
        } else {
            EXPECT_THROW(MapUtil::decodePolylines(cut), std::out_of_range) << cut;
        }
    }
    EXPECT_THROW(MapUtil::decodePolylines("_p~iF"), std::out_of_range) << "a latitude alone";
}

TEST(MapUtilTest, DensifiesToTheShortestSegment) {
    struct Case {
        const char* name;
        Points input;
        std::vector<std::pair<double, double>> expected;
    };
    const std::vector<Case> cases{
        {"empty", {}, {}},
        {"one point", points({{10, 106}}), {{10, 106}}},
        {"0.25 degree apart: thirds",
         points({{0, 0}, {0.25, 0}}),
         {{0, 0}, {0.25 / 3, 0}, {0.5 / 3, 0}, {0.25, 0}}},
        {"short then long",
         points({{0, 0}, {0.02, 0}, {0.07, 0}}),
         {{0, 0}, {0.02, 0}, {0.02 + 0.05 / 3, 0}, {0.02 + 0.1 / 3, 0}, {0.07, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto output = MapUtil::erichPointsByDistance(c.input);
        ASSERT_EQ(output.size(), c.expected.size());
        for (std::size_t i = 0; i < output.size(); ++i) {
            EXPECT_NEAR(output[i].latitude(), c.expected[i].first, 1e-12);
            EXPECT_NEAR(output[i].longitude(), c.expected[i].second, 1e-12);
        }
        for (const auto& original : c.input) {
            EXPECT_NE(std::find(output.begin(), output.end(), original), output.end())
                << "input points are kept as the same objects";
        }
    }
    EXPECT_DOUBLE_EQ(MapUtil::getMinDistance(points({{0, 0}})), 0.1);
    EXPECT_DOUBLE_EQ(MapUtil::getMinDistance(points({{0, 0}, {0.3, 0.4}})), 0.1);
    EXPECT_NEAR(MapUtil::getMinDistance(points({{0, 0}, {0.03, 0.04}, {1, 1}})), 0.05, 1e-12);
}

TEST(MapUtilTest, IdenticalConsecutivePointsGiveTheInputBackAndALogLine) {
    test::LogCapture log;
    const auto input = points({{10, 106}, {10, 106}, {10.1, 106}});
    const auto output = MapUtil::erichPointsByDistance(input);
    EXPECT_EQ(output, input);
    EXPECT_EQ(log.errorLines(QStringLiteral("erichPointsByDistance error")), 1);
}

TEST(MapUtilTest, DistanceAgreesWithGeographicLibWithinATenthOfAMillimetre) {
    struct Region {
        const char* name;
        double south;
        double north;
        double west;
        double east;
        double span;  // the second point lies within this many degrees of the first
    };
    const Region regions[] = {
        {"a street", 8.0, 23.5, 102.0, 110.0, 0.002},
        {"a city", 8.0, 23.5, 102.0, 110.0, 0.3},
        {"the country", 8.0, 23.5, 102.0, 110.0, 16.0},
        {"either side of the equator", -30.0, 30.0, -180.0, 180.0, 20.0},
        {"far north", 60.0, 85.0, -180.0, 180.0, 5.0},
    };
    const auto& wgs84 = GeographicLib::Geodesic::WGS84();
    for (const auto& region : regions) {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> lat(region.south, region.north);
        std::uniform_real_distribution<double> lng(region.west, region.east);
        std::uniform_real_distribution<double> offset(-region.span, region.span);
        double worst = 0;
        for (int i = 0; i < 5000; ++i) {
            const double lat1 = lat(random);
            const double lng1 = lng(random);
            const double lat2 = std::clamp(lat1 + offset(random), -89.0, 89.0);
            const double lng2 = lng1 + offset(random);
            double reference = 0;
            wgs84.Inverse(lat1, lng1, lat2, lng2, reference);
            worst =
                std::max(worst, std::abs(MapUtil::distance(lat1, lng1, lat2, lng2) - reference));
        }
        EXPECT_LT(worst, 1e-4) << region.name << ": worst difference in metres";
    }

    EXPECT_EQ(MapUtil::distance(10.77, 106.69, 10.77, 106.69), 0);
    EXPECT_NEAR(MapUtil::distance(0, 0, 0, 1), 111319.49, 0.01);
    // Lines along which the iteration has nothing to solve or starts on its edge.
    const std::array<std::array<double, 4>, 4> lines = {{
        {10, 106, 11, 106},   // along a meridian
        {-10, 100, 10, 100},  // along a meridian, across the equator
        {0, 100, 0, 101},     // along the equator
        {10, 106, 10, 106.000001},
    }};
    for (const auto& [lat1, lng1, lat2, lng2] : lines) {
        double reference = 0;
        wgs84.Inverse(lat1, lng1, lat2, lng2, reference);
        EXPECT_NEAR(MapUtil::distance(lat1, lng1, lat2, lng2), reference, 1e-4)
            << lat1 << "," << lng1 << " to " << lat2 << "," << lng2;
    }
}

TEST(MapUtilTest, PositionsAreClampedAndWrapped) {
    EXPECT_EQ(MapPosition(95, 190), MapPosition(90, -170));
    EXPECT_EQ(MapPosition(-95, -181), MapPosition(-90, 179));
    EXPECT_EQ(MapPosition(10, 180).longitude(), -180);
}

TEST(MapUtilTest, SuggestionMarkersShareOneDrawnIcon) {
    const auto first =
        test::await(MapUtil::createSuggestionMarker("s1", MapPosition(10.77, 106.69)));
    const auto second =
        test::await(MapUtil::createSuggestionMarker("s2", MapPosition(10.78, 106.70)));
    EXPECT_EQ(first.icon, second.icon);
    EXPECT_EQ(first.id, "s1");
    EXPECT_EQ(first.anchorX, 0.5);
    EXPECT_EQ(first.anchorY, 1.0);
    EXPECT_FALSE(first.draggable);
    const auto image = QImage::fromData(first.icon->png, "PNG");
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixel(16, 16), 0xFFD44632U);
    EXPECT_EQ(image.pixel(16, 1), 0xFFFFFFFFU) << "inside the white ring";
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "outside the disc";
}

TEST(MapUtilTest, AssetIconsAreTheFirstFrameAsPng) {
    QTemporaryDir dir;
    QImage picture(20, 30, QImage::Format_ARGB32);
    picture.fill(QColor(0xFE, 0x5F, 0x00));
    const auto path = dir.filePath(QStringLiteral("pin.png"));
    ASSERT_TRUE(picture.save(path));

    const auto icon = MapUtil::iconFromAsset(path);
    const auto image = QImage::fromData(icon->png, "PNG");
    EXPECT_EQ(image.size(), QSize(20, 30));
    EXPECT_EQ(image.pixel(5, 5), picture.pixel(5, 5));
    EXPECT_THROW(MapUtil::iconFromAsset(dir.filePath(QStringLiteral("missing.png"))),
                 std::runtime_error);
}

}  // namespace
}  // namespace tindaro
