#include "data/datasources/local/box_store/box_store.h"

#include "core/logger.h"
#include "data/datasources/local/box_store/box_store_error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace tindaro {

namespace {

/// The journal files SQLite keeps beside a database; they belong to it and move with it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

QString freeAsidePath(const QString& path) {
    const auto stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const auto base = path + QStringLiteral(".unreadable-") + stamp;
    auto candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        candidate = base + QLatin1Char('-') + QString::number(n);
    }
    return candidate;
}

bool moveAside(const QString& path, const QString& aside) {
    QDir dir;
    if (QFileInfo::exists(path) && !dir.rename(path, aside)) {
        return false;
    }
    for (const char* suffix : kCompanions) {
        const auto companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion) && !dir.rename(companion, aside + QLatin1String(suffix))) {
            return false;
        }
    }
    return true;
}

}  // namespace

BoxStore::BoxStore()
    : db_(std::make_shared<SqliteDatabase>()), adapters_(std::make_shared<AdapterRegistry>()) {}

BoxStore::~BoxStore() = default;

std::shared_ptr<BoxStore> BoxStore::open(const QString& path) {
    std::shared_ptr<BoxStore> store(new BoxStore());
    store->openFile(path);
    return store;
}

std::shared_ptr<BoxStore> BoxStore::openInMemory() {
    std::shared_ptr<BoxStore> store(new BoxStore());
    store->db_->openInMemory();
    store->origin_ = Origin::memory;
    return store;
}

void BoxStore::openFile(const QString& path) {
    if (path.isEmpty()) {
        switchToMemory("no folder for the box store");
        return;
    }
    try {
        db_->open(path);
        origin_ = Origin::file;
    } catch (const BoxStoreError& error) {
        if (error.isBusy()) {
            // Someone else has the file: it is not damaged, so it is left alone.
            switchToMemory(error.what());
        } else {
            moveAsideAndStartFresh(path, error.what());
        }
    }
}

void BoxStore::moveAsideAndStartFresh(const QString& path, const std::string& reason) {
    db_->close();
    const auto aside = freeAsidePath(path);
    if (!moveAside(path, aside)) {
        switchToMemory(reason + "; the file could not be moved aside");
        return;
    }
    try {
        db_->open(path);
    } catch (const BoxStoreError& error) {
        switchToMemory(reason + "; a fresh file failed too: " + error.what());
        return;
    }
    const auto carried = db_->salvageFrom(aside);
    origin_ = Origin::movedAside;
    movedAsideTo_ = aside;
    logger().error("Box store moved aside", reason + "; kept at " + aside.toStdString() + "; " +
                                                std::to_string(carried) + " records carried over");
}

void BoxStore::switchToMemory(const std::string& reason) {
    db_->close();
    db_->openInMemory();
    origin_ = Origin::memory;
    logger().error("Box store in memory", reason);
}

void BoxStore::loadRecovering(BoxBase& box) {
    try {
        box.load();
        return;
    } catch (const BoxStoreError& error) {
        const auto path = db_->path();
        if (error.isDamage() && !path.isEmpty()) {
            moveAsideAndStartFresh(path, error.what());
        } else {
            switchToMemory(error.what());
        }
    }
    // The boxes opened so far were read from the old file: read them again from the new one,
    // so that memory and file agree.
    try {
        for (const auto& [name, open] : boxes_) {
            open->load();
        }
        box.load();
    } catch (const BoxStoreError& error) {
        switchToMemory(error.what());
        for (const auto& [name, open] : boxes_) {
            open->load();
        }
        box.load();
    }
}

void BoxStore::registerAdapter(std::shared_ptr<const TypeAdapter> adapter) {
    adapters_->registerAdapter(std::move(adapter));
}

void BoxStore::close() {
    db_->close();
}

}  // namespace tindaro
