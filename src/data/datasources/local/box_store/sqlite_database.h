#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tindaro {

/// The SQLite file under a box store: one table per box ("box_<name>": record key, format
/// version, checksum, record bytes), a quarantine table for records set aside, the file
/// marked as ours by its application id and its schema version. WAL journal, full sync:
/// each write is one transaction, durable once it returns, and a process killed in the
/// middle of one leaves the previous state. Errors throw `BoxStoreError`.
///
/// Single-threaded, like the rest of the module; it only ever touches a local file, so its
/// calls are short enough to run on the event loop's thread.
class SqliteDatabase {
public:
    /// Marks the file as a box store of this module ("TDBX").
    static constexpr std::int32_t kApplicationId = 0x54444258;
    /// The table layout. A file with a newer one is not opened (a later release changed the
    /// tables in a way this one cannot know).
    static constexpr int kSchemaVersion = 1;

    struct Row {
        std::int64_t key;
        int format;
        std::uint32_t checksum;
        /// Valid only during the visit.
        std::string_view value;
    };
    struct SetAside {
        std::int64_t key;
        std::string reason;
    };

    SqliteDatabase();
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Opens the file at `path`, creating it (and its folder) when missing, and checks that
    /// it is a box store this release can use: a foreign database or a newer schema throws
    /// with code `SQLITE_NOTADB`.
    void open(const QString& path);
    /// A store that lives only as long as this object; for when no file can be used.
    void openInMemory();
    void close();
    bool isOpen() const { return db_ != nullptr; }
    /// The file, empty for a store in memory.
    const QString& path() const { return path_; }
    /// "wal" for a file store.
    std::string journalMode() const;

    void ensureBoxTable(const std::string& box);
    /// Every row of `box` in increasing key order. A failure part-way (a damaged page) throws
    /// after the rows before it were visited.
    void forEachRow(const std::string& box, const std::function<void(const Row&)>& visit) const;
    /// Appends under the next key, which is never one used before in this box, and removes
    /// the records under `dropped` in the same transaction.
    std::int64_t insert(const std::string& box, int format, std::uint32_t checksum,
                        std::string_view value, const std::vector<std::int64_t>& dropped = {});
    /// Rewrites the record under `key`; throws when the box holds no such record.
    void update(const std::string& box, std::int64_t key, int format, std::uint32_t checksum,
                std::string_view value);
    void deleteAll(const std::string& box);
    /// Removes the records under `keys` (keys the box does not hold are skipped), all in one
    /// transaction.
    void deleteKeys(const std::string& box, const std::vector<std::int64_t>& keys);
    /// Moves the given records of `box` into the quarantine table, in one transaction.
    void setAside(const std::string& box, const std::vector<SetAside>& rows);
    /// Records set aside so far, all boxes.
    std::int64_t quarantineCount() const;

    /// Copies into this (fresh) store every row that can still be read from the box store
    /// file at `path`, box by box, stopping in each table at the first row that cannot be
    /// read. Nothing is copied from a file that is not a box store of this schema. Returns
    /// the number of rows copied; never throws.
    std::size_t salvageFrom(const QString& path);

private:
    void configure();
    /// Inside a transaction the caller holds.
    void deleteRows(const std::string& box, const std::vector<std::int64_t>& keys);
    void exec(const char* sql) const;
    sqlite3_stmt* statement(const std::string& sql) const;
    [[noreturn]] void fail(const std::string& what, int code) const;
    std::int64_t pragmaInt(const char* name) const;

    sqlite3* db_ = nullptr;
    QString path_;
    mutable std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace tindaro
