#include "presentation/widget/map/tile_loader.h"

#include "dev_server.h"
#include "gazetteer.h"
#include "support/async.h"
#include "tile_renderer.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tindaro {

// Prints a tile as z/x/y in gtest messages and scoped traces.
static void PrintTo(const TileId& id, std::ostream* out) {
    *out << id.z << '/' << id.x << '/' << id.y;
}

namespace {

using namespace std::chrono_literals;
using devserver::DevServer;
using devserver::Fault;
using test::processEvents;
using test::spinUntil;

/// What a loader signalled, in order; listens through an object of its own, so it hears
/// nothing after the loader is gone.
struct Outcomes {
    explicit Outcomes(TileLoader& loader) {
        QObject::connect(&loader, &TileLoader::tileReady, &context, [this](int z, int x, int y) {
            ready.push_back({z, x, y});
        });
        QObject::connect(&loader, &TileLoader::tileFailed, &context, [this](int z, int x, int y) {
            failed.push_back({z, x, y});
        });
    }

    // Tiles settled either way; tests spin until this reaches the number they asked for.
    std::size_t total() const { return ready.size() + failed.size(); }

    QObject context;
    std::vector<TileId> ready;
    std::vector<TileId> failed;
};

// Tiles over the centre of Ho Chi Minh City.
constexpr TileId kBenThanh{16, 52191, 30795};

/// Ten neighbouring tiles of one level, in the order a view would want them.
std::vector<TileId> block(int z = 13, int x = 6521, int y = 3847) {
    // i % 5 and i / 5 lay the ten tiles as two rows of five: (x, y) to (x+4, y), then (x, y+1) to
    // (x+4, y+1).
    std::vector<TileId> tiles;
    for (int i = 0; i < 10; ++i) {
        tiles.push_back({z, x + i % 5, y + i / 5});
    }
    return tiles;
}

/// The stand-in platform on a free loopback port, its tiles fetched by loaders whose clock the
/// test moves.
class TileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    TileLoader::Options options() {
        TileLoader::Options options;
        // The loader fills {z}, {x} and {y} from the tile id, giving the same path as pathOf, so
        // requests can be counted per tile.
        options.urlTemplate =
            QString::fromStdString(server.baseUrl()) + QStringLiteral("/tiles/{z}/{x}/{y}.png");
        // The loader reads time from the fixture's now, so a retry time passes only when a test
        // adds to it.
        options.now = [this] { return now; };
        return options;
    }

    static std::string pathOf(const TileId& id) {
        return "/tiles/" + std::to_string(id.z) + "/" + std::to_string(id.x) + "/" +
               std::to_string(id.y) + ".png";
    }

    std::size_t requestsFor(const TileId& id) { return server.requests().to(pathOf(id)).size(); }

    /// The tile as the stand-in draws it, for telling tiles apart.
    static QImage drawn(const TileId& id) {
        // Static, so the renderer and its place data load once for all tests.
        static const devserver::TileRenderer renderer(gazetteer());
        return renderer.draw({id.z, id.x, id.y});
    }

    static const devserver::Gazetteer& gazetteer() {
        static const devserver::Gazetteer places(DevServer::data("places"));
        return places;
    }

    // times is how many answers to matching paths the fault spoils; later answers come normally,
    // as the retry test relies on.
    static Fault fault(Fault::Kind kind, const std::string& pathPrefix, int times = 1,
                       std::chrono::milliseconds delay = 0ms, int status = 500) {
        Fault fault;
        fault.kind = kind;
        fault.status = status;
        fault.delay = delay;
        fault.pathPrefix = pathPrefix;
        fault.times = times;
        return fault;
    }

    DevServer server{DevServer::Options{}};
    // Starts at the real time; tests only move it forward.
    TileLoader::Clock::time_point now = TileLoader::Clock::now();
};

TEST(TileIdTest, ParentIsTheTileOneLevelUpThatHoldsIt) {
    struct Case {
        TileId child;
        TileId parent;
    };
    const std::vector<Case> cases{
        {{1, 0, 0}, {0, 0, 0}},
        {{1, 1, 1}, {0, 0, 0}},
        {{16, 52191, 30795}, {15, 26095, 15397}},
        {{20, 1048575, 0}, {19, 524287, 0}},
    };
    // x and y halve, rounding down: 52191 / 2 gives 26095 and 30795 / 2 gives 15397.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.child));
        EXPECT_EQ(c.child.parent(), c.parent);
    }
}

