#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// A fresh folder per test, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zorvik-") + info->name() + "-" + std::to_string(getpid()) + "-" +
                           std::to_string(++counter);
        for (char& c : name)
            if (c == '/') c = '_';
        path = fs::temp_directory_path() / name;
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            entry.path().filename().string().find("-shm") == std::string::npos)
            out.push_back(entry.path());
    return out;
}

class PrefsTestBase : public ::testing::Test {
protected:
    void SetUp() override { engine::resetStatics(); }
    void TearDown() override { engine::resetStatics(); }
    TempDir dir;
    fs::path file = dir.path / "prefs.sqlite";
};

}  // namespace

// The same rules hold for the saved store and the memory one.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<engine::PreferenceStore>(const fs::path&)> make;
    friend void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }
};

class PreferenceStoreRules : public PrefsTestBase, public ::testing::WithParamInterface<StoreKind> {
protected:
    std::unique_ptr<engine::PreferenceStore> store = GetParam().make(file);
};

TEST_P(PreferenceStoreRules, KeyOfTheOtherTypeReadsAsDefault) {
    store->setInt("coins", 5);
    EXPECT_EQ(store->getString("coins", "none"), "none");
    EXPECT_TRUE(store->has("coins"));

    store->setString("coins", "lots");
    EXPECT_EQ(store->getInt("coins", -1), -1);
    EXPECT_EQ(store->getString("coins", "none"), "lots");

    store->setInt("coins", 7);
    EXPECT_EQ(store->getInt("coins", -1), 7);
    EXPECT_EQ(store->getString("coins", "none"), "none");
}

TEST_P(PreferenceStoreRules, KeysAreCaseSensitiveAndDeletable) {
    store->setInt("Music", 1);
    EXPECT_FALSE(store->has("music"));
    EXPECT_EQ(store->getInt("music", 9), 9);

    store->deleteKey("Music");
    EXPECT_FALSE(store->has("Music"));
    EXPECT_EQ(store->getInt("Music", 9), 9);
    store->deleteKey("never-set");
}

TEST_P(PreferenceStoreRules, EdgeValuesKeepTheirType) {
    store->setInt("min", INT32_MIN);
    store->setInt("max", INT32_MAX);
    store->setString("empty", std::string_view{});
    store->setString("digits", "123");
    EXPECT_EQ(store->getInt("min", 0), INT32_MIN);
    EXPECT_EQ(store->getInt("max", 0), INT32_MAX);
    EXPECT_TRUE(store->has("empty"));
    EXPECT_EQ(store->getString("empty", "default"), "");
    EXPECT_EQ(store->getInt("digits", -1), -1);
    EXPECT_EQ(store->getString("digits"), "123");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreRules,
    ::testing::Values(
        StoreKind{"Memory", [](const fs::path&) { return std::make_unique<engine::MemoryPreferenceStore>(); }},
        StoreKind{"Sqlite",
                  [](const fs::path& f) { return std::make_unique<engine::SqlitePreferenceStore>(f); }}),
    [](const auto& p) { return std::string(p.param.name); });

using SqlitePreferenceStoreTest = PrefsTestBase;

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    {
        engine::SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.persistent());
        store.setInt("best", 120);
        store.setString("name", "Ada");
        store.setInt("gone", 1);
        store.deleteKey("gone");
        store.setString("switched", "text");
        store.setInt("switched", 3);
    }
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.getInt("best", 0), 120);
    EXPECT_EQ(store.getString("name"), "Ada");
    EXPECT_FALSE(store.has("gone"));
    EXPECT_EQ(store.getInt("switched", 0), 3);
    EXPECT_EQ(store.getString("switched", "none"), "none");
}

TEST_F(SqlitePreferenceStoreTest, ASetSurvivesAKilledProcess) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::SqlitePreferenceStore store(file);
        store.setInt("coins", 42);
        store.setString("car", "red");
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.getInt("coins", 0), 42);
    EXPECT_EQ(store.getString("car"), "red");
}

TEST_F(SqlitePreferenceStoreTest, AwkwardTextRoundTripsAsKeyAndValue) {
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "a; DROP TABLE prefs; --",
        "'); DELETE FROM prefs; --",
        "-- not a comment",
        "line one\nline two\r\n",
        "ключ 🚗 日本語 é",
        "%_*?[]",
        "  padded  ",
        "",
    };
    {
        engine::SqlitePreferenceStore store(file);
        store.setInt("anchor", 1);
        for (const auto& t : texts) store.setString(t, "v:" + t);
    }
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.getInt("anchor", 0), 1);
    for (const auto& t : texts) EXPECT_EQ(store.getString(t, "missing"), "v:" + t) << t;
}

// Each file sits where the store expects its own and is not usable as one.
struct DamagedFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    friend void PrintTo(const DamagedFile& f, std::ostream* os) { *os << f.name; }
};

class SqliteDamagedFile : public PrefsTestBase, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SqliteDamagedFile, IsMovedAsideAndAFreshFileWorks) {
    GetParam().make(file);
    const std::string original = readBytes(file);
    engine::LogCapture log;

    {
        engine::SqlitePreferenceStore store(file);
        EXPECT_TRUE(store.persistent());
        store.setInt("fresh", 1);
    }

