// Preference store saved in one SQLite file; every set is committed at once so a killed
// process keeps it. A file it cannot use never stops the game: it says so once and keeps
// this session's values in memory.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* defaultFileName = "prefs.sqlite";

    // Default file: DataPaths::dataDir()/prefs.sqlite.
    SqlitePreferenceStore();
    explicit SqlitePreferenceStore(std::filesystem::path file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const override;
    std::string getString(std::string_view key, std::string_view def = {}) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool has(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    // Checkpoints the write-ahead log into the main file.
    void flush() override;

    // False once the store has fallen back to memory.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    enum class OpenResult { Ok, Corrupt, Unavailable };
    struct Statements {
        sqlite3_stmt* getInt = nullptr;
        sqlite3_stmt* getString = nullptr;
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* all = nullptr;
    };

    void openOrFallBack();
    OpenResult tryOpen(std::string& reason);
    OpenResult checkIntegrity(std::string& reason);
    OpenResult prepareSchema(std::string& reason);
    OpenResult prepareStatements(std::string& reason);
    bool moveAside(std::string& aside, std::string& reason);
    // Steps sql to the end, keeping one column of each row; the error text goes to error.
    int collect(const char* sql, std::vector<std::string>& out, int column, std::string& error) const;
    void closeDb() const;

    sqlite3_stmt* begin(sqlite3_stmt* stmt, std::string_view key) const;
    void write(std::string_view key, std::int32_t intValue, const std::string_view* textValue);
    void fallBack(const std::string& reason) const;
    void copyInto(MemoryPreferenceStore& memory) const;

    std::filesystem::path file_;
    // Mutable so a failed read can still switch the store to memory.
    mutable sqlite3* db_ = nullptr;
    mutable Statements stmts_;
    mutable MemoryPreferenceStore memory_{false};
};

}  // namespace engine