TEST(TileIdTest, KeysASetByAllThreeNumbers) {
    // The repeated {3, 1, 2} collapses, while swapping x and y or changing z gives a different
    // key.
    QSet<TileId> tiles{{3, 1, 2}, {3, 2, 1}, {2, 1, 2}, {3, 1, 2}};
    EXPECT_EQ(tiles.size(), 3);
    EXPECT_TRUE(tiles.contains({3, 2, 1}));
    EXPECT_FALSE(tiles.contains({1, 2, 3}));
}

TEST_F(TileLoaderTest, TilesArriveAndAreThenServedFromMemory) {
    TileLoader loader(options());
    Outcomes outcomes(loader);
    const std::vector<TileId> wanted{kBenThanh, {16, 52192, 30795}, {16, 52191, 30796}};
    loader.request({wanted[0], wanted[1], wanted[0], wanted[2]});
    EXPECT_EQ(loader.inFlight() + loader.queued(), 3) << "a tile wanted twice is fetched once";
    ASSERT_TRUE(spinUntil([&] { return outcomes.total() == 3; }));
    EXPECT_TRUE(outcomes.failed.empty());

    for (const auto& id : wanted) {
        SCOPED_TRACE(::testing::PrintToString(id));
        const QImage* image = loader.tile(id);
        ASSERT_NE(image, nullptr);
        // Loaded tiles are kept as premultiplied ARGB; converting to RGB32 lets them be compared
        // with the drawn reference.
        EXPECT_EQ(image->format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(image->convertToFormat(QImage::Format_RGB32), drawn(id)) << "another tile";
        EXPECT_FALSE(loader.hasFailed(id));
        EXPECT_EQ(requestsFor(id), 1U);
    }

    // Asking again for tiles already in memory sends nothing and signals nothing, so ready stays
    // at 3.
    loader.request(wanted);
    EXPECT_EQ(loader.inFlight(), 0);
    EXPECT_EQ(loader.queued(), 0);
    processEvents();
    for (const auto& id : wanted) {
        EXPECT_EQ(requestsFor(id), 1U) << "asked again although in memory";
    }
    EXPECT_EQ(outcomes.ready.size(), 3U);
}

TEST_F(TileLoaderTest, MemoryKeepsTheRecentlyUsedTiles) {
    auto small = options();
    small.memoryCacheTiles = 2;
    TileLoader loader(small);
    Outcomes outcomes(loader);
    const auto tiles = block();
    loader.request({tiles[0], tiles[1]});
    ASSERT_TRUE(spinUntil([&] { return outcomes.total() == 2; }));
    ASSERT_NE(loader.tile(tiles[0]), nullptr);  // now used more recently than tiles[1]
    // A third tile overflows the two-tile memory and pushes out tiles[1], the one used least
    // recently.
    loader.request({tiles[2]});
    ASSERT_TRUE(spinUntil([&] { return outcomes.total() == 3; }));
    EXPECT_NE(loader.tile(tiles[0]), nullptr);
    EXPECT_EQ(loader.tile(tiles[1]), nullptr);
    EXPECT_NE(loader.tile(tiles[2]), nullptr);

    loader.request({tiles[1]});
    EXPECT_EQ(loader.inFlight(), 1) << "a tile pushed out of memory is fetched again";
}

TEST_F(TileLoaderTest, ADiskCacheServesATileToANewLoaderWithoutAnyRequest) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto cached = options();
    cached.cacheDirectory = folder.path();
    // Each call builds its own loader, so only the disk cache can carry a tile from one call to
    // the next.
    const auto fetch = [&](const TileLoader::Options& with) {
        TileLoader loader(with);
        Outcomes outcomes(loader);
        loader.request({kBenThanh});
        EXPECT_TRUE(spinUntil([&] { return outcomes.total() == 1; }));
        EXPECT_EQ(outcomes.ready.size(), 1U);
        const QImage* image = loader.tile(kBenThanh);
        return image != nullptr ? image->convertToFormat(QImage::Format_RGB32) : QImage();
    };

    EXPECT_EQ(fetch(cached), drawn(kBenThanh));
    EXPECT_EQ(requestsFor(kBenThanh), 1U);
    // The tile is fresh for the max-age the stand-in gives it, so not even a conditional
    // request goes out.
    EXPECT_EQ(fetch(cached), drawn(kBenThanh));
    EXPECT_EQ(requestsFor(kBenThanh), 1U);

    EXPECT_EQ(fetch(options()), drawn(kBenThanh));
    EXPECT_EQ(requestsFor(kBenThanh), 2U) << "without the disk cache the server is asked";
}

