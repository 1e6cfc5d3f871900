/*
 * Keeps preferences in a SQLite table and goes on from memory while the file cannot be used. A
 * change is folded into pending_, and writeBack() replays everything pending over the file's
 * current values in one transaction. find() lays the same pending changes over the stored value,
 * or over mirror_, the last values seen, so callers see a change before it is saved. A failed save
 * keeps pending_ and sets a growing retry delay, which apply(), update() and flush() observe.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataPaths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another instance's commit, short enough not to stall a frame for long.
constexpr int kBusyMs = 250;
// Retries on the frame loop never wait for a lock.
constexpr int kRetryBusyMs = 0;
// At quit nothing else is waiting, so the last write-back waits longer.
constexpr int kQuitBusyMs = 2000;

// checkSchema() must accept exactly this table. Changing one without the other would make the next
// start move a good file aside as damaged.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool isCorruption(int rc) {
    // Extended codes carry the primary code in their low byte: 267, SQLITE_CORRUPT_VTAB, masks to
    // 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// An empty view may have no data pointer, and SQLite would bind that as NULL instead of ''.
void bindText(sqlite3_stmt* st, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite borrow the text without copying it, so the caller's string must
    // live until the statement has stepped and its bindings are cleared.
    sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* st, int column) {
    // Fetched before the byte count, since this call may convert the value and change its length.
    // Using the count keeps text with embedded zero bytes whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

PreferenceValue columnValue(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(st, column));
        case SQLITE_TEXT: return columnText(st, column);
        // Null, real and blob values all become an entry that exists but holds nothing.
        default: return std::monostate{};
    }
}

// One use of a kept statement; leaves it reset with no borrowed text bound.
struct KeyedStep {
    KeyedStep(sqlite3_stmt* stmt, std::string_view key) : st(stmt) { bindText(st, 1, key); }
    ~KeyedStep() {
        // A SELECT stopped at a row keeps its read transaction open until it is reset.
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

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Later changes to a key fold into those waiting, so the queue stays as short as the key count:
// a set or removal replaces everything before it, and like changes in a row combine.
void fold(std::vector<PreferenceWrite>& waiting, const PreferenceWrite& next) {
    using Kind = PreferenceWrite::Kind;
    // A key's first change is kept as it is, Add and Max included, because the stored value they
    // build on is not known here.
    if (next.kind == Kind::Set || next.kind == Kind::Remove || waiting.empty()) {
        waiting = {next};
        return;
    }
    PreferenceWrite& last = waiting.back();
    if (last.kind == Kind::Set || last.kind == Kind::Remove) {
        auto base = last.kind == Kind::Set ? std::optional(last.value) : std::nullopt;
        // After a removal the base is absent, not zero. The outcome becomes a plain Set, which no
        // longer depends on what the file holds.
        last = {Kind::Set, next.key, *PreferenceStore::applied(base, next)};
    } else if (last.kind == next.kind) {
        PreferenceWrite both = last;
        // The waiting amount serves as the base for the new one: Add 2 followed by Add 3 waits as
        // a single Add 5.
        both.value = *PreferenceStore::applied(last.value, next);
        last = both;
    } else {
        waiting.push_back(next);
    }
}

// An absent key is nullopt on the way in and on the way out, so a result of nullopt means the row
// should not exist.
std::optional<PreferenceValue> replay(std::optional<PreferenceValue> base, const std::vector<PreferenceWrite>& ws) {
    for (const PreferenceWrite& w : ws) base = PreferenceStore::applied(std::move(base), w);
    return base;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore() : SqlitePreferenceStore(DataPaths::dataDir() / defaultFileName) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(std::move(options)) {
    openAtStart();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The retry delay is ignored for this last attempt. After givenUp_ nothing is tried, as the
    // session was already told that settings will not be saved.
    if (!pending_.empty() && !givenUp_) {
        std::string reason = "it cannot be opened";
        if (db_ != nullptr || reopen(kQuitBusyMs)) writeBack(kQuitBusyMs, reason);
        if (!pending_.empty())
            Log::warning("[Prefs] Cannot save " + std::to_string(pending_.size()) + " settings to " +
                         file_.string() + " before quitting: " + reason + ".");
    }
    closeDb();
}

std::int64_t SqlitePreferenceStore::now() const {
    if (options_.nowMs) return options_.nowMs();
    using namespace std::chrono;
    // A steady clock, so setting the system time neither holds up a retry nor brings it forward.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SqlitePreferenceStore::openAtStart() {
    std::string reason;
    OpenResult result = tryOpen(kBusyMs, reason);
    if (result == OpenResult::Corrupt) {
        // SQLite must let go of the files before they are renamed.
        closeDb();
        std::string aside, moveError;
        if (!moveAside(aside, moveError)) {
            // Keeps retryIfDue() and the destructor away from the damaged file. Changes still fold
            // into pending_, so find() returns them for the rest of the session.
            givenUp_ = true;
            Log::warning("[Prefs] Cannot open " + file_.string() + ": it is damaged (" + reason +
                         ") and cannot be moved aside (" + moveError + "). Settings will not be saved this session.");
            return;
        }
        Log::warning("[Prefs] " + file_.string() + " is damaged (" + reason + "); moved it to " + aside +
                     " and started a fresh file.");
        result = tryOpen(kBusyMs, reason);
    }
    // A second Corrupt, from the fresh file, is treated like any other failure here: it waits for
    // a retry and is not moved again.
    if (result != OpenResult::Ok) {
        closeDb();
        delayedSaid_ = true;
        scheduleRetry();
        Log::warning("[Prefs] Cannot open " + file_.string() + ": " + reason +
                     ". Saving is delayed: settings are kept and saved once the file can be used.");
    }
}

bool SqlitePreferenceStore::reopen(int busyMs) {
    std::string reason;
    // Damage found only now is left for the next start to move aside; this session keeps waiting.
    if (tryOpen(busyMs, reason) == OpenResult::Ok) return true;
    // A failed tryOpen() may leave a handle and some statements behind. Closing them makes db_
    // null again, which is how the other methods know the file is not open.
    closeDb();
    return false;
}

// Checks come before the first statement that changes the file: integrity, then schema, then the
// values are read, and only then are the journal mode and table set up. On failure db_ may still
// be open, and the caller has to call closeDb().
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::tryOpen(int busyMs, std::string& reason) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        reason = ec.message();
        return OpenResult::Unavailable;
    }
    const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    if (rc != SQLITE_OK) {
        // SQLite provides a handle even when opening fails, unless it could not allocate one; then
        // only the result code can name the error.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, busyMs);
    OpenResult result = checkIntegrity(reason);
    bool empty = false;
    if (result == OpenResult::Ok) result = checkSchema(empty, reason);
    if (result != OpenResult::Ok) return result;
    // Read before the read-only test, so a file we may not write still shows its values.
    loadMirror();
    // Asked explicitly because opening for reading and writing falls back to read-only on a
    // write-protected file and still reports success.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
    result = createSchema(empty, reason);
    if (result == OpenResult::Ok) result = prepareStatements(reason);
    // busyMs covered the opening only; later reads through stored() get the usual wait.
    if (result == OpenResult::Ok) sqlite3_busy_timeout(db_, kBusyMs);
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::checkIntegrity(std::string& reason) {
    std::vector<std::string> lines;
    int rc = collect("PRAGMA quick_check", lines, {0}, reason);
    // A lock or an I/O error says nothing about the contents, so only the corruption codes let the
    // file be moved aside.
    if (rc != SQLITE_DONE) return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    // A sound file answers with the single row "ok"; otherwise the rows describe the damage, and
    // the first one becomes the reason.
    if (lines.size() != 1 || lines.front() != "ok") {
        reason = "integrity check failed: " + (lines.empty() ? std::string("no answer") : lines.front());
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

// Judged whole and before anything is written, so a file moved aside keeps its bytes as found and
// someone else's database, or a table whose keys or values would be converted, is never edited.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::checkSchema(bool& empty, std::string& reason) {
    auto failed = [&](int rc) { return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable; };
    std::vector<std::string> objects;
    int rc = collect("SELECT type, name FROM sqlite_master", objects, {0, 1}, reason);
    if (rc != SQLITE_DONE) return failed(rc);
    // No objects at all means a new or zero-length file, in which createSchema() will make the
    // table.
    empty = objects.empty();
    if (empty) return OpenResult::Ok;
    const bool onlyPrefs = std::all_of(objects.begin(), objects.end(), [](const std::string& o) {
        return o == "table|prefs" || o == "index|sqlite_autoindex_prefs_1";
    });
    std::vector<std::string> columns, keyIndex;
    // Columns 1, 2 and 5 are the name, the type and the place in the primary key, so the key
    // column reads "key|TEXT|1".
    if (onlyPrefs) rc = collect("PRAGMA table_info(prefs)", columns, {1, 2, 5}, reason);
    if (rc == SQLITE_DONE && onlyPrefs)
        rc = collect("SELECT coll FROM pragma_index_list('prefs') AS l, pragma_index_xinfo(l.name) AS x "
                     "WHERE l.origin = 'pk' AND x.name = 'key'",
                     keyIndex, {0}, reason);
    // When onlyPrefs is false, rc is still SQLITE_DONE from the first query, so a foreign database
    // goes on to the verdict below.
    if (rc != SQLITE_DONE) return failed(rc);
    // SQL ignores case in column names and types, so a table declared with "Key text" passes too.
    for (std::string& c : columns) c = upper(c);
    // An untyped value keeps each row's own storage class; the key compares byte for byte.
    const bool ours = onlyPrefs && columns == std::vector<std::string>{"KEY|TEXT|1", "VALUE||0"} &&
                      keyIndex == std::vector<std::string>{"BINARY"};
    if (ours) return OpenResult::Ok;
    reason = "it does not hold a prefs table of a text key and an untyped value";
    // Corrupt, though the file may be sound, because that result makes openAtStart() move it aside
    // instead of writing into it.
    return OpenResult::Corrupt;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::createSchema(bool empty, std::string& reason) {
    auto exec = [&](const char* sql) {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return OpenResult::Ok;
        reason = sqlite3_errmsg(db_);
        return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };
    // WAL lets a commit survive a killed process without a full sync per set.
    OpenResult result = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    if (result != OpenResult::Ok || !empty) return result;
    return exec(kCreateTable);
}

// Joins the chosen columns of each row with '|', so {0, 1} on the schema query gives
// "table|prefs". SQLITE_DONE means every row was read; with another code, error is set and out may
// hold only some of the rows.
int SqlitePreferenceStore::collect(const char* sql, std::vector<std::string>& out, std::initializer_list<int> columns,
                                   std::string& error) const {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string row;
            for (int c : columns) {
                if (c != *columns.begin()) row += '|';
                row += columnText(st, c);
            }
            out.push_back(std::move(row));
        }
    // Taken before the statement is finalized, as a later SQLite call may replace the message.
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return rc;
}

void SqlitePreferenceStore::loadMirror() {
    sqlite3_stmt* st = nullptr;
    // Fails on an empty file, which has no prefs table yet; the mirror then stays as it is.
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    std::map<std::string, PreferenceValue, std::less<>> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows[columnText(st, 0)] = columnValue(st, 1);
    sqlite3_finalize(st);
    // Replaced only after a complete read, so a read cut short by a lock does not lose values seen
    // earlier.
    if (rc == SQLITE_DONE) mirror_ = std::move(rows);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::prepareStatements(std::string& reason) {
    struct Wanted {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&stmts_.get, "SELECT value FROM prefs WHERE key = ?1"},
        {&stmts_.set, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&stmts_.remove, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& w : wanted) {
        // The persistent flag tells SQLite that the statement will be kept and reused. If a later
        // one fails, closeDb() finalizes those already made.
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
    // A second file moved within the same second gets "-1", then "-2", because a rename would
    // overwrite the one already there.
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

void SqlitePreferenceStore::closeDb() {
    // Statements go first, since sqlite3_close() refuses to close a connection that still has one.
    // Null is accepted for both, so calling this again does no harm.
    for (sqlite3_stmt** st : {&stmts_.get, &stmts_.set, &stmts_.remove}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<PreferenceValue> SqlitePreferenceStore::mirrored(std::string_view key) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return std::nullopt;
    return it->second;
}

// Asks the file each time, so another process's change is seen, and brings the mirror in line with
// the answer, erasing a key whose row is gone.
std::optional<PreferenceValue> SqlitePreferenceStore::stored(std::string_view key) const {
    if (db_ == nullptr || stmts_.get == nullptr) return mirrored(key);
    KeyedStep use(stmts_.get, key);
    int rc = use.step();
    if (rc == SQLITE_ROW) {
        PreferenceValue v = columnValue(use.st, 0);
        mirror_.insert_or_assign(std::string(key), v);
        return v;
    }
    if (rc == SQLITE_DONE) {
        if (auto it = mirror_.find(key); it != mirror_.end()) mirror_.erase(it);
        return std::nullopt;
    }
    // Busy: the last value seen is still the best answer.
    return mirrored(key);
}

std::optional<PreferenceValue> SqlitePreferenceStore::find(std::string_view key) const {
    auto it = pending_.find(key);
    if (it == pending_.end()) return stored(key);
    const auto& ws = it->second;
    // Folding leaves a Set or Remove only at the front, and either makes the stored value
    // irrelevant. Only Add and Max build on it, so a waiting Set is answered without touching the
    // file.
    const bool needsBase = ws.front().kind == PreferenceWrite::Kind::Add || ws.front().kind == PreferenceWrite::Kind::Max;
    return replay(needsBase ? stored(key) : std::nullopt, ws);
}

void SqlitePreferenceStore::apply(std::span<const PreferenceWrite> writes) {
    // Taken before folding, which itself fills pending_. While earlier changes wait or the file is
    // closed, the retry timer decides, so a run of changes does not pay for a lock wait each time.
    const bool wasWaiting = !pending_.empty() || db_ == nullptr;
    for (const PreferenceWrite& w : writes) {
        fold(pending_[w.key], w);
    }
    if (wasWaiting) {
        retryIfDue();
        return;
    }
    std::string reason;
    if (!writeBack(kBusyMs, reason)) delayed(reason);
}

void SqlitePreferenceStore::update() {
    if (!pending_.empty() || db_ == nullptr) retryIfDue();
}

void SqlitePreferenceStore::retryIfDue() {
    if (givenUp_ || now() < nextRetryMs_) return;
    if (db_ == nullptr && !reopen(kRetryBusyMs)) {
        scheduleRetry();
        return;
    }
    // Counted now for the message, because a successful writeBack() empties pending_.
    const std::size_t count = pending_.size();
    std::string reason;
    if (!writeBack(kRetryBusyMs, reason)) {
        scheduleRetry();
        return;
    }
    // The next spell of trouble starts again from the shortest delay.
    backoffMs_ = kFirstRetryMs;
    if (delayedSaid_)
        Log::warning("[Prefs] " + file_.string() + " can be used again; " + std::to_string(count) +
                     " delayed settings were saved.");
    delayedSaid_ = false;
}

void SqlitePreferenceStore::delayed(const std::string& reason) {
    scheduleRetry();
    // One warning for each spell of trouble; the flag stays set until a retry succeeds.
    if (delayedSaid_) return;
    delayedSaid_ = true;
    Log::warning("[Prefs] Cannot save to " + file_.string() + ": " + reason +
                 ". Saving is delayed: settings are kept and saved once the file can be used.");
}

void SqlitePreferenceStore::scheduleRetry() {
    // The current delay is used before it is doubled, so failures in a row wait 1, 2, then 4 times
    // as long until kLastRetryMs caps them.
    nextRetryMs_ = now() + backoffMs_;
    backoffMs_ = std::min(backoffMs_ * 2, kLastRetryMs);
}

// Saves all of pending_ or none of it. Memory changes only after COMMIT, so after a failure the
// same changes can be replayed without an Add counting twice.
bool SqlitePreferenceStore::writeBack(int busyMs, std::string& reason) {
    if (pending_.empty()) return true;
    if (db_ == nullptr) {
        reason = "it is not open";
        return false;
    }
    sqlite3_busy_timeout(db_, busyMs);
    std::vector<std::pair<std::string, std::optional<PreferenceValue>>> written;
    auto step = [&]() -> bool {
        // IMMEDIATE takes the write lock before the reads, so no other process can change a value
        // between reading it and writing the result.
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        for (const auto& [key, ws] : pending_) {
            std::optional<PreferenceValue> base;
            {
                // This block ends the read, resetting the statement, before the write below
                // starts.
                KeyedStep use(stmts_.get, key);
                int rc = use.step();
                if (rc == SQLITE_ROW)
                    base = columnValue(use.st, 0);
                else if (rc != SQLITE_DONE)
                    return false;
            }
            auto after = replay(base, ws);
            // A change that ends in no value deletes the row; deleting a row that does not exist
            // also finishes with SQLITE_DONE.
            KeyedStep use(after ? stmts_.set : stmts_.remove, key);
            if (after) {
                if (const auto* n = std::get_if<std::int64_t>(&*after))
                    sqlite3_bind_int64(use.st, 2, *n);
                else if (const auto* s = std::get_if<std::string>(&*after))
                    bindText(use.st, 2, *s);
                else
                    sqlite3_bind_null(use.st, 2);
            }
            if (use.step() != SQLITE_DONE) return false;
            // Moved only after the step, because the statement borrows its text from this value.
            written.emplace_back(key, std::move(after));
        }
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    const bool ok = step();
    if (!ok) {
        // Read before the rollback, which would replace the message.
        reason = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction. After a failed BEGIN, or an error on which
        // SQLite rolled back by itself, there is nothing to undo.
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Restored on success and failure alike, so a retry's zero wait does not carry over to later
    // reads.
    sqlite3_busy_timeout(db_, kBusyMs);
    if (!ok) return false;
    for (auto& [key, value] : written) {
        if (value)
            mirror_.insert_or_assign(key, std::move(*value));
        else if (auto it = mirror_.find(key); it != mirror_.end())
            mirror_.erase(it);
    }
    pending_.clear();
    return true;
}

void SqlitePreferenceStore::flush() {
    // Still bound by the retry delay, so changes may remain pending after a flush.
    if (!pending_.empty() || db_ == nullptr) retryIfDue();
    if (db_ == nullptr) return;
    // A passive checkpoint copies what it can from the log into the database without waiting for
    // readers or writers.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy only means another reader is mid-read; the log still holds every commit.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::warning("[Prefs] Cannot checkpoint " + file_.string() + ": " + sqlite3_errmsg(db_));
}

}  // namespace engine
