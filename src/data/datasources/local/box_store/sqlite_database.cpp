#include "data/datasources/local/box_store/sqlite_database.h"

#include "data/datasources/local/box_store/box_store_error.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>

namespace tindaro {

namespace {

/// Box names become table names: keep them to characters that need no quoting rules.
void checkBoxName(const std::string& box) {
    if (box.empty()) {
        throw std::invalid_argument("empty box name");
    }
    for (const char c : box) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) {
            throw std::invalid_argument("box name \"" + box +
                                        "\" uses characters other than a-z, 0-9 and _");
        }
    }
}

std::string table(const std::string& box) {
    checkBoxName(box);
    return "\"box_" + box + "\"";
}

/// Resets a cached statement however the visit ends, so it never holds a read lock.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

/// One write transaction: rolled back unless committed, so a failed write leaves the store
/// as it last committed it.
class SqliteTransaction {
public:
    explicit SqliteTransaction(sqlite3* db) : db_(db) {
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            throw BoxStoreError(std::string("Box store transaction: ") + sqlite3_errmsg(db_),
                                sqlite3_extended_errcode(db_));
        }
    }
    ~SqliteTransaction() {
        if (!committed_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit() {
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            throw BoxStoreError(std::string("Box store commit: ") + sqlite3_errmsg(db_),
                                sqlite3_extended_errcode(db_));
        }
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

SqliteDatabase::SqliteDatabase() = default;

SqliteDatabase::~SqliteDatabase() {
    close();
}

void SqliteDatabase::open(const QString& path) {
    close();
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    const auto file = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(file.constData(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : rc;
        close();
        throw BoxStoreError("Box store open: " + message, code);
    }
    path_ = path;
    try {
        sqlite3_extended_result_codes(db_, 1);
        // Another connection (a second copy of the module) may briefly hold the file.
        sqlite3_busy_timeout(db_, 2000);
        configure();
    } catch (...) {
        close();
        throw;
    }
}

void SqliteDatabase::openInMemory() {
    close();
    const int rc =
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        close();
        throw BoxStoreError("Box store open in memory failed", rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    configure();
}

void SqliteDatabase::configure() {
    // Reading the header first: a file that is not a database fails here, before anything
    // is written to it.
    const auto applicationId = pragmaInt("application_id");
    const auto schema = pragmaInt("user_version");
    const auto objects = [this] {
        auto* s = statement("SELECT count(*) FROM sqlite_master");
        ResetOnExit reset(s);
        if (sqlite3_step(s) != SQLITE_ROW) {
            fail("Box store read", sqlite3_extended_errcode(db_));
        }
        return sqlite3_column_int64(s, 0);
    }();
    const bool fresh = applicationId == 0 && schema == 0 && objects == 0;
    if (!fresh && applicationId != kApplicationId) {
        throw BoxStoreError("Box store open: the file is not a box store of this module",
                            SQLITE_NOTADB);
    }
    if (!fresh && schema > kSchemaVersion) {
        throw BoxStoreError("Box store open: the file has schema " + std::to_string(schema) +
                                ", newer than this release reads (" +
                                std::to_string(kSchemaVersion) + ")",
                            SQLITE_NOTADB);
    }
    if (!path_.isEmpty()) {
        exec("PRAGMA journal_mode=WAL");
    }
    // In WAL mode a commit is durable once it returns only with full sync; the store writes
    // a few records per booking, so the cost of the extra sync does not matter.
    exec("PRAGMA synchronous=FULL");
    if (fresh) {
        SqliteTransaction transaction(db_);
        exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        exec(
            "CREATE TABLE IF NOT EXISTS quarantine ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, box TEXT NOT NULL, "
            "record_key INTEGER NOT NULL, format INTEGER, checksum INTEGER, value BLOB, "
            "reason TEXT NOT NULL, set_aside_at INTEGER NOT NULL)");
        transaction.commit();
    }
}

void SqliteDatabase::close() {
    for (auto& [sql, s] : statements_) {
        sqlite3_finalize(s);
    }
    statements_.clear();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
}

std::string SqliteDatabase::journalMode() const {
    auto* s = statement("PRAGMA journal_mode");
    ResetOnExit reset(s);
    if (sqlite3_step(s) != SQLITE_ROW) {
        fail("Box store read", sqlite3_extended_errcode(db_));
    }
    return reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
}

void SqliteDatabase::exec(const char* sql) const {
    if (db_ == nullptr) {
        throw BoxStoreError("Box store is closed", SQLITE_MISUSE);
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw BoxStoreError("Box store: " + text, sqlite3_extended_errcode(db_));
    }
}

sqlite3_stmt* SqliteDatabase::statement(const std::string& sql) const {
    if (db_ == nullptr) {
        throw BoxStoreError("Box store is closed", SQLITE_MISUSE);
    }
    const auto found = statements_.find(sql);
    if (found != statements_.end()) {
        return found->second;
    }
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1),
                                      SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) {
        fail("Box store prepare", rc);
    }
    statements_.emplace(sql, s);
    return s;
}

void SqliteDatabase::fail(const std::string& what, int code) const {
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    const int extended = db_ != nullptr ? sqlite3_extended_errcode(db_) : code;
    throw BoxStoreError(what + ": " + message, extended);
}

std::int64_t SqliteDatabase::pragmaInt(const char* name) const {
    auto* s = statement(std::string("PRAGMA ") + name);
    ResetOnExit reset(s);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        fail("Box store open", rc);
    }
    return sqlite3_column_int64(s, 0);
}

void SqliteDatabase::ensureBoxTable(const std::string& box) {
    exec(("CREATE TABLE IF NOT EXISTS " + table(box) +
          " (record_key INTEGER PRIMARY KEY AUTOINCREMENT, format INTEGER NOT NULL, "
          "checksum INTEGER NOT NULL, value BLOB NOT NULL)")
             .c_str());
}

void SqliteDatabase::forEachRow(const std::string& box,
                                const std::function<void(const Row&)>& visit) const {
    auto* s = statement("SELECT record_key, format, checksum, value FROM " + table(box) +
                        " ORDER BY record_key");
    ResetOnExit reset(s);
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) {
            return;
        }
        if (rc != SQLITE_ROW) {
            fail("Box store read of " + box, rc);
        }
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 3));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 3));
        visit(Row{.key = sqlite3_column_int64(s, 0),
                  .format = sqlite3_column_int(s, 1),
                  .checksum = static_cast<std::uint32_t>(sqlite3_column_int64(s, 2)),
                  .value = bytes != nullptr ? std::string_view(bytes, size) : std::string_view()});
    }
}

