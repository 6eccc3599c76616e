/*
 * Tests the route-stop DAO. Saving a stop rewrites it under its own key when it was read from this
 * box; otherwise it replaces the first stored stop, in key order, with exactly equal coordinates,
 * or else appends under a new key. Reads return copies in key order, and the box is bounded to the
 * newest stops by the time they carry. The fixture owns a temporary store file and a DAO built
 * with a chosen bound. reopen closes the store and opens it again from the same file to prove
 * state survives; keep rebuilds the DAO with another bound over the same store.
 */
#include "data/datasources/local/daos/auto_complete_dao.h"

#include "data/datasources/local/app_database.h"
#include "support/async.h"
#include "support/box_store_support.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>

namespace tindaro {
namespace {

// Here time points are built from whole seconds.
Clock::TimePoint at(std::int64_t seconds) {
    return Clock::TimePoint(std::chrono::seconds(seconds));
}

RouteStop stopAt(double lat, double lng, const std::string& shortAddress = "Nhà thờ Đức Bà") {
    return RouteStop(shortAddress + ", 1 Công xã Paris, Quận 1", lat, lng, shortAddress);
}

class AutoCompleteDaoTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::reset(); }

    void reopen() {
        // The store is closed before the same file is opened again, and the DAO is rebuilt because
        // the old one still holds the closed store.
        store->close();
        store = test::openAppStore(path);
        dao = AutoCompleteDao(store, kept);
    }
    /// Keeps the newest `newKept` stops from now on, like a build with another bound would.
    void keep(std::size_t newKept) {
        kept = newKept;
        dao = AutoCompleteDao(store, kept);
    }
    std::vector<std::string> storedNames() {
        std::vector<std::string> names;
        for (const auto& stop : stored()) {
            names.push_back(stop.shortAddress);
        }
        return names;
    }

    std::vector<RouteStop> stored() { return test::await(dao.getRouteStops()); }
    std::size_t count() { return stored().size(); }
    std::shared_ptr<RouteStop> storedUnder(std::int64_t key) {
        // Reads the box directly by key, without the DAO, to see what was really stored.
        return store->box<RouteStop>(AppDatabase::kRouteStopBox)->get(key);
    }
    /// The key the stop was written under.
    std::int64_t save(const RouteStop& stop) { return test::await(dao.setRouteStop(stop)); }

    test::StoreFolder folder;
    QString path = folder.file();
    std::shared_ptr<BoxStore> store = test::openAppStore(path);
    // Declared before dao, so it is already set when dao is constructed from it.
    std::size_t kept = AutoCompleteDao::kKeptStops;
    AutoCompleteDao dao{store, kept};
};

TEST_F(AutoCompleteDaoTest, EmptyBoxGivesAnEmptyList) {
    EXPECT_TRUE(stored().empty());
}

TEST_F(AutoCompleteDaoTest, StopsComeBackOldestFirstAsTheCallersCopies) {
    for (int i = 0; i < 3; ++i) {
        save(stopAt(10.0 + i, 106.0, "Stop " + std::to_string(i)));
    }
    const auto stops = stored();
    ASSERT_EQ(stops.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stops[i].shortAddress, "Stop " + std::to_string(i));
        // Keys start at 1 and rise by one with each append.
        EXPECT_EQ(stops[i].key(), i + 1);
    }
    auto edited = stops[0];
    edited.remarks = "edited on a screen, not saved";
    // Changing a returned copy leaves the stored stop as it was.
    EXPECT_EQ(stored()[0].remarks, std::nullopt);
}

TEST_F(AutoCompleteDaoTest, ReplacementFollowsExactCoordinateEquality) {
    struct Stored {
        double lat;
        double lng;
    };
    struct Case {
        const char* name;
        std::vector<Stored> before;
        double lat;
        double lng;
        std::int64_t key;
        std::size_t count;
    };
    // Each case gives the stored coordinates, the new ones, the expected key and count. Comparison
    // is plain ==, so -0.0 equals 0.0 and a stored NaN never matches.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases{
        {"exact coordinates replace", {{10.779812, 106.699014}}, 10.779812, 106.699014, 1, 1},
        {"latitude one in the last decimal off appends",
         {{10.779812, 106.699014}},
         10.779813,
         106.699014,
         2,
         2},
        {"latitude one bit off appends",
         {{10.779812, 106.699014}},
         std::nextafter(10.779812, 11.0),
         106.699014,
         2,
         2},
        {"longitude off appends", {{10.779812, 106.699014}}, 10.779812, 106.699015, 2, 2},
        {"coordinates swapped append", {{10.5, 106.5}}, 106.5, 10.5, 2, 2},
        {"the middle one of three is replaced",
         {{10.1, 106.1}, {10.2, 106.2}, {10.3, 106.3}},
         10.2,
         106.2,
         2,
         3},
        {"negative zero equals zero", {{0.0, 106.0}}, -0.0, 106.0, 1, 1},
        {"a NaN equals nothing", {{nan, 106.0}}, nan, 106.0, 2, 2},
        {"empty box appends", {}, 10.0, 106.0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::StoreFolder caseFolder;
        // Each case gets a fresh store, so keys start at 1 again; the DAO uses its default bound.
        store = test::openAppStore(caseFolder.file());
        dao = AutoCompleteDao(store);
        for (const auto& s : c.before) {
            save(stopAt(s.lat, s.lng, "Cũ"));
        }
        EXPECT_EQ(save(stopAt(c.lat, c.lng, "Mới")), c.key);
        EXPECT_EQ(count(), c.count);
        // Whether the stop replaced or appended, the stop under the expected key is the new one.
        EXPECT_EQ(storedUnder(c.key)->shortAddress, "Mới");
    }
}

