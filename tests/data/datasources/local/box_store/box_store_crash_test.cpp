#include "data/datasources/local/app_database.h"
#include "data/datasources/local/daos/auto_complete_dao.h"
#include "data/datasources/local/daos/order_dao.h"
#include "support/async.h"
#include "support/box_store_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <map>

namespace tindaro {
namespace {

/// The child run writes into the store named by this variable until it is killed.
constexpr const char* kChildStore = "TINDARO_CRASH_CHILD_STORE";

RouteStop crashStop(int i) {
    auto stop = RouteStop("Số " + std::to_string(i) + " Nguyễn Huệ, Quận 1", 10.7 + i * 1e-6,
                          106.7 - i * 1e-6, "Số " + std::to_string(i));
    stop.remarks = "lần " + std::to_string(i);
    Entrance a("Cổng A số " + std::to_string(i), "A", {10.7, 106.7});
    Entrance b("Cổng B số " + std::to_string(i), "B", {10.8, 106.8});
    (i % 2 == 0 ? a : b).selected = true;
    stop.entrances = EntranceList(EntranceList{a, b});
    return stop;
}

PendingOrder crashDraft(int i) {
    return PendingOrder{
        .serviceId = "bike",
        .serviceName = "Xe máy",
        .paymentMethodCode = "CASH",
        .totalPrice = 1000.0 * i,
        .currency = "VND",
        .path = {crashStop(i)},
        .createdAt = i,
    };
}

// Not a test of its own: the writer that BoxStoreCrashTest starts in a child process and
// kills. Disabled so that it runs only when asked for by name.
TEST(BoxStoreCrashChild, DISABLED_WriteUntilKilled) {
    const auto path = qEnvironmentVariable(kChildStore);
    ASSERT_FALSE(path.isEmpty()) << "started by BoxStoreCrashTest only";
    auto store = test::openAppStore(path);
    // Straight into the box: the recent-stop store keeps only the newest, and every record
    // written here must be found again.
    const auto stops = store->box<RouteStop>(AppDatabase::kRouteStopBox);
    OrderDao drafts(store);
    for (int i = 1;; ++i) {
        auto stop = crashStop(i);
        stops->add(stop);
        // Printed only once committed: every line names a record that must survive.
        std::printf("stop %d %lld\n", i, static_cast<long long>(*stop.key()));
        if (i % 3 == 0) {
            const auto key = test::await(drafts.savePendingOrder(crashDraft(i)));
            std::printf("draft %d %lld\n", i, static_cast<long long>(key));
        }
        std::fflush(stdout);
    }
}

TEST(BoxStoreCrashTest, KilledWriterLeavesEveryCommittedRecordIntact) {
    test::StoreFolder folder;
    const auto path = folder.file();
    QProcess child;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildStore), path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=BoxStoreCrashChild.DISABLED_WriteUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());

    std::map<int, std::int64_t> stopKeys;
    std::map<int, std::int64_t> draftKeys;
    QByteArray pending;
    const auto takeLines = [&] {
        pending += child.readAllStandardOutput();
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const auto line = pending.left(end);
            pending.remove(0, end + 1);
            int i = 0;
            long long key = 0;
            if (std::sscanf(line.constData(), "stop %d %lld", &i, &key) == 2) {
                stopKeys[i] = key;
            } else if (std::sscanf(line.constData(), "draft %d %lld", &i, &key) == 2) {
                draftKeys[i] = key;
            }
        }
    };
    // Let it commit a few hundred records, then kill it wherever it is.
    while (stopKeys.size() < 300 && child.state() == QProcess::Running) {
        child.waitForReadyRead(20000);
        takeLines();
    }
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    takeLines();
    ASSERT_GE(stopKeys.size(), 300U);

    test::LogCapture log;
    auto store = test::openAppStore(path);
    EXPECT_EQ(store->origin(), BoxStore::Origin::file);
    EXPECT_EQ(store->quarantineCount(), 0);
    EXPECT_EQ(log.errorLines(QStringLiteral("Box")), 0) << log.text().toStdString();
    EXPECT_EQ(test::queryInt(path,
                             "SELECT count(*) FROM pragma_integrity_check "
                             "WHERE integrity_check <> 'ok'"),
              0);

    const auto stops = store->box<RouteStop>(AppDatabase::kRouteStopBox);
    for (const auto& [i, key] : stopKeys) {
        const auto stored = stops->get(key);
        ASSERT_TRUE(stored) << "stop " << i << " under key " << key << " was lost";
        const auto expected = crashStop(i);
        EXPECT_EQ(stored->address, expected.address);
        EXPECT_EQ(stored->lat, expected.lat);
        EXPECT_EQ(stored->lng, expected.lng);
        EXPECT_EQ(stored->remarks, expected.remarks);
        EXPECT_EQ(*stored->entrances, *expected.entrances);
    }
    // At most the one write that was committed but not yet reported goes beyond the report.
    EXPECT_LE(stops->length(), stopKeys.size() + 1);
    const auto drafts = store->box<PendingOrder>(AppDatabase::kPendingOrderBox);
    for (const auto& [i, key] : draftKeys) {
        const auto stored = drafts->get(key);
        ASSERT_TRUE(stored) << "draft " << i << " was lost";
        EXPECT_EQ(stored->totalPrice, 1000.0 * i);
        EXPECT_EQ(stored->createdAt, i);
        ASSERT_EQ(stored->path.size(), 1U);
        EXPECT_EQ(stored->path.front().address, crashStop(i).address);
    }
    EXPECT_LE(drafts->length(), draftKeys.size() + 1);
}

}  // namespace
}  // namespace tindaro
