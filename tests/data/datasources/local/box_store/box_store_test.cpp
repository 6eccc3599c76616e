/*
 * Tests the store behind the app database. Records go into named, typed boxes under increasing
 * keys, are copied on the way in and out, and are found again after the file is reopened. Other
 * cases damage the file from outside. A record that cannot be read is set aside into a quarantine
 * table and logged once, while the rest loads. A file that cannot be opened as a store is moved
 * aside for a fresh one. Damaged pages keep the rows that can still be read. With no usable path
 * the store runs in memory, and writes that fail leave the box as last committed.
 */
#include "data/datasources/local/box_store/box_store.h"

#include "data/datasources/local/app_database.h"
#include "data/datasources/local/box_store/box_codec.h"
#include "data/datasources/local/box_store/box_store_error.h"
#include "domain/entities/geo_location/auto_complete_properties.h"
#include "domain/entities/pending_order/pending_order.h"
#include "support/async.h"
#include "support/box_store_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tindaro {
namespace {

using Stops = std::shared_ptr<Box<RouteStop>>;

// Each n gives a distinct address and a position 1e-4 degrees apart, so a read can be matched to
// the stop written under key n. For example, n = 3 gives lat 10.7703 and "Số 3 Lê Lợi".
RouteStop stopNumber(int n) {
    return RouteStop("Số " + std::to_string(n) + " Lê Lợi, Bến Nghé, Quận 1", 10.77 + n * 1e-4,
                     106.70 + n * 1e-4, "Số " + std::to_string(n) + " Lê Lợi");
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // Returns empty bytes when the path cannot be opened as a file, such as a folder.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion in a void helper returns from the helper only, so the calling test goes on
    // after a failure here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class BoxStoreTest : public ::testing::Test {
protected:
    Stops stops(const std::shared_ptr<BoxStore>& store) const {
        // Looks the box up by name on every call. The store returns the same box each time, as
        // BoxesAreReachedByNameAndType checks.
        return store->box<RouteStop>(AppDatabase::kRouteStopBox);
    }

    /// Five stops under keys 1 to 5, the file closed.
    void fillFiveStops() {
        auto store = test::openAppStore(path);
        for (int n = 1; n <= 5; ++n) {
            auto stop = stopNumber(n);
            stops(store)->add(stop);
        }
        // The store is closed so that the next open reads the file as a new start-up would.
        store->close();
    }

    test::StoreFolder folder;
    // Each test gets its own folder. Looping cases reassign path so that fillFiveStops writes the
    // case's own file.
    QString path = folder.file();
};

TEST_F(BoxStoreTest, KeysIncreaseFromOneAndAreNeverGivenOutAgain) {
    auto store = test::openAppStore(path);
    EXPECT_EQ(store->origin(), BoxStore::Origin::file);
    // A store backed by a file runs in write-ahead-log journal mode.
    EXPECT_EQ(store->journalMode(), "wal");
    auto drafts = store->box<PendingOrder>(AppDatabase::kPendingOrderBox);
    std::vector<std::int64_t> keys;
    for (int i = 0; i < 3; ++i) {
        PendingOrder draft{.serviceId = "bike", .createdAt = i};
        keys.push_back(drafts->add(draft));
        // add also writes the new key back into the object it was given.
        EXPECT_EQ(draft.storedObject.key(), keys.back());
    }
    EXPECT_EQ(keys, (std::vector<std::int64_t>{1, 2, 3}));
    // clear empties the box but not the key counter, so the next add gets 4 rather than 1, and key
    // 4 is still there after reopening.
    drafts->clear();
    EXPECT_TRUE(drafts->isEmpty());
    PendingOrder later{.serviceId = "car"};
    EXPECT_EQ(drafts->add(later), 4);
    store->close();

    auto reopened = test::openAppStore(path);
    const auto values = reopened->box<PendingOrder>(AppDatabase::kPendingOrderBox)->values();
    ASSERT_EQ(values.size(), 1U);
    EXPECT_EQ(values[0]->serviceId, "car");
    EXPECT_EQ(values[0]->storedObject.key(), 4);
}

TEST_F(BoxStoreTest, ValuesGoInAndComeOutAsIndependentCopies) {
    auto store = test::openAppStore(path);
    auto stop = stopNumber(1);
    stop.entrances = EntranceList(EntranceList{Entrance("Cổng A", "A", {1, 2})});
    const auto key = stops(store)->add(stop);

    // Editing the original after add must not reach the stored record, and editing the copy that
    // get returns must not reach later reads either.
    stop.shortAddress = "edited after saving";
    stop.entrances->front().selected = true;
    auto handedOut = stops(store)->get(key);
    ASSERT_TRUE(handedOut);
    EXPECT_EQ(handedOut->shortAddress, "Số 1 Lê Lợi");
    EXPECT_FALSE(handedOut->entrances->front().selected);
    EXPECT_EQ(handedOut->key(), key);
    EXPECT_TRUE(handedOut->isInBox());

    handedOut->shortAddress = "edited by a screen";
    EXPECT_EQ(stops(store)->values().front()->shortAddress, "Số 1 Lê Lợi");
    // A key the box never held gives nullptr rather than an exception.
    EXPECT_EQ(stops(store)->get(99), nullptr);
}

TEST_F(BoxStoreTest, FailedWriteLeavesTheBoxAsLastCommitted) {
    fillFiveStops();
    // Another program (here: a trigger) makes every write fail after the store opened.
    auto store = test::openAppStore(path);
    // The triggers are added over a separate SQL connection while the store is open. From then on,
    // every insert and update on box_route_stop aborts.
    test::execSql(path,
                  "CREATE TRIGGER refuse_insert BEFORE INSERT ON box_route_stop BEGIN "
                  "SELECT RAISE(ABORT, 'disk says no'); END;"
                  "CREATE TRIGGER refuse_update BEFORE UPDATE ON box_route_stop BEGIN "
                  "SELECT RAISE(ABORT, 'disk says no'); END;");

    auto fresh = stopNumber(6);
    // The failed add leaves the stop without a key and the box at five records.
    EXPECT_THROW(stops(store)->add(fresh), BoxStoreError);
    EXPECT_FALSE(fresh.key());
    EXPECT_EQ(stops(store)->length(), 5U);

    auto stored = stops(store)->get(3);
    stored->shortAddress = "rewritten";
    // A failed put leaves the stored record unchanged, both for the next read and after reopening.
    EXPECT_THROW(stops(store)->put(3, *stored), BoxStoreError);
    EXPECT_EQ(stops(store)->get(3)->shortAddress, "Số 3 Lê Lợi");
    store->close();

    auto reopened = test::openAppStore(path);
    EXPECT_EQ(stops(reopened)->length(), 5U);
    EXPECT_EQ(stops(reopened)->get(3)->shortAddress, "Số 3 Lê Lợi");
}

TEST_F(BoxStoreTest, PuttingUnderAKeyTheBoxDoesNotHoldIsRefused) {
    auto store = test::openAppStore(path);
    auto stop = stopNumber(1);
    // put only replaces a key the box holds. Key 7 in an empty box throws out_of_range and adds
    // nothing.
    EXPECT_THROW(stops(store)->put(7, stop), std::out_of_range);
    EXPECT_TRUE(stops(store)->isEmpty());
}

TEST_F(BoxStoreTest, UnreadableRecordIsSetAsideLoggedOnceAndTheRestLoads) {
    // Valid bytes for stop 3 come from a scratch store held in memory, so each case damages a real
    // encoded record.
    const auto valid = [] {
        auto scratch = BoxStore::openInMemory();
        test::await(AppDatabase::setUp(scratch));
        return BoxCodec::encode(scratch->adapters().write(stopNumber(3)));
    }();
    struct Case {
        const char* name;
        // damage turns the valid bytes into the bytes stored under key 3. matchChecksum and format
        // go with them into the file, and reason is the text the log must show for key 3.
        std::function<std::string(const std::string& valid)> damage;
        bool matchChecksum;
        int format;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"bytes cut short by a bad write",
         [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }, true, 1,
         "Record range error"},
        {"a byte changed on the disk",
         [](std::string valid) {
             // Flips one bit of byte 10. With matchChecksum false, the checksum no longer fits the
             // bytes, and the store reports a damaged record.
             valid[10] = static_cast<char>(valid[10] ^ 0x20);
             return valid;
         },
         false, 1, "Damaged record"},
        {"written by a newer format", [](const std::string& valid) { return valid; }, true, 2,
         "Unsupported record"},
        {"an encoding this release does not know",
         [](const std::string&) { return std::string("\x03\x01\x00\x09", 4); }, true, 1,
         "Unsupported record"},
        {"required address null",
         [](const std::string&) {
             // A well-formed record whose field 0 is null, the case named for a required address,
             // must fail as a type error rather than a format error.
             return BoxCodec::encode(BoxValue::Record{
                 .typeId = 3,
                 .fields = {
                     {0, BoxValue()}, {1, BoxValue("x")}, {2, BoxValue(1.0)}, {3, BoxValue(2.0)}}});
         },
         true, 1, "Record type error"},
        {"a record of another type",
         [](const std::string&) {
             // A record that decodes but has type id 1 is also reported as a type error for this
             // box.
             return BoxCodec::encode(BoxValue::Record{
                 .typeId = 1, .fields = {{0, BoxValue("Point")}, {1, BoxValue(BoxValue::List{})}}});
         },
         true, 1, "Record type error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new folder and five fresh stops, and then only key 3's bytes are
        // replaced.
        test::StoreFolder caseFolder;
        path = caseFolder.file();
        fillFiveStops();
        const auto damaged = c.damage(valid);
        test::replaceRecordBytes(path, "route_stop", 3, damaged, c.matchChecksum, c.format);

        test::LogCapture log;
        auto store = test::openAppStore(path);
        EXPECT_EQ(store->origin(), BoxStore::Origin::file);
        // Only key 3 is dropped, and key 4 after it still loads with its own address.
        EXPECT_EQ(stops(store)->keys(), (std::vector<std::int64_t>{1, 2, 4, 5}));
        EXPECT_EQ(stops(store)->get(4)->shortAddress, "Số 4 Lê Lợi");
        EXPECT_EQ(store->quarantineCount(), 1);
        EXPECT_EQ(log.errorLines(QStringLiteral("Box record set aside")), 1);
        EXPECT_TRUE(log.text().contains(QStringLiteral("route_stop key 3: ") +
                                        QString::fromLatin1(c.reason)))
            << log.text().toStdString();
        auto next = stopNumber(9);
        // The next key is 6, one past the highest key 5, so the quarantined key 3 is not given out
        // again.
        EXPECT_EQ(stops(store)->add(next), 6);
        store->close();

        log.clear();
        auto again = test::openAppStore(path);
        // The second open logs nothing, yet still counts one quarantined record. That record keeps
        // key 3 and the damaged bytes at their full length.
        EXPECT_EQ(log.errorLines(QStringLiteral("Box record set aside")), 0);
        EXPECT_EQ(stops(again)->keys(), (std::vector<std::int64_t>{1, 2, 4, 5, 6}));
        EXPECT_EQ(again->quarantineCount(), 1);
        again->close();
        EXPECT_EQ(test::queryInt(path, "SELECT record_key FROM quarantine"), 3);
        EXPECT_EQ(test::queryInt(path, "SELECT length(value) FROM quarantine"),
                  static_cast<std::int64_t>(damaged.size()));
    }
}

TEST_F(BoxStoreTest, FileThatCannotBeOpenedIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
    };
    const std::vector<Case> cases{
        {"text in place of a database",
         [](const QString& p) {
             writeFile(p, QByteArray("not a database at all\n").repeated(200));
         }},
        {"a folder at the path", [](const QString& p) { QDir().mkpath(p + "/inside"); }},
        {"another program's database",
         [](const QString& p) {
             test::execSql(p,
                           "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                           "INSERT INTO notes (text) VALUES ('hello');");
         }},
        {"a store of a newer release",
         [](const QString& p) {
             // A valid store is made first, then user_version is raised to 2 so the file reads as
             // a store of a newer release.
             test::openAppStore(p)->close();
             test::execSql(p, "PRAGMA user_version = 2");
         }},
        {"a store whose header was overwritten",
         [this](const QString& p) {
             // The lambda sets the fixture's path so that fillFiveStops fills this case's file.
             path = p;
             fillFiveStops();
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Only the first 100 bytes are overwritten, leaving the records behind an unreadable
             // header.
             file.write(QByteArray(100, 'x'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::StoreFolder caseFolder;
        const auto file = caseFolder.file();
        c.make(file);
        // Both are taken before the open, because opening moves the file away.
        const bool isFolder = QFileInfo(file).isDir();
        const auto before = contentOf(file);

        test::LogCapture log;
        auto store = test::openAppStore(file);

        EXPECT_EQ(store->origin(), BoxStore::Origin::movedAside);
        ASSERT_TRUE(store->movedAsideTo());
        EXPECT_TRUE(QFileInfo::exists(*store->movedAsideTo()));
        EXPECT_EQ(QFileInfo(*store->movedAsideTo()).isDir(), isFolder);
        // A folder has no content to compare, so only files are checked byte for byte.
        if (!isFolder) {
            EXPECT_EQ(contentOf(*store->movedAsideTo()), before);
        }
        EXPECT_EQ(log.errorLines(QStringLiteral("Box store moved aside")), 1);
        EXPECT_TRUE(stops(store)->isEmpty());
        auto stop = stopNumber(1);
        EXPECT_EQ(stops(store)->add(stop), 1);
        store->close();

        log.clear();
        // The new file must reopen as an ordinary store holding one stop, with no further move
        // logged.
        auto reopened = test::openAppStore(file);
        EXPECT_EQ(reopened->origin(), BoxStore::Origin::file);
        EXPECT_EQ(stops(reopened)->length(), 1U);
        EXPECT_EQ(log.errorLines(QStringLiteral("Box store moved aside")), 0);
    }
}

TEST_F(BoxStoreTest, DamagedPagesKeepEveryRecordThatCanStillBeRead) {
    // With 2000 stops spread over many pages, losing one page must drop fewer than a tenth of
    // them.
    constexpr int kStops = 2000;
    {
        auto store = test::openAppStore(path);
        for (int n = 1; n <= kStops; ++n) {
            auto stop = stopNumber(n);
            stops(store)->add(stop);
        }
        store->close();
    }
    const auto pageSize = test::queryInt(path, "PRAGMA page_size");
    const auto pages = test::queryInt(path, "PRAGMA page_count");
    // The last page holds the newest rows; garbage over it, as a torn sector would leave.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The offset of the last page is (pages - 1) × pageSize. For example, 50 pages of 4096
        // bytes put it at 200704.
        ASSERT_TRUE(file.seek((pages - 1) * pageSize));
        file.write(QByteArray(static_cast<int>(pageSize), '\xA5'));
    }

    test::LogCapture log;
    auto store = test::openAppStore(path);

    EXPECT_EQ(store->origin(), BoxStore::Origin::movedAside);
    EXPECT_EQ(log.errorLines(QStringLiteral("Box store moved aside")), 1);
    const auto kept = stops(store)->values();
    // Everything before the damaged page is carried over, in order, unchanged.
    EXPECT_GT(kept.size(), static_cast<std::size_t>(kStops) * 9 / 10);
    EXPECT_LT(kept.size(), static_cast<std::size_t>(kStops));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // Kept stops run from key 1 with no gap, so the damage may only cost the newest rows.
        ASSERT_EQ(kept[i]->key(), n);
        ASSERT_EQ(kept[i]->shortAddress, stopNumber(n).shortAddress);
        ASSERT_EQ(kept[i]->lat, stopNumber(n).lat);
    }
    auto next = stopNumber(kStops + 1);
    // The next key must be above every kept key, so no kept key is given out again.
    EXPECT_GT(stops(store)->add(next), static_cast<std::int64_t>(kept.size()));
}

TEST_F(BoxStoreTest, WithoutAnyUsableFileTheStoreRunsInMemory) {
    // A file where the store's folder should be: no folder, no file, nothing to move aside.
    writeFile(folder.file("blocked"), "x");
    test::LogCapture log;
    auto store = test::openAppStore(folder.file("blocked") + "/boxes.sqlite");
    EXPECT_EQ(store->origin(), BoxStore::Origin::memory);
    EXPECT_EQ(log.errorLines(QStringLiteral("Box store in memory")), 1);
    auto stop = stopNumber(1);
    // A store held in memory still gives out keys from 1 and reads back what was added.
    EXPECT_EQ(stops(store)->add(stop), 1);
    EXPECT_EQ(stops(store)->values().size(), 1U);
}

TEST_F(BoxStoreTest, BoxesAreReachedByNameAndType) {
    auto store = test::openAppStore(path);
    EXPECT_TRUE(store->isBoxOpen("route_stop"));
    EXPECT_TRUE(store->isBoxOpen("auto_complete"));
    EXPECT_TRUE(store->isBoxOpen("pending_order"));
    EXPECT_EQ(stops(store), stops(store));
    // A box asked for with the wrong record type, or under a name that was never opened, throws
    // logic_error.
    EXPECT_THROW(store->box<PendingOrder>("route_stop"), std::logic_error);
    EXPECT_THROW(store->box<RouteStop>("recent"), std::logic_error);
}

}  // namespace
}  // namespace tindaro
