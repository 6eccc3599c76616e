#include "dev_server.h"
#include "support/async.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace tindaro::devserver {
namespace {

/// An answer as it came over the wire: status, headers and the raw body.
struct Fetched {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray cacheControl;
    QByteArray etag;

    // A null image means the body did not decode as PNG, as with error answers.
    QImage image() const { return QImage::fromData(body, "PNG"); }
};

/// A tile position, worked out from the published slippy-map formulas apart from the server.
struct Pixel {
    int tileX = 0;
    int tileY = 0;
    /// Inside that tile.
    double x = 0.0;
    double y = 0.0;
};

// Web Mercator: worldX and worldY are positions counted in tiles on a 2^z grid; the whole part
// gives the tile and the fraction times 256 gives the pixel. For Ben Thanh at z16, worldX =
// 286.698019 / 360 × 65536 ≈ 52191.78, so tile x is 52191 and pixel x is about 200.
Pixel pixelOf(double lat, double lng, int z) {
    const double n = std::pow(2.0, z);
    const double worldX = (lng + 180.0) / 360.0 * n;
    const double latRad = lat * std::numbers::pi / 180.0;
    const double worldY =
        (1.0 - std::log(std::tan(latRad) + 1.0 / std::cos(latRad)) / std::numbers::pi) / 2.0 * n;
    const double tileX = std::floor(worldX);
    const double tileY = std::floor(worldY);
    return {static_cast<int>(tileX), static_cast<int>(tileY), (worldX - tileX) * 256.0,
            (worldY - tileY) * 256.0};
}

QString tilePath(int z, int x, int y) {
    return QStringLiteral("/tiles/%1/%2/%3.png").arg(z).arg(x).arg(y);
}

/// Dark enough to be the ink of a name, not a place's dot, its ring or the ground.
bool ink(QRgb pixel) {
    return qGray(pixel) < 90;
}

/// Pixels of ink in a rectangle of `image` (clipped to it).
int inkIn(const QImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = std::max(0, top); y <= std::min(image.height() - 1, bottom); ++y) {
        for (int x = std::max(0, left); x <= std::min(image.width() - 1, right); ++x) {
            count += ink(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// True when each pixel equals the top-left one, that is, one flat colour.
bool uniform(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

// Real places of the gazetteer and a spot with none within reach of a name.
constexpr double kBenThanhLat = 10.772522;
constexpr double kBenThanhLng = 106.698019;
constexpr double kTanSonNhatLat = 10.81889;
constexpr double kTanSonNhatLng = 106.65194;
// Latitude 0 and longitude 0 give worldX = worldY = 2^z / 2, so at each zoom from 1 up this spot
// is the top-left corner of tile (2^(z-1), 2^(z-1)).
constexpr double kEmptyLat = 0.0;
constexpr double kEmptyLng = 0.0;

/// The stand-in on a free loopback port, asked for tiles the way a map view asks: a plain GET,
/// no sign-in, never from a cache.
class DevServerTilesTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    // Sends without waiting and hands back the reply in a unique_ptr, so several requests can be
    // in flight at once. AlwaysNetwork keeps Qt from answering from a local cache, so conditional
    // requests reach the server.
    std::unique_ptr<QNetworkReply> send(
        const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& headers = {}) {
        QNetworkRequest request(QUrl(QString::fromStdString(server.baseUrl()) + path));
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        for (const auto& [name, value] : headers) {
            request.setRawHeader(name, value);
        }
        return std::unique_ptr<QNetworkReply>(network.get(request));
    }

    static Fetched read(QNetworkReply& reply) {
        // spinUntil keeps the event loop turning until the reply is finished or time runs out; on
        // a timeout the failure is recorded and the reply is read as it stands.
        EXPECT_TRUE(test::spinUntil([&] { return reply.isFinished(); })) << "no answer in time";
        return {reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply.readAll(),
                reply.rawHeader("Content-Type"), reply.rawHeader("Cache-Control"),
                reply.rawHeader("ETag")};
    }

    Fetched get(const QString& path,
                const std::vector<std::pair<QByteArray, QByteArray>>& headers = {}) {
        const auto reply = send(path, headers);
        return read(*reply);
    }

    // Returns whatever image the body decodes to; a non-200 answer also fails the test.
    QImage tileAt(double lat, double lng, int z) {
        const auto pixel = pixelOf(lat, lng, z);
        const auto answer = get(tilePath(z, pixel.tileX, pixel.tileY));
        EXPECT_EQ(answer.status, 200);
        return answer.image();
    }

    // Members are destroyed in reverse order, so the network manager goes before the server it
    // talks to.
    DevServer server{DevServer::Options{}};
    QNetworkAccessManager network;
};

TEST_F(DevServerTilesTest, ATileIsA256PixelPngWithCacheHeadersAndNeedsNoSignIn) {
    const auto pixel = pixelOf(kBenThanhLat, kBenThanhLng, 16);
    const auto path = tilePath(16, pixel.tileX, pixel.tileY);
    const auto answer = get(path);
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    EXPECT_EQ(answer.contentType, "image/png");
    EXPECT_TRUE(answer.cacheControl.contains("max-age=")) << answer.cacheControl.toStdString();
    EXPECT_TRUE(answer.etag.startsWith('"') && answer.etag.endsWith('"') && answer.etag.size() > 2)
        << answer.etag.toStdString();
    const QImage image = answer.image();
    ASSERT_FALSE(image.isNull()) << "not a PNG";
    EXPECT_EQ(image.size(), QSize(256, 256));

    const auto received = server.requests().to(path.toStdString());
    ASSERT_EQ(received.size(), 1U) << "tiles are recorded like every request";
    EXPECT_FALSE(received[0].hasHeader("Authorization"));
}

TEST_F(DevServerTilesTest, IfNoneMatchNamingTheTileGetsNotModified) {
    const auto path = tilePath(15, 26095, 15397);
    const auto first = get(path);
    ASSERT_EQ(first.status, 200);
    const QByteArray tag = first.etag;
    struct Case {
        const char* name;
        QByteArray ifNoneMatch;
        int status;
    };
    // The tag itself, its weak W/ form, a list naming it among others, and "*" each count as a
    // match; an unrelated tag gets the full tile.
    const std::vector<Case> cases{
        {"its tag", tag, 304},
        {"its tag, weak", "W/" + tag, 304},
        {"among others", "\"other\", " + tag, 304},
        {"any", "*", 304},
        {"another tag", "\"0000\"", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = get(path, {{"If-None-Match", c.ifNoneMatch}});
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.etag, tag);
        // A 304 carries the ETag but an empty body; a 200 carries the same bytes as the first
        // fetch.
        EXPECT_EQ(answer.body.isEmpty(), c.status == 304);
        if (c.status == 200) {
            EXPECT_EQ(answer.body, first.body);
        }
    }
}

TEST_F(DevServerTilesTest, TilesDrawnAtOnceOnSeveralThreadsAreTheSameAsOneByOne) {
    // Neighbouring tiles at z16, one deeper and one shallower tile, and the first path again at
    // the end, so one tile is asked for twice at the same time.
    const std::vector<QString> paths{tilePath(16, 52191, 30795), tilePath(16, 52192, 30795),
                                     tilePath(16, 52191, 30796), tilePath(17, 104383, 61590),
                                     tilePath(14, 13047, 7698),  tilePath(16, 52191, 30795)};
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    // Every request goes out before any reply is read, so the server has them all in hand
    // together.
    for (const auto& path : paths) {
        replies.push_back(send(path));
    }
    std::vector<Fetched> together;
    for (auto& reply : replies) {
        together.push_back(read(*reply));
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        ASSERT_EQ(together[i].status, 200);
        // Each tile is then fetched alone and must match byte for byte and by ETag.
        const auto alone = get(paths[i]);
        EXPECT_EQ(together[i].body, alone.body);
        EXPECT_EQ(together[i].etag, alone.etag);
    }
}

struct ZoomCase {
    const char* name;
    int z;
    bool dot;
    bool label;
};

// gtest prints a parameter through this in test names and failure messages instead of dumping its
// raw bytes.
void PrintTo(const ZoomCase& c, std::ostream* out) {
    *out << c.name;
}

class DevServerTileZoomTest : public DevServerTilesTest,
                              public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(DevServerTileZoomTest, PlacesShowAsDotsThenWithTheirNames) {
    const auto& c = GetParam();
    const auto pixel = pixelOf(kBenThanhLat, kBenThanhLng, c.z);
    const QImage image = tileAt(kBenThanhLat, kBenThanhLng, c.z);
    ASSERT_EQ(image.size(), QSize(256, 256));
    const QImage empty = tileAt(kEmptyLat, kEmptyLng, c.z);
    ASSERT_EQ(empty.size(), QSize(256, 256));
    EXPECT_TRUE(uniform(empty)) << "a tile far from every place is bare ground";
    const QRgb ground = empty.pixel(0, 0);

    // Truncating the fractional position gives the pixel the dot should cover.
    const int x = static_cast<int>(pixel.x);
    const int y = static_cast<int>(pixel.y);
    EXPECT_EQ(image.pixel(x, y) != ground, c.dot) << "at the place's own pixel";
    // A name sits beside its dot, to the right or, short of room, to the left.
    const int nameInk = inkIn(image, x - 130, y - 16, x + 130, y + 16);
    if (c.label) {
        // At least 20 dark pixels count as a drawn name.
        EXPECT_GE(nameInk, 20);
    } else {
        EXPECT_EQ(nameInk, 0);
    }
    if (!c.dot) {
        EXPECT_TRUE(uniform(image));
    }
}

// Each zoom case says whether a dot and a name are expected: neither at 11, a dot alone at 13, and
// both at 16 and 20. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Zooms, DevServerTileZoomTest,
                         ::testing::Values(ZoomCase{"city_without_dots", 11, false, false},
                                           ZoomCase{"dots_without_names", 13, true, false},
                                           ZoomCase{"dots_and_names", 16, true, true},
                                           ZoomCase{"deepest", 20, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevServerTilesTest, ANameCrossingATileBorderContinuesInTheNextTile) {
    // Airports are named before any other place, so the airport's name is drawn at every
    // zoom from 14. At some zoom its dot lies near the right edge of its tile, where its name,
    // to the right of the dot, must run on into the tile east of it.
    int z = 0;
    Pixel pixel;
    // Tries zooms from 14 upward and stops at the first where the dot sits 170 to 235 px across
    // its tile, leaving 86 down to 21 px before the border. `pixel` keeps that zoom's result
    // because the loop ends right away.
    for (int candidate = 14; candidate <= 20 && z == 0; ++candidate) {
        pixel = pixelOf(kTanSonNhatLat, kTanSonNhatLng, candidate);
        if (pixel.x >= 170 && pixel.x <= 235) {
            z = candidate;
        }
    }
    ASSERT_NE(z, 0) << "no zoom puts the airport near a tile's right edge";
    const auto west = get(tilePath(z, pixel.tileX, pixel.tileY)).image();
    const auto east = get(tilePath(z, pixel.tileX + 1, pixel.tileY)).image();
    ASSERT_FALSE(west.isNull());
    ASSERT_FALSE(east.isNull());
    const int y = static_cast<int>(pixel.y);
    // Strips 20 px wide on each side of the border, columns 236 to 255 of the west tile and 0 to
    // 19 of the east, over the dot's row ±16.
    EXPECT_GE(inkIn(west, 236, y - 16, 255, y + 16), 10) << "the name's start, west of the border";
    EXPECT_GE(inkIn(east, 0, y - 16, 19, y + 16), 10) << "its rest, east of the border";
}

TEST_F(DevServerTilesTest, BadCoordinatesAreRefusedWithADescription) {
    struct Case {
        const char* name;
        const char* path;
    };
    // At zoom 2 the grid is 4 by 4, so 4 is one past the last index. At zoom 20 the last index is
    // 2^20 − 1 = 1048575, so 1048576 is refused while the tile checked after the loop is served.
    const std::vector<Case> cases{
        {"zoom above 20", "/tiles/21/0/0.png"},
        {"negative zoom", "/tiles/-1/0/0.png"},
        {"x past the grid", "/tiles/2/4/0.png"},
        {"y past the grid", "/tiles/2/0/4.png"},
        {"x past the deepest grid", "/tiles/20/1048576/0.png"},
        {"negative x", "/tiles/3/-1/0.png"},
        {"signed y", "/tiles/3/0/+1.png"},
        {"zoom not a number", "/tiles/a/0/0.png"},
        {"fraction", "/tiles/3/1.5/0.png"},
        {"huge number", "/tiles/3/99999999999999999999/0.png"},
        {"empty x", "/tiles/3//0.png"},
        {"no extension", "/tiles/3/0/0"},
        {"other extension", "/tiles/3/0/0.jpg"},
        {"extension twice", "/tiles/3/0/0.png.png"},
        {"too few parts", "/tiles/3/0.png"},
        {"too many parts", "/tiles/3/0/0/0.png"},
        {"nothing", "/tiles/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = get(QString::fromLatin1(c.path));
        EXPECT_EQ(answer.status, 400);
        // Parsing with exceptions off turns a non-JSON body into a discarded value, which is not
        // an object, so the next ASSERT catches it.
        const auto body = nlohmann::json::parse(answer.body.toStdString(), nullptr, false);
        ASSERT_TRUE(body.is_object()) << answer.body.toStdString();
        EXPECT_FALSE(body.value("description", std::string()).empty());
    }
    EXPECT_EQ(get(tilePath(20, 1048575, 1048575)).status, 200) << "the last tile of the grid";
    EXPECT_EQ(get(tilePath(0, 0, 0)).status, 200) << "the whole world";
}

struct FaultCase {
    const char* name;
    Fault::Kind kind;
    int status;
    bool image;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class DevServerTileFaultTest : public DevServerTilesTest,
                               public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DevServerTileFaultTest, PlannedFaultsApplyToTiles) {
    const auto& c = GetParam();
    Fault fault;
    fault.kind = c.kind;
    fault.status = c.status;
    // One fault, limited to paths under /tiles/, with the case's kind and status and a 100 ms
    // delay.
    fault.delay = std::chrono::milliseconds(100);
    fault.pathPrefix = "/tiles/";
    server.faults().add(fault);
    const auto path = tilePath(16, 52191, 30795);

    const auto faulty = get(path);
    EXPECT_EQ(faulty.status, c.status);
    EXPECT_EQ(!faulty.image().isNull(), c.image);
    // Nothing is left pending after one request, so the first matching request uses the fault up.
    EXPECT_EQ(server.faults().pending(), 0U);

    const auto after = get(path);
    EXPECT_EQ(after.status, 200) << "the fault is used up";
    EXPECT_FALSE(after.image().isNull());
    // Both the faulty answer and the normal one are recorded against the path.
    EXPECT_EQ(server.requests().to(path.toStdString()).size(), 2U);
}

// A slow tile still arrives as a 200 PNG, status faults carry no PNG, and a malformed body comes
// with 200 but does not decode as PNG.
INSTANTIATE_TEST_SUITE_P(
    Faults, DevServerTileFaultTest,
    ::testing::Values(FaultCase{"slow", Fault::Kind::Slow, 200, true},
                      FaultCase{"server_error", Fault::Kind::Status, 500, false},
                      FaultCase{"not_found", Fault::Kind::Status, 404, false},
                      FaultCase{"garbage", Fault::Kind::MalformedBody, 200, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tindaro::devserver
