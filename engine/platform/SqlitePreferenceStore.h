// Preference store saved in one SQLite file; every set is committed at once so a killed process
// keeps it. A file that is busy, full or cannot be opened never loses a value: writes wait in
// memory, are retried with back-off on later sets and frames, and are written back once the file
// answers (at the latest at quit). It says once that saving is delayed and once that it recovered.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* defaultFileName = "prefs.sqlite";

    struct Options {
        std::string vfs;                       // an SQLite VFS by name; empty: the default one
        std::function<std::int64_t()> nowMs;   // monotonic milliseconds; empty: the steady clock
    };

    // Default file: DataPaths::dataDir()/prefs.sqlite.
    SqlitePreferenceStore();
    explicit SqlitePreferenceStore(std::filesystem::path file, Options options = {});
    // Writes back whatever is still waiting, waiting longer for the file than a frame can.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<PreferenceValue> find(std::string_view key) const override;
    void apply(std::span<const PreferenceWrite> writes) override;
    using PreferenceStore::apply;
    // Writes back what waits, then checkpoints the write-ahead log into the main file.
    void flush() override;
    void update() override;

    // True while the file is open and nothing waits to be written.
    bool persistent() const { return db_ != nullptr && pending_.empty(); }
    std::size_t pendingCount() const { return pending_.size(); }
    const std::filesystem::path& file() const { return file_; }

    // Back-off between retries, doubling from the first to the last.
    static constexpr std::int64_t kFirstRetryMs = 100;
    static constexpr std::int64_t kLastRetryMs = 4000;

private:
    enum class OpenResult { Ok, Corrupt, Unavailable };
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* remove = nullptr;
    };

    void openAtStart();
    bool reopen(int busyMs);
    OpenResult tryOpen(int busyMs, std::string& reason);
    OpenResult checkIntegrity(std::string& reason);
    OpenResult checkSchema(bool& empty, std::string& reason);
    OpenResult createSchema(bool empty, std::string& reason);
    OpenResult prepareStatements(std::string& reason);
    void loadMirror();
    bool moveAside(std::string& aside, std::string& reason);
    // Steps sql to the end, keeping the given columns of each row joined by '|'.
    int collect(const char* sql, std::vector<std::string>& out, std::initializer_list<int> columns,
                std::string& error) const;
    void closeDb();

    void retryIfDue();
    // Writes every waiting change in one transaction; false (and the reason) when the file refused.
    bool writeBack(int busyMs, std::string& reason);
    void delayed(const std::string& reason);
    void scheduleRetry();
    std::int64_t now() const;
    std::optional<PreferenceValue> stored(std::string_view key) const;
    std::optional<PreferenceValue> mirrored(std::string_view key) const;

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    Statements stmts_;
    // A damaged file that cannot be moved aside is never written again this session.
    bool givenUp_ = false;
    // The last values read from or written to the file: reads fall back on it while the file is busy.
    mutable std::map<std::string, PreferenceValue, std::less<>> mirror_;
    // Changes not yet in the file, one per key.
    std::map<std::string, std::vector<PreferenceWrite>, std::less<>> pending_;
    bool delayedSaid_ = false;
    std::int64_t backoffMs_ = kFirstRetryMs;
    std::int64_t nextRetryMs_ = 0;
};

}  // namespace engine