TEST_F(AutoCompleteDaoTest, ReplacedStopTakesEveryFieldOfTheNewOne) {
    Clock::set([] { return at(1'700'000'000); });
    auto old = stopAt(10.7798, 106.6990, "Nhà thờ Đức Bà");
    old.name = "An";
    old.mobile = "0901234567";
    old.remarks = "Cổng chính";
    old.entrances = EntranceList{Entrance("Cổng A", "A", {1, 2})};
    save(old);

    // The fresh stop is built 600 seconds after the old one.
    Clock::set([] { return at(1'700'000'600); });
    RouteStop fresh("Bưu điện Thành phố, 2 Công xã Paris", 10.7798, 106.6990, "Bưu điện Thành phố");
    fresh.name = "Bình";
    fresh.remarks = "Cửa hông";
    Entrance side("Cửa hông Bưu điện", "Cửa hông", {10.7799, 106.6991});
    side.selected = true;
    fresh.entrances = EntranceList{side};

    EXPECT_EQ(save(fresh), 1);

    ASSERT_EQ(count(), 1U);
    const auto now = storedUnder(1);
    EXPECT_EQ(now->address, "Bưu điện Thành phố, 2 Công xã Paris");
    EXPECT_EQ(now->shortAddress, "Bưu điện Thành phố");
    EXPECT_EQ(now->name, "Bình");
    // The fresh stop has no mobile, and the old one's is not kept: replacement overwrites, it does
    // not merge.
    EXPECT_EQ(now->mobile, std::nullopt);
    EXPECT_EQ(now->remarks, "Cửa hông");
    ASSERT_TRUE(now->entrances);
    EXPECT_EQ(*now->entrances, EntranceList{side});
    // The time is the fresh stop's, not the old one's.
    EXPECT_EQ(now->dateTime, at(1'700'000'600));
    reopen();
    // The replacement is in the file, not only in memory.
    EXPECT_EQ(storedUnder(1)->shortAddress, "Bưu điện Thành phố");
    EXPECT_EQ(storedUnder(1)->mobile, std::nullopt);
}

TEST_F(AutoCompleteDaoTest, StopReadFromTheBoxIsRewrittenInPlaceNeverAppended) {
    save(stopAt(10.1, 106.1, "Một"));
    save(stopAt(10.2, 106.2, "Hai"));
    reopen();
    auto second = stored()[1];
    second.remarks = "Tầng 3";
    // Even moved onto the first stop's coordinates, it stays under its own key.
    second.lat = 10.1;
    second.lng = 106.1;

    // The key the stop carries wins over a coordinate match with key 1.
    EXPECT_EQ(save(second), 2);

    EXPECT_EQ(count(), 2U);
    EXPECT_EQ(storedUnder(2)->remarks, "Tầng 3");
    EXPECT_EQ(storedUnder(1)->shortAddress, "Một");
}

TEST_F(AutoCompleteDaoTest, AmongStopsSharingCoordinatesTheFirstInKeyOrderIsReplaced) {
    save(stopAt(10.1, 106.1, "Một"));
    save(stopAt(10.2, 106.2, "Hai"));
    auto second = stored()[1];
    second.lat = 10.1;
    second.lng = 106.1;
    save(second);  // keys 1 and 2 now share coordinates

    // Keys 1 and 2 both match; key 1, the first in key order, is replaced.
    EXPECT_EQ(save(stopAt(10.1, 106.1, "Ba")), 1);
    EXPECT_EQ(storedUnder(2)->shortAddress, "Hai");

    auto first = stored()[0];
    first.lat = 10.9;
    save(first);  // key 1 leaves; key 2 is now the first at those coordinates
    // With key 1 moved to 10.9, key 2 is the only match and is replaced, so no append happens.
    EXPECT_EQ(save(stopAt(10.1, 106.1, "Bốn")), 2);
    EXPECT_EQ(count(), 2U);
}

TEST_F(AutoCompleteDaoTest, StopOfAnotherStoreCountsAsNew) {
    test::StoreFolder otherFolder;
    auto other = test::openAppStore(otherFolder.file());
    AutoCompleteDao otherDao(other);
    test::await(otherDao.setRouteStop(stopAt(20.0, 105.0, "Hà Nội")));
    const auto foreign = test::await(otherDao.getRouteStops()).front();
    ASSERT_EQ(foreign.key(), 1);

    save(stopAt(10.0, 106.0, "Sài Gòn"));
    // The foreign stop carries key 1 of another store, so here it appends as key 2 instead of
    // overwriting this store's key 1.
    EXPECT_EQ(save(foreign), 2);
    EXPECT_EQ(storedUnder(1)->shortAddress, "Sài Gòn");
}

TEST_F(AutoCompleteDaoTest, AfterARestartStopsKeepTheMomentTheyWereUsed) {
    Clock::set([] { return at(1'600'000'000); });
    save(stopAt(10.1, 106.1));
    save(stopAt(10.2, 106.2));
    Clock::set([] { return at(1'700'000'000); });
    reopen();
    Clock::set([] { return at(1'800'000'000); });
    save(stopAt(10.3, 106.3));

    const auto stops = stored();
    ASSERT_EQ(stops.size(), 3U);
    EXPECT_EQ(stops[0].dateTime, at(1'600'000'000));
    // Reopening at 1'700'000'000 does not restamp stored stops.
    EXPECT_EQ(stops[1].dateTime, at(1'600'000'000));
    EXPECT_EQ(stops[2].dateTime, at(1'800'000'000));
}

/// Saving keeps the newest stops by the time they carry (the order the screens show them in),
/// the key breaking ties, and never drops the stop it has just written.
TEST_F(AutoCompleteDaoTest, AppendsBeyondTheBoundDropTheOldestStops) {
    struct Save {
        std::string name;
        std::int64_t seconds;
        double lat;
    };
    struct Case {
        const char* what;
        std::vector<Save> saves;
        std::vector<std::string> kept;  // in key order
    };
    // Worked with a bound of 3: in the second case A30 B10 C20 D40 makes four and B, oldest by
    // time, goes. In the fourth, D carries time 5 but was just written, so A (20) goes instead. In
    // the fifth, C2 matches C's coordinates and replaces key 3, so nothing is dropped.
    const std::vector<Case> cases{
        {"newer appends push the oldest out",
         {{"A", 10, 10.1}, {"B", 20, 10.2}, {"C", 30, 10.3}, {"D", 40, 10.4}, {"E", 50, 10.5}},
         {"C", "D", "E"}},
        {"the oldest by time goes, whatever its key",
         {{"A", 30, 10.1}, {"B", 10, 10.2}, {"C", 20, 10.3}, {"D", 40, 10.4}},
         {"A", "C", "D"}},
        {"equal times: the smaller key goes",
         {{"A", 10, 10.1}, {"B", 10, 10.2}, {"C", 10, 10.3}, {"D", 10, 10.4}},
         {"B", "C", "D"}},
        {"a stop built long ago and saved now stays",
         {{"A", 20, 10.1}, {"B", 30, 10.2}, {"C", 40, 10.3}, {"D", 5, 10.4}},
         {"B", "C", "D"}},
        {"a replacement at known coordinates drops nothing",
         {{"A", 10, 10.1}, {"B", 20, 10.2}, {"C", 30, 10.3}, {"C2", 40, 10.3}},
         {"A", "B", "C2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store->box<RouteStop>(AppDatabase::kRouteStopBox)->clear();
        keep(3);
        for (const auto& save : c.saves) {
            // The clock is pinned only while the stop is built, so the time a stop carries is set
            // when it is constructed, not when it is saved.
            Clock::set([seconds = save.seconds] { return at(seconds); });
            const auto stop = stopAt(save.lat, 106.0, save.name);
            Clock::reset();
            EXPECT_GT(this->save(stop), 0);
        }
        EXPECT_EQ(storedNames(), c.kept);
        reopen();
        EXPECT_EQ(storedNames(), c.kept);
        // Counts rows in the table itself, so dropped stops must have left the file, not only the
        // list.
        EXPECT_EQ(test::queryInt(path, "SELECT count(*) FROM box_route_stop"),
                  static_cast<std::int64_t>(c.kept.size()));
    }
}

TEST_F(AutoCompleteDaoTest, TheDefaultBoundKeepsTheNewestHundred) {
    for (int i = 0; i < 101; ++i) {
        Clock::set([i] { return at(1000 + i); });
        // 101 saves with rising times and distinct latitudes; the bound of 100 drops Stop 0.
        save(stopAt(10.0 + i * 0.001, 106.0, "Stop " + std::to_string(i)));
    }
    const auto names = storedNames();
    ASSERT_EQ(names.size(), AutoCompleteDao::kKeptStops);
    EXPECT_EQ(names.front(), "Stop 1");
    EXPECT_EQ(names.back(), "Stop 100");
}

/// A box that grew before the bound is cut down once, on its first read, to the newest stops;
/// what is dropped leaves the file and the coordinate index, and keys are not given again.
TEST_F(AutoCompleteDaoTest, ALargerBoxIsCutDownOnItsFirstRead) {
    // A large bound keeps all eight stops while they are written.
    keep(1'000);
    for (int i = 0; i < 8; ++i) {
        // Odd stops are the newer ones: the cut must follow time, not keys.
        Clock::set([i] { return at(i % 2 == 0 ? 100 + i : 200 + i); });
        save(stopAt(10.0 + i * 0.1, 106.0, "Stop " + std::to_string(i)));
    }
    reopen();
    // Only the new DAO has the bound of 3; the cut happens on its first read below.
    keep(3);

    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Stop 3", "Stop 5", "Stop 7"}));
    reopen();
    EXPECT_EQ(test::queryInt(path, "SELECT count(*) FROM box_route_stop"), 3);

    // Stop 0 was dropped: its coordinates are new again and take a key never used before.
    Clock::set([] { return at(500); });
    // Keys 1 to 8 were already used, so the append takes 9 even though key 1 is free.
    EXPECT_EQ(save(stopAt(10.0, 106.0, "Stop 0 again")), 9);
    // Four stops now exceed the bound; Stop 3, at 203 the oldest, goes.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Stop 5", "Stop 7", "Stop 0 again"}));
}

/// The coordinate index must give exactly the answer of walking the box in key order. A
/// long random run against that walk, over coordinates chosen to collide (equal values,
/// neighbours one bit apart, zero of both signs, NaN), rewrites of stored stops and a restart
/// in the middle.
TEST_F(AutoCompleteDaoTest, IndexAnswersLikeTheKeyOrderWalk) {
    keep(1'000'000);  // every append stays: the walk below knows no bound
    struct Model {
        std::int64_t key;
        double lat;
        double lng;
        std::string text;
    };
    std::vector<Model> model;
    std::int64_t nextKey = 1;
    // The model is kept in key order because appends push to its end, so the first match found is
    // the first in key order.
    const auto walk = [&](double lat, double lng) -> Model* {
        for (auto& m : model) {
            if (m.lat == lat && m.lng == lng) {
                return &m;
            }
        }
        return nullptr;
    };

    std::vector<double> pool{
        0.0,   -0.0,   std::numeric_limits<double>::quiet_NaN(), 10.77, std::nextafter(10.77, 11.0),
        106.7, 21.0285};
    // A fixed seed makes every run take the same steps, so a failure can be repeated.
    std::mt19937 random(20240605);
    const auto pick = [&] { return pool[random() % pool.size()]; };

    for (int step = 0; step < 1500; ++step) {
        // Restarting midway makes the DAO build its index again from the file, which must still
        // agree with the model.
        if (step == 700) {
            reopen();
        }
        const auto text = "step " + std::to_string(step);
        // About one step in four rewrites a stored stop with new coordinates; it must keep its own
        // key even when those coordinates match another stop.
        if (!model.empty() && random() % 4 == 0) {
            auto stops = stored();
            auto stop = stops[random() % stops.size()];
            stop.lat = pick();
            stop.lng = pick();
            stop.shortAddress = text;
            const auto key = *stop.key();
            ASSERT_EQ(save(stop), key);
            for (auto& m : model) {
                if (m.key == key) {
                    // The model entry with that key takes the new coordinates and text in place,
                    // keeping its position.
                    m = Model{key, stop.lat, stop.lng, text};
                }
            }
            continue;
        }
        const double lat = pick();
        const double lng = pick();
        std::int64_t expected = 0;
        if (auto* m = walk(lat, lng)) {
            *m = Model{m->key, lat, lng, text};
            expected = m->key;
        } else {
            expected = nextKey++;
            model.push_back({expected, lat, lng, text});
        }
        ASSERT_EQ(save(stopAt(lat, lng, text)), expected) << "step " << step;
    }
    const auto stops = stored();
    ASSERT_EQ(stops.size(), model.size());
    // Stops and model entries must agree position by position, in key order.
    for (std::size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(stops[i].key(), model[i].key);
        EXPECT_EQ(stops[i].shortAddress, model[i].text);
    }
}

}  // namespace
}  // namespace tindaro