std::int64_t SqliteDatabase::insert(const std::string& box, int format, std::uint32_t checksum,
                                    std::string_view value,
                                    const std::vector<std::int64_t>& dropped) {
    auto* s =
        statement("INSERT INTO " + table(box) + " (format, checksum, value) VALUES (?1, ?2, ?3)");
    SqliteTransaction transaction(db_);
    deleteRows(box, dropped);
    std::int64_t key = 0;
    {
        ResetOnExit reset(s);
        sqlite3_bind_int(s, 1, format);
        sqlite3_bind_int64(s, 2, checksum);
        sqlite3_bind_blob64(s, 3, value.data(), value.size(), SQLITE_STATIC);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            fail("Box store write to " + box, rc);
        }
        key = sqlite3_last_insert_rowid(db_);
    }
    transaction.commit();
    return key;
}

void SqliteDatabase::update(const std::string& box, std::int64_t key, int format,
                            std::uint32_t checksum, std::string_view value) {
    auto* s = statement("UPDATE " + table(box) +
                        " SET format = ?2, checksum = ?3, value = ?4 WHERE record_key = ?1");
    SqliteTransaction transaction(db_);
    {
        ResetOnExit reset(s);
        sqlite3_bind_int64(s, 1, key);
        sqlite3_bind_int(s, 2, format);
        sqlite3_bind_int64(s, 3, checksum);
        sqlite3_bind_blob64(s, 4, value.data(), value.size(), SQLITE_STATIC);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            fail("Box store write to " + box, rc);
        }
        if (sqlite3_changes64(db_) != 1) {
            throw BoxStoreError(
                "Box store write to " + box + ": no record under key " + std::to_string(key),
                SQLITE_NOTFOUND);
        }
    }
    transaction.commit();
}

void SqliteDatabase::deleteAll(const std::string& box) {
    auto* s = statement("DELETE FROM " + table(box));
    SqliteTransaction transaction(db_);
    {
        ResetOnExit reset(s);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            fail("Box store delete in " + box, rc);
        }
    }
    transaction.commit();
}

void SqliteDatabase::deleteKeys(const std::string& box, const std::vector<std::int64_t>& keys) {
    if (keys.empty()) {
        return;
    }
    SqliteTransaction transaction(db_);
    deleteRows(box, keys);
    transaction.commit();
}

