#include "engine/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataPaths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another instance's commit, short enough not to stall start-up.
constexpr int busyTimeoutMs = 250;

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool fitsInt32(sqlite3_int64 v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// An empty view may have no data pointer, and SQLite would bind that as NULL instead of ''.
void bindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// One use of a kept statement; leaves it reset with no borrowed text bound.
struct KeyedStep {
    KeyedStep(sqlite3_stmt* stmt, std::string_view key) : st(stmt) { bindText(st, 1, key); }
    ~KeyedStep() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    KeyedStep(const KeyedStep&) = delete;
    KeyedStep& operator=(const KeyedStep&) = delete;
    int step() { return sqlite3_step(st); }
    sqlite3_stmt* st;
};

std::string utcStamp() {
    DateTime t = fromTicks(Clock::wall().nowUtc());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore() : SqlitePreferenceStore(DataPaths::dataDir() / defaultFileName) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) { openOrFallBack(); }

SqlitePreferenceStore::~SqlitePreferenceStore() { closeDb(); }

void SqlitePreferenceStore::openOrFallBack() {
    std::string reason;
    OpenResult result = tryOpen(reason);
    if (result == OpenResult::Corrupt) {
        closeDb();
        std::string aside, moveError;
        if (!moveAside(aside, moveError)) {
            Log::warning("[Prefs] Cannot open " + file_.string() + ": it is damaged (" + reason +
                         ") and cannot be moved aside (" + moveError + "). Settings will not be saved this session.");
            return;
        }
        Log::warning("[Prefs] " + file_.string() + " is damaged (" + reason + "); moved it to " + aside +
                     " and started a fresh file.");
        result = tryOpen(reason);
    }
    if (result != OpenResult::Ok) {
        closeDb();
        Log::warning("[Prefs] Cannot open " + file_.string() + ": " + reason +
                     ". Settings will not be saved this session.");
    }
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::tryOpen(std::string& reason) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        reason = ec.message();
        return OpenResult::Unavailable;
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
    OpenResult result = checkIntegrity(reason);
    if (result == OpenResult::Ok) result = prepareSchema(reason);
    if (result == OpenResult::Ok) result = prepareStatements(reason);
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::checkIntegrity(std::string& reason) {
    std::vector<std::string> lines;
    int rc = collect("PRAGMA quick_check", lines, 0, reason);
    if (rc != SQLITE_DONE) return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    if (lines.size() != 1 || lines.front() != "ok") {
        reason = "integrity check failed: " + (lines.empty() ? std::string("no answer") : lines.front());
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::prepareSchema(std::string& reason) {
    auto failed = [&](int rc) { return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable; };
    auto checkColumns = [&] {
        std::vector<std::string> columns;
        int rc = collect("PRAGMA table_info(prefs)", columns, 1, reason);
        if (rc != SQLITE_DONE) return failed(rc);
        if (columns == std::vector<std::string>{"key", "value"}) return OpenResult::Ok;
        reason = "it does not hold a prefs table of key and value";
        return OpenResult::Corrupt;
    };
    auto exec = [&](const char* sql) {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return OpenResult::Ok;
        reason = sqlite3_errmsg(db_);
        return failed(rc);
    };

    std::vector<std::string> objects;
    int rc = collect("SELECT name FROM sqlite_master", objects, 0, reason);
    if (rc != SQLITE_DONE) return failed(rc);
    // Judged before anything is written, so a file moved aside keeps its bytes as found,
    // and someone else's database never gets our table added.
    if (!objects.empty()) {
        OpenResult result = checkColumns();
        if (result != OpenResult::Ok) return result;
    }
    // WAL lets a commit survive a killed process without a full sync per set.
    OpenResult result = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    if (result != OpenResult::Ok || !objects.empty()) return result;
    // No declared type on value, so each row keeps the storage class it was set with.
    result = exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    return result == OpenResult::Ok ? checkColumns() : result;
}

int SqlitePreferenceStore::collect(const char* sql, std::vector<std::string>& out, int column,
                                   std::string& error) const {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) out.push_back(columnText(st, column));
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return rc;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::prepareStatements(std::string& reason) {
    struct Wanted {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&stmts_.getInt, "SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'integer'"},
        {&stmts_.getString, "SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'text'"},
        {&stmts_.has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&stmts_.set, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&stmts_.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&stmts_.all, "SELECT key, value FROM prefs"},
    };
    for (const auto& w : wanted) {
        int rc = sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.stmt, nullptr);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
        }
    }
    return OpenResult::Ok;
}

bool SqlitePreferenceStore::moveAside(std::string& aside, std::string& reason) {
    const std::string stamp = ".corrupt-" + utcStamp();
    fs::path target = withSuffix(file_, stamp);
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = withSuffix(file_, stamp + "-" + std::to_string(n));
    fs::rename(file_, target, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // A stale log left beside the fresh file would be replayed into it, so it goes along.
    for (const char* side : {"-wal", "-shm"}) {
        fs::path from = withSuffix(file_, side);
        if (fs::exists(from, ec)) fs::rename(from, withSuffix(target, side), ec);
    }
    aside = target.string();
    return true;
}

void SqlitePreferenceStore::closeDb() const {
    for (sqlite3_stmt** st : {&stmts_.getInt, &stmts_.getString, &stmts_.has, &stmts_.set, &stmts_.remove,
                              &stmts_.all}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqlitePreferenceStore::fallBack(const std::string& reason) const {
    copyInto(memory_);
    closeDb();
    Log::warning("[Prefs] Cannot use " + file_.string() + ": " + reason +
                 ". Settings will not be saved this session.");
}

void SqlitePreferenceStore::copyInto(MemoryPreferenceStore& memory) const {
    sqlite3_stmt* st = stmts_.all;
    if (st == nullptr) return;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = columnText(st, 0);
        if (sqlite3_column_type(st, 1) == SQLITE_TEXT) {
            memory.setString(key, columnText(st, 1));
        } else if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            if (fitsInt32(v)) memory.setInt(key, static_cast<std::int32_t>(v));
        }
    }
    sqlite3_reset(st);
}

std::int32_t SqlitePreferenceStore::getInt(std::string_view key, std::int32_t def) const {
    if (db_ == nullptr) return memory_.getInt(key, def);
    std::string error;
    {
        KeyedStep use(stmts_.getInt, key);
        int rc = use.step();
        if (rc == SQLITE_ROW) {
            sqlite3_int64 v = sqlite3_column_int64(use.st, 0);
            return fitsInt32(v) ? static_cast<std::int32_t>(v) : def;
        }
        if (rc == SQLITE_DONE) return def;
        error = sqlite3_errmsg(db_);
    }
    fallBack(error);
    return memory_.getInt(key, def);
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view def) const {
    if (db_ == nullptr) return memory_.getString(key, def);
    std::string error;
    {
        KeyedStep use(stmts_.getString, key);
        int rc = use.step();
        if (rc == SQLITE_ROW) return columnText(use.st, 0);
        if (rc == SQLITE_DONE) return std::string(def);
        error = sqlite3_errmsg(db_);
    }
    fallBack(error);
    return memory_.getString(key, def);
}

bool SqlitePreferenceStore::has(std::string_view key) const {
    if (db_ == nullptr) return memory_.has(key);
    std::string error;
    {
        KeyedStep use(stmts_.has, key);
        int rc = use.step();
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc == SQLITE_ROW;
        error = sqlite3_errmsg(db_);
    }
    fallBack(error);
    return memory_.has(key);
}

void SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) { write(key, value, nullptr); }

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) { write(key, 0, &value); }

void SqlitePreferenceStore::write(std::string_view key, std::int32_t intValue, const std::string_view* textValue) {
    if (db_ != nullptr) {
        std::string error;
        {
            KeyedStep use(stmts_.set, key);
            if (textValue)
                bindText(use.st, 2, *textValue);
            else
                sqlite3_bind_int(use.st, 2, intValue);
            if (use.step() == SQLITE_DONE) return;
            error = sqlite3_errmsg(db_);
        }
        fallBack(error);
    }
    if (textValue)
        memory_.setString(key, *textValue);
    else
        memory_.setInt(key, intValue);
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    if (db_ != nullptr) {
        std::string error;
        {
            KeyedStep use(stmts_.remove, key);
            if (use.step() == SQLITE_DONE) return;
            error = sqlite3_errmsg(db_);
        }
        fallBack(error);
    }
    memory_.deleteKey(key);
}

void SqlitePreferenceStore::flush() {
    if (db_ == nullptr) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy only means another reader is mid-read; the log still holds every commit.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::warning("[Prefs] Cannot checkpoint " + file_.string() + ": " + sqlite3_errmsg(db_));
}

}  // namespace engine
