#include "data/datasources/local/box_store/box_base.h"

#include "core/logger.h"
#include "data/datasources/local/box_store/box_codec.h"
#include "data/datasources/local/box_store/box_store_error.h"
#include "data/datasources/local/box_store/record_checksum.h"
#include "data/datasources/local/box_store/record_format_error.h"

namespace tindaro {

BoxBase::BoxBase(std::string name, std::shared_ptr<SqliteDatabase> db,
                 std::shared_ptr<const AdapterRegistry> adapters)
    : name_(std::move(name)), db_(std::move(db)), adapters_(std::move(adapters)) {}

BoxBase::~BoxBase() = default;

void BoxBase::load() {
    clearMemory();
    db_->ensureBoxTable(name_);
    std::vector<SqliteDatabase::SetAside> unreadable;
    db_->forEachRow(name_, [&](const SqliteDatabase::Row& row) {
        try {
            if (row.format < 1 || row.format > BoxCodec::kFormatVersion) {
                throw RecordFormatError(RecordFormatError::Kind::unsupported,
                                        "written in format " + std::to_string(row.format) +
                                            "; this release reads formats 1 to " +
                                            std::to_string(BoxCodec::kFormatVersion));
            }
            if (recordChecksum(row.value) != row.checksum) {
                throw RecordFormatError(RecordFormatError::Kind::damaged,
                                        "the bytes no longer match their checksum");
            }
            keepLoaded(row.key, BoxCodec::decode(row.value));
        } catch (const RecordFormatError& error) {
            unreadable.push_back({row.key, error.what()});
        }
    });
    if (unreadable.empty()) {
        return;
    }
    for (const auto& record : unreadable) {
        logger().error("Box record set aside",
                       name_ + " key " + std::to_string(record.key) + ": " + record.reason);
    }
    try {
        db_->setAside(name_, unreadable);
    } catch (const BoxStoreError& error) {
        // The records stay where they are, skipped: the box still loads, and the next start
        // tries again.
        logger().error("Error", error);
    }
}

std::int64_t BoxBase::insertRecord(const BoxValue::Record& record,
                                   const std::vector<std::int64_t>& dropped) {
    const auto bytes = BoxCodec::encode(record);
    return db_->insert(name_, BoxCodec::kFormatVersion, recordChecksum(bytes), bytes, dropped);
}

void BoxBase::updateRecord(std::int64_t key, const BoxValue::Record& record) {
    const auto bytes = BoxCodec::encode(record);
    db_->update(name_, key, BoxCodec::kFormatVersion, recordChecksum(bytes), bytes);
}

void BoxBase::deleteAllRecords() {
    db_->deleteAll(name_);
}

void BoxBase::deleteRecords(const std::vector<std::int64_t>& keys) {
    db_->deleteKeys(name_, keys);
}

}  // namespace tindaro