struct FailureCase {
    const char* name;
    Fault fault;
    // Long in every row but the slow one, so only that row times out.
    std::chrono::milliseconds transferTimeout;
    /// The faulty answer's body is a real tile: the status alone must fail it.
    bool imageBody = false;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class TileLoaderFailureTest : public TileLoaderTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TileLoaderFailureTest, AFailedTileStaysEmptyAndIsAskedAgainOnlyAfterItsRetryTime) {
    const auto& c = GetParam();
    const auto tiles = block();
    const TileId bad = tiles[0];
    const TileId good = tiles[1];
    auto faulty = c.fault;
    faulty.pathPrefix = pathOf(bad);
    if (c.imageBody) {
        faulty.body = devserver::TileRenderer(gazetteer()).png({bad.z, bad.x, bad.y});
    }
    server.faults().add(faulty);
    auto settings = options();
    settings.retryAfter = 10s;
    settings.transferTimeout = c.transferTimeout;
    TileLoader loader(settings);
    Outcomes outcomes(loader);

    loader.request({bad, good});
    ASSERT_TRUE(spinUntil([&] { return outcomes.total() == 2; }));
    EXPECT_EQ(outcomes.failed, std::vector<TileId>{bad});
    EXPECT_EQ(outcomes.ready, std::vector<TileId>{good}) << "one failure blocks no other tile";
    EXPECT_EQ(loader.tile(bad), nullptr);
    EXPECT_NE(loader.tile(good), nullptr);
    EXPECT_TRUE(loader.hasFailed(bad));

    // The tile is asked for again 0 s and 9 s after failing, both before the 10 s retry time;
    // nothing is sent, and the good tile is served from memory.
    for (const auto wait : {0s, 9s}) {
        now += wait;
        loader.request({bad, good});
        EXPECT_EQ(loader.inFlight() + loader.queued(), 0) << "asked again too soon";
        EXPECT_TRUE(loader.hasFailed(bad));
    }
    processEvents();
    EXPECT_EQ(requestsFor(bad), 1U);

    // At exactly 10 s the retry time counts as reached.
    now += 1s;
    EXPECT_FALSE(loader.hasFailed(bad)) << "its retry time has come";
    loader.request({bad, good});
    EXPECT_EQ(loader.inFlight(), 1);
    ASSERT_TRUE(spinUntil([&] { return outcomes.total() == 3; }));
    EXPECT_EQ(outcomes.ready.back(), bad) << "the fault was used up, the retry gets the tile";
    EXPECT_EQ(loader.tile(bad) != nullptr ? loader.tile(bad)->convertToFormat(QImage::Format_RGB32)
                                          : QImage(),
              drawn(bad));
    EXPECT_FALSE(loader.hasFailed(bad));
    EXPECT_EQ(requestsFor(bad), 2U);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, TileLoaderFailureTest,
    ::testing::Values(FailureCase{"not_found", {Fault::Kind::Status, 404}, 15s},
                      FailureCase{"not_found_with_an_image", {Fault::Kind::Status, 404}, 15s, true},
                      FailureCase{"server_error", {Fault::Kind::Status, 500}, 15s},
                      FailureCase{"garbage_bytes", {Fault::Kind::MalformedBody}, 15s},
                      FailureCase{"dropped_connection", {Fault::Kind::DropConnection}, 15s},
                      // The loader gives up long before the answer would come (the stand-in's pause
                      // ends when it stops, so the test does not wait it out), while the other
                      // tiles take a few milliseconds, far below the time-out.
                      FailureCase{"slower_than_the_transfer_timeout",
                                  {.kind = Fault::Kind::Slow, .delay = 5s},
                                  250ms}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileLoaderTest, NeverMoreThanMaxInFlightRequestsAndTheMostImportantFirst) {
    // Ten answers, each held back 50 ms, keep both slots busy long enough for the queue to be
    // seen.
    server.faults().add(fault(Fault::Kind::Slow, "/tiles/", 10, 50ms));
    auto settings = options();
    settings.maxInFlight = 2;
    TileLoader loader(settings);
    Outcomes outcomes(loader);
    std::vector<int> observed;
    // Records inFlight at every signal; it must never exceed two.
    const auto observe = [&] { observed.push_back(loader.inFlight()); };
    QObject::connect(&loader, &TileLoader::tileReady, &outcomes.context, observe);
    QObject::connect(&loader, &TileLoader::tileFailed, &outcomes.context, observe);

    const auto wanted = block();
    loader.request(wanted);
    EXPECT_EQ(loader.inFlight(), 2);
    EXPECT_EQ(loader.queued(), 8);
    ASSERT_TRUE(spinUntil([&] { return outcomes.total() == wanted.size(); }));
    EXPECT_EQ(outcomes.ready.size(), wanted.size());
    EXPECT_EQ(observed.size(), wanted.size());
    EXPECT_LE(*std::ranges::max_element(observed), 2);
    EXPECT_EQ(loader.inFlight(), 0);
    EXPECT_EQ(loader.queued(), 0);

    // With two out at a time, a tile can only overtake the one sent just before it.
    const auto received = server.requests().all();
    ASSERT_EQ(received.size(), wanted.size());
    // A tile's place in the server's log may differ from its place in the request by at most one.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto at =
            std::ranges::find(received, pathOf(wanted[i]), &devserver::ReceivedRequest::path);
        ASSERT_NE(at, received.end());
        const auto position = static_cast<std::size_t>(at - received.begin());
        EXPECT_LE(std::max(position, i) - std::min(position, i), 1U) << pathOf(wanted[i]);
    }
}