    auto aside = asideFiles(dir.path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readBytes(aside[0]) == original) << "the moved file was changed";
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    const std::string warning = log.messages(LogLevel::Warning)[0];
    EXPECT_NE(warning.find(file.string() + " "), std::string::npos) << warning;
    EXPECT_NE(warning.find(aside[0].string()), std::string::npos) << warning;

    log.clear();
    engine::SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("fresh", 0), 1);
    EXPECT_EQ(log.records().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteDamagedFile,
    ::testing::Values(
        DamagedFile{"Garbage",
                    [](const fs::path& f) {
                        std::string bytes;
                        for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
                        writeBytes(f, bytes);
                    }},
        DamagedFile{"ForeignDatabase", [](const fs::path& f) { runSql(f, "CREATE TABLE scores (a, b);"); }},
        DamagedFile{"WrongColumns", [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (name, v);"); }},
        DamagedFile{"DamagedPage",
                    [](const fs::path& f) {
                        {
                            engine::SqlitePreferenceStore store(f);
                            for (int i = 0; i < 400; ++i)
                                store.setString("key" + std::to_string(i), std::string(100, 'x'));
                        }
                        std::string bytes = readBytes(f);
                        ASSERT_GT(bytes.size(), 4u * 4096u);
                        for (std::size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) bytes[i] = '\xA5';
                        writeBytes(f, bytes);
                    }}),
    [](const auto& p) { return std::string(p.param.name); });

// A file the store cannot reach must not be touched, and the session still keeps its values.
struct UnusableLocation {
    const char* name;
    // Returns something that must stay alive while the store opens (a lock holder).
    std::function<std::shared_ptr<void>(const fs::path& dir, fs::path& file)> make;
    friend void PrintTo(const UnusableLocation& l, std::ostream* os) { *os << l.name; }
};

class SqliteUnusableLocation : public PrefsTestBase, public ::testing::WithParamInterface<UnusableLocation> {};

TEST_P(SqliteUnusableLocation, FallsBackToMemoryWithOneWarning) {
    fs::path target = file;
    auto holder = GetParam().make(dir.path, target);
    engine::LogCapture log;

    engine::SqlitePreferenceStore store(target);
    EXPECT_FALSE(store.persistent());
    store.setInt("coins", 5);
    store.setString("name", "Ada");
    EXPECT_EQ(store.getInt("coins", 0), 5);
    EXPECT_EQ(store.getString("name"), "Ada");
    store.flush();

    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    const std::string warning = log.messages(LogLevel::Warning)[0];
    EXPECT_NE(warning.find("[Prefs] Cannot open " + target.string() + ": "), std::string::npos) << warning;
    EXPECT_NE(warning.find("Settings will not be saved this session."), std::string::npos) << warning;
    EXPECT_TRUE(asideFiles(dir.path).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Locations, SqliteUnusableLocation,
    ::testing::Values(
        UnusableLocation{"LockedByAnotherConnection",
                         [](const fs::path&, fs::path& file) -> std::shared_ptr<void> {
                             sqlite3* db = nullptr;
                             sqlite3_open(file.c_str(), &db);
                             sqlite3_exec(db,
                                          "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;"
                                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);",
                                          nullptr, nullptr, nullptr);
                             return std::shared_ptr<sqlite3>(db, [](sqlite3* d) { sqlite3_close(d); });
                         }},
        UnusableLocation{"FolderIsAFile",
                         [](const fs::path& dir, fs::path& file) -> std::shared_ptr<void> {
                             writeBytes(dir / "blocker", "not a folder");
                             file = dir / "blocker" / "prefs.sqlite";
                             return nullptr;
                         }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SqlitePreferenceStoreTest, AWriteThatFailsLaterKeepsTheSessionInMemory) {
    engine::SqlitePreferenceStore store(file);
    store.setInt("kept", 1);

    // Another writer holds the file for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogCapture log;
    store.setInt("later", 2);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(store.getInt("kept", 0), 1);
    EXPECT_EQ(store.getInt("later", 0), 2);
}

TEST(MemoryPreferenceStoreTest, LogsEveryWriteInOrder) {
    engine::MemoryPreferenceStore store;
    store.setInt("a", 1);
    store.setString("b", "x");
    store.setInt("a", 1);
    store.deleteKey("b");

    using W = engine::MemoryPreferenceStore::Write;
    EXPECT_EQ(store.writes(), (std::vector<W>{{"a", "1"}, {"b", "x"}, {"a", "1"}}));
    EXPECT_TRUE(store.wasWritten("b"));
    EXPECT_FALSE(store.wasWritten("c"));
}

using PrefsTest = PrefsTestBase;

TEST_F(PrefsTest, OpensTheSavedStoreAndCloseKeepsItsValues) {
    ASSERT_NE(dynamic_cast<engine::MemoryPreferenceStore*>(&engine::Prefs::store()), nullptr);
    ASSERT_TRUE(engine::Prefs::open(file));
    engine::Prefs::store().setInt("volume", 8);
    engine::Prefs::close();
    EXPECT_FALSE(engine::Prefs::store().has("volume"));

    ASSERT_TRUE(engine::Prefs::open(file));
    EXPECT_EQ(engine::Prefs::store().getInt("volume", 0), 8);

    engine::resetStatics();
    auto* memory = dynamic_cast<engine::MemoryPreferenceStore*>(&engine::Prefs::store());
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(memory->has("volume"));
}
