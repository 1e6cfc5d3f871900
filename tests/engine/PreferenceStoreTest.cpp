/*
 * Checks the preference stores: shared rules run against both the SQLite and the memory version,
 * then what SQLite adds, such as surviving a killed process, moving unusable files aside and
 * riding out periods when the file cannot be used. Outages are produced by a lock held on a second
 * connection or by a custom SQLite VFS with static fault switches. The outage tests drive the
 * store's clock by hand and call update() to give it a chance to retry. Most SQLite tests end by
 * destroying the store and opening the same path again, because a living store may answer from
 * memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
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
        // Test name, process id and counter together make the folder unique, even when a test
        // makes several of them or runs side by side with another process.
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zorvik-") + info->name() + "-" + std::to_string(getpid()) + "-" +
                           std::to_string(++counter);
        // Parameterized tests have names with a slash, such as Rule/Sqlite, which would otherwise
        // create nested folders and leave the outer one behind.
        for (char& c : name)
            if (c == '/') c = '_';
        path = fs::temp_directory_path() / name;
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // A destructor must not throw, so errors while removing the folder are dropped.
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

// Runs statements over a connection of its own, apart from the store being tested. A failed ASSERT
// here leaves just this helper, not the test that called it.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The text is copied before SQLite's buffer is freed, and the connection is closed before the
    // check, so a failing statement leaves neither open.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Lists the databases that were moved aside. Their -wal and -shm companions are left out so that
// one moved database counts as one.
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
    // Runs before the members are destroyed, so a store held in the statics lets go of its file
    // before the folder is deleted.
    void TearDown() override { engine::resetStatics(); }
    TempDir dir;
    // Declared after dir because its initializer uses dir.path, and members are built in
    // declaration order.
    fs::path file = dir.path / "prefs.sqlite";
};

}  // namespace

// The same rules hold for the saved store and the memory one.
struct StoreKind {
    const char* name;
    // Each kind gets the same path; the memory store ignores it.
    std::function<std::unique_ptr<engine::PreferenceStore>(const fs::path&)> make;
    friend void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }
};

class PreferenceStoreRules : public PrefsTestBase, public ::testing::WithParamInterface<StoreKind> {
protected:
    // Built while the fixture is constructed, after the base has set the path but before SetUp()
    // runs.
    std::unique_ptr<engine::PreferenceStore> store = GetParam().make(file);
};

// A key holds one value of one type. Writing the other type replaces it, and reading with the
// wrong type gives the caller's default without converting, although has() still finds the key.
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
    // Deleting a key that does not exist is allowed and does nothing.
    store->deleteKey("never-set");
}

TEST_P(PreferenceStoreRules, EdgeValuesKeepTheirType) {
    store->setInt("min", INT32_MIN);
    store->setInt("max", INT32_MAX);
    // A default string_view has a null data pointer. SQLite binds a null pointer as NULL, so the
    // store has to treat this as empty text for the key to exist and read back as "" and not as
    // the default.
    store->setString("empty", std::string_view{});
    // Digits stored as text must stay text, so reading them as a number gives the default.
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

// The first store is closed by the inner scope, so the values below come from the file. "switched"
// changes type before closing, and just the last type may be found afterwards.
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
    // The writing happens in a child process because the test has to kill the writer and go on
    // itself.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::SqlitePreferenceStore store(file);
        store.setInt("coins", 42);
        store.setString("car", "red");
        // SIGKILL cannot be caught, so no destructor or flush runs in the child. What the parent
        // finds was already saved when the set calls returned.
        raise(SIGKILL);
        // Reached only if the signal could not be raised; it keeps the child from returning into
        // the test runner and running the other tests as well.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died from the signal; a normal exit would leave the test proving
    // nothing about sudden death.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.getInt("coins", 0), 42);
    EXPECT_EQ(store.getString("car"), "red");
}

TEST_F(SqlitePreferenceStoreTest, AwkwardTextRoundTripsAsKeyAndValue) {
    // Quotes, statement ends, comment marks, wildcards, line breaks and the empty text would
    // change meaning if they were pasted into SQL, so keys and values have to travel as bound
    // data.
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
        // If one of the texts ran as a DROP or DELETE, this row would be gone on reopening.
        store.setInt("anchor", 1);
        // The prefix gives the empty text a value that is not empty, so key and value differ in
        // each row.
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
    // Read before the store opens the file, to compare with the moved copy byte for byte.
    const std::string original = readBytes(file);
    engine::LogCapture log;

    {
        engine::SqlitePreferenceStore store(file);
        EXPECT_TRUE(store.persistent());
        store.setInt("fresh", 1);
    }

    auto aside = asideFiles(dir.path);
    ASSERT_EQ(aside.size(), 1u);
    // EXPECT_TRUE keeps a failure from dumping kilobytes of binary data, as EXPECT_EQ would.
    EXPECT_TRUE(readBytes(aside[0]) == original) << "the moved file was changed";
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    const std::string warning = log.messages(LogLevel::Warning)[0];
    // The space after the path stops a longer name that merely begins with it from matching.
    EXPECT_NE(warning.find(file.string() + " "), std::string::npos) << warning;
    EXPECT_NE(warning.find(aside[0].string()), std::string::npos) << warning;

    log.clear();
    // The replacement must open without any message. If it were judged unusable too, the user
    // would lose the values again at the next start.
    engine::SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("fresh", 0), 1);
    EXPECT_EQ(log.records().size(), 0u);
}

// The cases range from no database at all, through valid databases with a table that would break
// the store's rules, to a proper file with a damaged page.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteDamagedFile,
    ::testing::Values(
        DamagedFile{"Garbage",
                    [](const fs::path& f) {
                        std::string bytes;
                        // A fixed pattern keeps the case repeatable. It starts with the bytes 11
                        // and 48, which is not how an SQLite file begins.
                        for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
                        writeBytes(f, bytes);
                    }},
        DamagedFile{"ForeignDatabase", [](const fs::path& f) { runSql(f, "CREATE TABLE scores (a, b);"); }},
        DamagedFile{"WrongColumns", [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (name, v);"); }},
        DamagedFile{"NoPrimaryKey", [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (key TEXT, value);"); }},
        DamagedFile{"TextValueColumn",
                    [](const fs::path& f) {
                        // A TEXT column turns the inserted number 40 into the text '40', so
                        // integers would no longer keep their type.
                        runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                                  "INSERT INTO prefs VALUES ('Zrv_BestScore', 40);");
                    }},
        DamagedFile{"CaseBlindKey",
                    [](const fs::path& f) {
                        // With NOCASE "Music" and "music" would be one key, against the rule that
                        // keys are case sensitive.
                        runSql(f, "CREATE TABLE prefs (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value);");
                    }},
        DamagedFile{"ExtraTrigger",
                    [](const fs::path& f) {
                        // The table has fitting columns, yet the trigger empties it after an
                        // insert. Looking at the columns alone would accept this file and lose all
                        // values.
                        runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                                  "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
                    }},
        DamagedFile{"DamagedPage",
                    [](const fs::path& f) {
                        {
                            // A real store writes 400 rows of 100 characters, at least 40000
                            // bytes, so the file spans many pages. It is closed before its bytes
                            // are read.
                            engine::SqlitePreferenceStore store(f);
                            for (int i = 0; i < 400; ++i)
                                store.setString("key" + std::to_string(i), std::string(100, 'x'));
                        }
                        std::string bytes = readBytes(f);
                        ASSERT_GT(bytes.size(), 4u * 4096u);
                        // Overwrites 64 bytes from offset 8192 on, the start of the third page
                        // when pages are 4096 bytes. The header at the front stays intact, so the
                        // file still looks like a database and the damage lies deeper.
                        for (std::size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) bytes[i] = '\xA5';
                        writeBytes(f, bytes);
                    }}),
    [](const auto& p) { return std::string(p.param.name); });

// Over the default VFS: writes can fail as on a full disk, and files can open as read-only.
class FaultyVfs {
public:
    // Passed in the store's options to choose this VFS; connections that do not name it keep the
    // default one.
    static constexpr const char* name = "zorvik-faulty";
    // Both switches are static and act on all files opened through this VFS, including ones that
    // are already open in the case of diskFull.
    static inline bool diskFull = false;
    static inline bool readOnly = false;

    static void install() {
        // The static initializer runs once per process, so the VFS is registered a single time.
        // The switches are cleared on each call, which is why tests can call install() again as a
        // reset.
        static bool done = [] {
            base_ = sqlite3_vfs_find(nullptr);
            // Starting from a copy of the default VFS leaves the members not replaced below, such
            // as deleting files or reading the time, working as before.
            vfs_ = *base_;
            vfs_.zName = name;
            // SQLite allocates szOsFile bytes for a file and passes them to xOpen. The size has to
            // cover the wrapper plus whatever the default VFS needs behind it.
            vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
            vfs_.xOpen = open;
            // The 0 means that it does not become the default, so runSql and ordinary stores are
            // unaffected.
            sqlite3_vfs_register(&vfs_, 0);
            return true;
        }();
        (void)done;
        diskFull = readOnly = false;
    }

private:
    struct File {
        // Must stay the first member: SQLite hands back a sqlite3_file pointer, and the casts to
        // File rely on both having the same address.
        sqlite3_file self;
        // Points into the same block, just behind this struct, so it needs no freeing of its own.
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static const sqlite3_io_methods* rm(sqlite3_file* f) { return real(f)->pMethods; }

    static int open(sqlite3_vfs*, sqlite3_filename path, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        // file + 1 is the first byte after the wrapper, the room reserved through szOsFile.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // Only the main database is turned read-only; journal and WAL files keep their flags.
        // READWRITE and CREATE must be removed, since they contradict READONLY.
        if (readOnly && (flags & SQLITE_OPEN_MAIN_DB))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        // The default VFS gets its own pointer, not the wrapper's, because its methods expect to
        // be called with it.
        int rc = base_->xOpen(base_, path, file->real, flags, outFlags);
        // SQLite calls xClose when pMethods is set, even after a failed open, and skips it when it
        // is null. Copying that state from the real file keeps opens and closes in balance.
        file->self.pMethods = file->real->pMethods ? methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods* methods() {
        // SQLite keeps the pointer for as long as a file is open, so the table needs static
        // storage; it is filled once on first use.
        static const sqlite3_io_methods m = [] {
            sqlite3_io_methods io{};
            // Version 3 promises the shared memory and memory mapping methods. The real file may
            // offer less, which is why several of those methods are tested for null before the
            // call.
            io.iVersion = 3;
            io.xClose = [](sqlite3_file* f) { return rm(f)->xClose(real(f)); };
            io.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return rm(f)->xRead(real(f), b, n, o); };
            io.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                // Just writes fail. Reads, locks and syncs still reach the real file, so stored
                // values remain readable, as on a disk that is full.
                return diskFull ? SQLITE_FULL : rm(f)->xWrite(real(f), b, n, o);
            };
            io.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return rm(f)->xTruncate(real(f), n); };
            io.xSync = [](sqlite3_file* f, int fl) { return rm(f)->xSync(real(f), fl); };
            io.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return rm(f)->xFileSize(real(f), n); };
            io.xLock = [](sqlite3_file* f, int l) { return rm(f)->xLock(real(f), l); };
            io.xUnlock = [](sqlite3_file* f, int l) { return rm(f)->xUnlock(real(f), l); };
            io.xCheckReservedLock = [](sqlite3_file* f, int* o) { return rm(f)->xCheckReservedLock(real(f), o); };
            io.xFileControl = [](sqlite3_file* f, int op, void* a) { return rm(f)->xFileControl(real(f), op, a); };
            io.xSectorSize = [](sqlite3_file* f) { return rm(f)->xSectorSize(real(f)); };
            io.xDeviceCharacteristics = [](sqlite3_file* f) { return rm(f)->xDeviceCharacteristics(real(f)); };
            io.xShmMap = [](sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
                return rm(f)->xShmMap ? rm(f)->xShmMap(real(f), i, sz, ext, p) : SQLITE_IOERR;
            };
            io.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return rm(f)->xShmLock(real(f), o, n, fl); };
            io.xShmBarrier = [](sqlite3_file* f) { rm(f)->xShmBarrier(real(f)); };
            io.xShmUnmap = [](sqlite3_file* f, int d) { return rm(f)->xShmUnmap ? rm(f)->xShmUnmap(real(f), d) : 0; };
            io.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                // Returning a null page with SQLITE_OK tells SQLite that no mapping is available,
                // and it reads the page through xRead.
                if (!rm(f)->xFetch) {
                    *p = nullptr;
                    return SQLITE_OK;
                }
                return rm(f)->xFetch(real(f), o, n, p);
            };
            io.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return rm(f)->xUnfetch ? rm(f)->xUnfetch(real(f), o, p) : SQLITE_OK;
            };
            return io;
        }();
        return &m;
    }

    static inline sqlite3_vfs* base_ = nullptr;
    static inline sqlite3_vfs vfs_{};
};

// Another connection that holds the write lock until released.
struct LockHolder {
    sqlite3* db = nullptr;
    LockHolder(const fs::path& file, const char* sql) {
        sqlite3_open(file.c_str(), &db);
        // The statement leaves a transaction open on purpose: its lock lasts as long as the
        // connection does.
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    ~LockHolder() { release(); }
    void release() {
        // Closing the connection rolls the transaction back and frees the lock. The pointer is
        // then cleared because the destructor calls release() again, and closing a null handle
        // does nothing.
        sqlite3_close(db);
        db = nullptr;
    }
};

// The file fails for a while, from start-up or mid-session, then answers again.
struct Outage {
    const char* name;
    // Decides whether the outage begins before the store opens, so that saved values may be out of
    // reach, or after it has already opened normally.
    bool fromStart;
    // Starts the outage. Lock cases return the holder that keeps it going; switch cases return
    // null and are ended by clearing the flags.
    std::function<std::shared_ptr<LockHolder>(const fs::path& file)> begin;
    friend void PrintTo(const Outage& o, std::ostream* os) { *os << o.name; }
};

class SqliteOutage : public PrefsTestBase, public ::testing::WithParamInterface<Outage> {
protected:
    void SetUp() override {
        PrefsTestBase::SetUp();
        FaultyVfs::install();
    }
    void TearDown() override {
        // Clears the switches even when a failed ASSERT left the test early, so a fault does not
        // spill over into the next test.
        FaultyVfs::install();
        PrefsTestBase::TearDown();
    }
    std::unique_ptr<engine::SqlitePreferenceStore> open() {
        // The clock reads clockMs from the fixture, so a store must not outlive the fixture that
        // opened it.
        engine::SqlitePreferenceStore::Options options{FaultyVfs::name, [this] { return clockMs; }};
        return std::make_unique<engine::SqlitePreferenceStore>(file, options);
    }
    // Milliseconds that move only when a test changes them, so retry delays pass without real
    // waiting.
    std::int64_t clockMs = 0;
};

TEST_P(SqliteOutage, KeepsEveryValueAndWritesThemBackWithOneWarningEachWay) {
    {
        // Opened through the default VFS and closed before the outage, so the values 1000, 500 and
        // "Ada" are on disk.
        engine::SqlitePreferenceStore before(file);
        before.setInt64("total", 1000);
        before.setInt64("best", 500);
        before.setString("name", "Ada");
    }
    engine::LogCapture log;
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    // The order matters: a store for a mid-session outage opens first, one for an outage from the
    // start opens only after begin() has run.
    if (!GetParam().fromStart) store = open();
    auto holder = GetParam().begin(file);
    if (GetParam().fromStart) store = open();

    // Rounds go on while the file refuses: every value reads back from memory.
    for (int round = 1; round <= 5; ++round) {
        // Both writes are relative to what is stored. The additions sum to 1 + 2 + 3 + 4 + 5 = 15
        // and make 1015 of the stored 1000, while "best" offers at most 50 and must leave 500
        // alone. Saving plain results computed without the file would lose the old values.
        store->apply({engine::PreferenceWrite::atLeast("best", round * 10), engine::PreferenceWrite::add("total", round)});
        // Five steps of 700 ms let retries fall due during the outage, and none of them may add a
        // warning.
        clockMs += 700;
        store->update();
    }
    store->setString("name", "Grace");
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getString("name"), "Grace");

    // The fault has to be gone before the clock moves and update() runs, or this retry would fail
    // like the earlier ones.
    if (holder) holder->release();
    FaultyVfs::diskFull = FaultyVfs::readOnly = false;
    // A jump of kLastRetryMs makes a retry due, so a single update() is enough to become
    // persistent again.
    clockMs += engine::SqlitePreferenceStore::kLastRetryMs;
    store->update();
    EXPECT_TRUE(store->persistent());
    // Closing the store before counting includes anything it might log on the way out, and leaves
    // the file to the check below.
    store.reset();

    // One warning when saving is delayed and one when the file works again, however many writes
    // and retries lie between.
    ASSERT_EQ(log.count(LogLevel::Warning), 2) << ::testing::PrintToString(log.messages(LogLevel::Warning));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Saving is delayed"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, file.string() + " can be used again; "));
    engine::SqlitePreferenceStore reopened(file);
    // Total and best build on the stored values even when those could not be read at start.
    EXPECT_EQ(reopened.getInt64("total"), 1015);
    EXPECT_EQ(reopened.getInt64("best"), 500);
    EXPECT_EQ(reopened.getString("name"), "Grace");
    // A file that is busy, full or read-only is not damaged and must stay where it is.
    EXPECT_TRUE(asideFiles(dir.path).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Outages, SqliteOutage,
    ::testing::Values(
        Outage{"BusyMidSession", false,
               [](const fs::path& f) { return std::make_shared<LockHolder>(f, "BEGIN IMMEDIATE;"); }},
        Outage{"LockedFromStart", true,
               [](const fs::path& f) {
                   // In WAL mode readers get past an exclusive transaction, so the journal mode is
                   // changed to DELETE first. Then the lock keeps out readers too, and the store
                   // cannot load the saved values at start. BEGIN IMMEDIATE in the case before
                   // blocks writers alone.
                   return std::make_shared<LockHolder>(f, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;"
                                                          "SELECT count(*) FROM prefs;");
               }},
        Outage{"DiskFullMidSession", false,
               [](const fs::path&) {
                   FaultyVfs::diskFull = true;
                   return std::shared_ptr<LockHolder>();
               }},
        Outage{"ReadOnlyFromStart", true,
               [](const fs::path&) {
                   FaultyVfs::readOnly = true;
                   return std::shared_ptr<LockHolder>();
               }}),
    [](const auto& p) { return std::string(p.param.name); });

// Written with TEST_F on a fixture that can take parameters, so this body must not call
// GetParam().
TEST_F(SqliteOutage, WhatStillWaitsIsWrittenBackAtQuit) {
    auto store = open();
    store->setInt("kept", 1);
    // The switch is on for a single write, which fails and stays in the queue. No update()
    // follows, so the one waiting write is saved when the store is destroyed.
    FaultyVfs::diskFull = true;
    store->setInt("later", 2);
    FaultyVfs::diskFull = false;
    EXPECT_EQ(store->pendingCount(), 1u);
    store.reset();

    engine::SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("kept", 0), 1);
    EXPECT_EQ(reopened.getInt("later", 0), 2);
}

TEST_F(SqliteOutage, AFolderThatIsAFileKeepsTheSessionsValuesWithOneWarning) {
    writeBytes(dir.path / "blocker", "not a folder");
    // The parent is a regular file, so the database cannot be created there and no retry can
    // succeed.
    const fs::path target = dir.path / "blocker" / "prefs.sqlite";
    engine::LogCapture log;
    {
        engine::SqlitePreferenceStore store(target);
        EXPECT_FALSE(store.persistent());
        store.setInt("coins", 5);
        store.setString("name", "Ada");
        EXPECT_EQ(store.getInt("coins", 0), 5);
        EXPECT_EQ(store.getString("name"), "Ada");
        // Flushing with nowhere to write must return and leave the values in memory.
        store.flush();
    }
    ASSERT_GE(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "[Prefs] Cannot open " + target.string() + ": "));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Saving is delayed"));
    // The store must not clear its way by replacing the file that stands where the folder should
    // be.
    EXPECT_EQ(readBytes(dir.path / "blocker"), "not a folder");
}

// Values put there by another program or an older build: read at their own width, never
// overwritten without a word.
struct StoredValue {
    const char* name;
    const char* sql;
    // The result of a 64-bit read; -1 is the default handed in and means that the value could not
    // be read at this width.
    std::int64_t asInt64;
    std::int32_t asInt;
    // Whether the reads leave a warning, which is the case once one of them has to fall back to
    // the default.
    bool warns;
    friend void PrintTo(const StoredValue& v, std::ostream* os) { *os << v.name; }
};

class SqliteStoredValue : public PrefsTestBase, public ::testing::WithParamInterface<StoredValue> {};

TEST_P(SqliteStoredValue, ReadsAtItsWidthOrWarnsOnceAndGivesTheDefault) {
    { engine::SqlitePreferenceStore create(file); }
    // The short-lived store just before has created the table, so the row can be inserted into the
    // store's own layout before it is opened for reading.
    runSql(file, GetParam().sql);
    engine::LogCapture log;
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.getInt64("best", -1), GetParam().asInt64);
    EXPECT_EQ(store.getInt("best", -1), GetParam().asInt);
    // Repeated to show that the warning comes once per key and not once per read. For 5000000000
    // the 64-bit read works, the first 32-bit read warns and this one is silent.
    EXPECT_EQ(store.getInt("best", -1), GetParam().asInt);
    EXPECT_EQ(log.count(LogLevel::Warning), GetParam().warns ? 1 : 0);
    if (GetParam().warns) {
        EXPECT_TRUE(log.contains(LogLevel::Warning, "[Prefs] \"best\" holds "));
    }
    // An unreadable value still counts as present, so callers can tell it from a key that was not
    // set.
    EXPECT_TRUE(store.has("best"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, SqliteStoredValue,
    ::testing::Values(
        StoredValue{"Int32", "INSERT INTO prefs VALUES ('best', 2147483647)", 2147483647, 2147483647, false},
        StoredValue{"BeyondInt32", "INSERT INTO prefs VALUES ('best', 5000000000)", 5000000000, -1, true},
        StoredValue{"Real", "INSERT INTO prefs VALUES ('best', 12.5)", -1, -1, true},
        StoredValue{"Blob", "INSERT INTO prefs VALUES ('best', x'00ff')", -1, -1, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_P(PreferenceStoreRules, TotalsSaturateAtTheInt64Ends) {
    // Sums stop at the ends of the range where plain signed addition would overflow: max - 5 + 3
    // gives max - 2, adding 1000 then gives max, and min + 1 - 10 gives min.
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    store->setInt64("total", max - 5);
    store->addInt64("total", 3);
    EXPECT_EQ(store->getInt64("total"), max - 2);
    store->addInt64("total", 1000);
    EXPECT_EQ(store->getInt64("total"), max);
    store->setInt64("low", min + 1);
    store->addInt64("low", -10);
    EXPECT_EQ(store->getInt64("low"), min);
    // Adding to a key that does not exist starts from 0.
    store->addInt64("fresh", 7);
    EXPECT_EQ(store->getInt64("fresh"), 7);
    store->apply({engine::PreferenceWrite::atLeast("best", 40)});
    // A lower value leaves the stored 40 in place, so the order in which scores arrive does not
    // matter.
    store->apply({engine::PreferenceWrite::atLeast("best", 30)});
    EXPECT_EQ(store->getInt64("best"), 40);
}

TEST_P(PreferenceStoreRules, WritesGivenTogetherAllLand) {
    // Removing a key that was not there must not keep the other writes of the batch from landing.
    store->apply({engine::PreferenceWrite::set("best", 12), engine::PreferenceWrite::add("total", 12),
                  engine::PreferenceWrite::remove("stale")});
    EXPECT_EQ(store->getInt("best"), 12);
    EXPECT_EQ(store->getInt64("total"), 12);
    EXPECT_FALSE(store->has("stale"));
}

TEST(MemoryPreferenceStoreTest, LogsEveryWriteInOrder) {
    engine::MemoryPreferenceStore store;
    store.setInt("a", 1);
    store.setString("b", "x");
    store.setInt("a", 1);
    store.deleteKey("b");

    using W = engine::MemoryPreferenceStore::Write;
    // Numbers are logged as text, and writing the same value again is logged again. Deleting adds
    // no entry, so "b" still counts as written after its removal.
    EXPECT_EQ(store.writes(), (std::vector<W>{{"a", "1"}, {"b", "x"}, {"a", "1"}}));
    EXPECT_TRUE(store.wasWritten("b"));
    EXPECT_FALSE(store.wasWritten("c"));
}

using PrefsTest = PrefsTestBase;

TEST_F(PrefsTest, OpensTheSavedStoreAndCloseKeepsItsValues) {
    // Before anything is opened the shared store is the memory one, so code can use it without a
    // file.
    ASSERT_NE(dynamic_cast<engine::MemoryPreferenceStore*>(&engine::Prefs::store()), nullptr);
    ASSERT_TRUE(engine::Prefs::open(file));
    engine::Prefs::store().setInt("volume", 8);
    engine::Prefs::close();
    // Closing puts an empty memory store back. The value is now in the file alone, and the next
    // open() must bring it up again.
    EXPECT_FALSE(engine::Prefs::store().has("volume"));

    ASSERT_TRUE(engine::Prefs::open(file));
    EXPECT_EQ(engine::Prefs::store().getInt("volume", 0), 8);

    // The reset drops the open file without a call to close() and returns to an empty memory
    // store, which keeps tests from seeing each other's saved values.
    engine::resetStatics();
    auto* memory = dynamic_cast<engine::MemoryPreferenceStore*>(&engine::Prefs::store());
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(memory->has("volume"));
}