TEST_F(TileLoaderTest, TilesThatLeftTheViewBeforeBeingSentAreNeverFetched) {
    // Only the first two answers are slowed, by 200 ms, so those two are still on their way while
    // the view changes.
    server.faults().add(fault(Fault::Kind::Slow, "/tiles/", 2, 200ms));
    auto settings = options();
    settings.maxInFlight = 2;
    TileLoader loader(settings);
    Outcomes outcomes(loader);

    const auto first = block();
    loader.request(first);
    ASSERT_EQ(loader.inFlight(), 2);
    ASSERT_EQ(loader.queued(), 8);

    // The view moved on while the first two were on their way: two of the old tiles and two
    // new ones are wanted now.
    const auto moved = block(13, 6600, 3900);
    // The new list replaces the queue: first[0] and first[1] are already in flight and are not
    // sent again, while moved[0] and moved[1] wait behind them.
    loader.request({first[0], first[1], moved[0], moved[1]});
    EXPECT_EQ(loader.inFlight(), 2) << "requests under way run to their end";
    EXPECT_EQ(loader.queued(), 2) << "the old queued tiles are forgotten";
    ASSERT_TRUE(spinUntil([&] { return outcomes.total() == 4; }));
    EXPECT_EQ(outcomes.ready.size(), 4U);

    for (std::size_t i = 2; i < first.size(); ++i) {
        EXPECT_EQ(requestsFor(first[i]), 0U) << pathOf(first[i]);
    }
    // Four requests in all: the two old ones and the two new ones.
    EXPECT_EQ(server.requests().all().size(), 4U);

    // Three new tiles with two slots free: two go out and one waits.
    loader.request({moved[2], moved[3], moved[4]});
    EXPECT_EQ(loader.queued(), 1);
    loader.request({});
    EXPECT_EQ(loader.queued(), 0) << "a view that wants nothing forgets the rest";
    ASSERT_TRUE(spinUntil([&] { return loader.inFlight() == 0; }));
    EXPECT_EQ(requestsFor(moved[4]), 0U);
}

TEST_F(TileLoaderTest, ALoaderDestroyedWithRequestsInFlightSignalsNothing) {
    server.faults().add(fault(Fault::Kind::Slow, "/tiles/", 2, 200ms));
    auto loader = std::make_unique<TileLoader>(options());
    Outcomes outcomes(*loader);
    const auto tiles = block();
    loader->request({tiles[0], tiles[1]});
    // Waits until the server holds both requests, so they are under way when the loader is
    // destroyed.
    ASSERT_TRUE(spinUntil([&] { return server.requests().all().size() == 2; }));
    loader.reset();

    // The answers come after the loader is gone; a fresh loader still works.
    TileLoader next(options());
    Outcomes after(next);
    next.request({tiles[2]});
    ASSERT_TRUE(spinUntil([&] { return after.total() == 1; }));
    EXPECT_EQ(after.ready.size(), 1U);
    // The first Outcomes outlived its loader, yet heard nothing from the answers that came back
    // later.
    EXPECT_EQ(outcomes.total(), 0U);
}

}  // namespace
}  // namespace tindaro
