#pragma once

#include "data/datasources/local/box_store/adapter_registry.h"
#include "data/datasources/local/box_store/box_value.h"
#include "data/datasources/local/box_store/sqlite_database.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tindaro {

/// The part of a box that does not depend on its value type: its name, its table, loading
/// and writing encoded records. A record that cannot be read when the box is loaded is set
/// aside (moved to the quarantine table, kept, logged once) and the rest loads.
class BoxBase : public std::enable_shared_from_this<BoxBase> {
public:
    BoxBase(std::string name, std::shared_ptr<SqliteDatabase> db,
            std::shared_ptr<const AdapterRegistry> adapters);
    virtual ~BoxBase();
    BoxBase(const BoxBase&) = delete;
    BoxBase& operator=(const BoxBase&) = delete;

    const std::string& name() const { return name_; }

    /// Reads every record into memory, replacing what was there. Throws `BoxStoreError` when
    /// the file fails; unreadable records do not throw.
    void load();

protected:
    virtual void clearMemory() = 0;
    /// Keeps one loaded record; throws `RecordFormatError` when it cannot be read as a value.
    virtual void keepLoaded(std::int64_t key, const BoxValue::Record& record) = 0;

    /// Each write is one transaction; the encoded record is checksummed.
    std::int64_t insertRecord(const BoxValue::Record& record,
                              const std::vector<std::int64_t>& dropped = {});
    void updateRecord(std::int64_t key, const BoxValue::Record& record);
    void deleteAllRecords();
    void deleteRecords(const std::vector<std::int64_t>& keys);

    const AdapterRegistry& adapters() const { return *adapters_; }
    /// This box as an identity for the values it holds.
    std::shared_ptr<const void> identity() const { return shared_from_this(); }

private:
    std::string name_;
    std::shared_ptr<SqliteDatabase> db_;
    std::shared_ptr<const AdapterRegistry> adapters_;
};

}  // namespace tindaro