void SqliteDatabase::deleteRows(const std::string& box, const std::vector<std::int64_t>& keys) {
    if (keys.empty()) {
        return;
    }
    auto* s = statement("DELETE FROM " + table(box) + " WHERE record_key = ?1");
    for (const auto key : keys) {
        ResetOnExit reset(s);
        sqlite3_bind_int64(s, 1, key);
        if (const int rc = sqlite3_step(s); rc != SQLITE_DONE) {
            fail("Box store delete in " + box, rc);
        }
    }
}

void SqliteDatabase::setAside(const std::string& box, const std::vector<SetAside>& rows) {
    auto* copy = statement(
        "INSERT INTO quarantine (box, record_key, format, checksum, value, reason, set_aside_at) "
        "SELECT ?1, record_key, format, checksum, value, ?2, ?3 FROM " +
        table(box) + " WHERE record_key = ?4");
    auto* remove = statement("DELETE FROM " + table(box) + " WHERE record_key = ?1");
    SqliteTransaction transaction(db_);
    const auto now = nowMs();
    for (const auto& row : rows) {
        {
            ResetOnExit reset(copy);
            sqlite3_bind_text(copy, 1, box.c_str(), static_cast<int>(box.size()), SQLITE_STATIC);
            sqlite3_bind_text(copy, 2, row.reason.c_str(), static_cast<int>(row.reason.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int64(copy, 3, now);
            sqlite3_bind_int64(copy, 4, row.key);
            if (const int rc = sqlite3_step(copy); rc != SQLITE_DONE) {
                fail("Box store set-aside in " + box, rc);
            }
        }
        {
            ResetOnExit reset(remove);
            sqlite3_bind_int64(remove, 1, row.key);
            if (const int rc = sqlite3_step(remove); rc != SQLITE_DONE) {
                fail("Box store set-aside in " + box, rc);
            }
        }
    }
    transaction.commit();
}

std::int64_t SqliteDatabase::quarantineCount() const {
    auto* s = statement("SELECT count(*) FROM quarantine");
    ResetOnExit reset(s);
    if (const int rc = sqlite3_step(s); rc != SQLITE_ROW) {
        fail("Box store read", rc);
    }
    return sqlite3_column_int64(s, 0);
}

std::size_t SqliteDatabase::salvageFrom(const QString& path) {
    sqlite3* old = nullptr;
    const auto file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &old, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(old);
        return 0;
    }
    std::size_t copied = 0;
    auto query = [old](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(old, sql, -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            return static_cast<sqlite3_stmt*>(nullptr);
        }
        return s;
    };
    auto single = [&](const char* sql) -> std::int64_t {
        auto* s = query(sql);
        std::int64_t value = -1;
        if (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
            value = sqlite3_column_int64(s, 0);
        }
        sqlite3_finalize(s);
        return value;
    };
    // Only rows whose meaning is known are worth carrying over.
    if (single("PRAGMA application_id") == kApplicationId &&
        single("PRAGMA user_version") == kSchemaVersion) {
        std::vector<std::string> boxes;
        if (auto* s = query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                            "name LIKE 'box\\_%' ESCAPE '\\'")) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                boxes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + 4);
            }
            sqlite3_finalize(s);
        }
        for (const auto& box : boxes) {
            try {
                ensureBoxTable(box);
            } catch (const std::exception&) {
                continue;
            }
            const auto select = "SELECT record_key, format, checksum, value FROM " + table(box) +
                                " ORDER BY record_key";
            auto* s = query(select.c_str());
            if (s == nullptr) {
                continue;
            }
            try {
                SqliteTransaction transaction(db_);
                auto* insert = statement("INSERT OR IGNORE INTO " + table(box) +
                                         " (record_key, format, checksum, value) "
                                         "VALUES (?1, ?2, ?3, ?4)");
                while (sqlite3_step(s) == SQLITE_ROW) {
                    ResetOnExit reset(insert);
                    sqlite3_bind_int64(insert, 1, sqlite3_column_int64(s, 0));
                    sqlite3_bind_int64(insert, 2, sqlite3_column_int64(s, 1));
                    sqlite3_bind_int64(insert, 3, sqlite3_column_int64(s, 2));
                    sqlite3_bind_blob64(insert, 4, sqlite3_column_blob(s, 3),
                                        static_cast<sqlite3_uint64>(sqlite3_column_bytes(s, 3)),
                                        SQLITE_TRANSIENT);
                    if (sqlite3_step(insert) == SQLITE_DONE) {
                        ++copied;
                    }
                }
                transaction.commit();
            } catch (const std::exception&) {
                // What could not be copied stays in the file that was moved aside.
            }
            sqlite3_finalize(s);
        }
    }
    sqlite3_close_v2(old);
    return copied;
}

}  // namespace tindaro
