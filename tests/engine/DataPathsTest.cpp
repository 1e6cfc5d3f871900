/*
 * Checks how the data, cache and assets folders are chosen from overrides, environment variables
 * and built-in defaults, and that data and cache folders exist once asked for. Environment changes
 * go through a guard object that restores the old value at the end of its scope. Overrides live in
 * engine statics, so the fixture resets them before and after a test, and some tests reset midway
 * to show the environment taking over again.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/DataPaths.h"

namespace fs = std::filesystem;
using engine::DataPaths;

namespace {

// Sets or clears one variable for the test and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the same variable.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        // An empty optional means the variable was not set at all, which differs from set but
        // empty, so it is removed again and not set to "".
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after a later guard had changed
    // it.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DataPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetStatics();
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("zorvik-datapaths-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        engine::resetStatics();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

}  // namespace

TEST_F(DataPathsTest, FollowsXdgFoldersAndFallsBackToHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdgData, xdgCache;
        fs::path data, cache;  // relative to root
    };
    // XDG values count only when they are absolute paths. Unset, empty and relative ones all lead
    // to the folders under HOME.
    const Case cases[] = {
        {"xdg set", "XD", "XC", "XD/zorvik", "XC/zorvik"},
        {"xdg unset", std::nullopt, std::nullopt, "home/.local/share/zorvik", "home/.cache/zorvik"},
        {"xdg empty", "", "", "home/.local/share/zorvik", "home/.cache/zorvik"},
        {"xdg relative", "relative/data", "relative/cache", "home/.local/share/zorvik", "home/.cache/zorvik"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto absolute = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            // Empty and relative values must reach the variable unchanged, since joining them to
            // root would make them absolute and spoil the case. "XD" does get joined and becomes
            // root/XD.
            if (!v || v->empty() || v->rfind("relative", 0) == 0) return v;
            return (root / *v).string();
        };
        // The guards go out of scope at the end of each pass, so a row does not inherit variables
        // from the row before.
        EnvVar home("HOME", (root / "home").string());
        EnvVar data("XDG_DATA_HOME", absolute(c.xdgData));
        EnvVar cache("XDG_CACHE_HOME", absolute(c.xdgCache));
        EXPECT_EQ(DataPaths::dataDir(), root / c.data);
        EXPECT_EQ(DataPaths::cacheDir(), root / c.cache);
        EXPECT_TRUE(fs::is_directory(root / c.data));
        EXPECT_TRUE(fs::is_directory(root / c.cache));
    }
}

TEST_F(DataPathsTest, DataDirOverrideCarriesTheCacheAndResetUndoesIt) {
    EnvVar data("XDG_DATA_HOME", (root / "xdg").string());
    DataPaths::setDataDir(root / "custom");
    EXPECT_EQ(DataPaths::dataDir(), root / "custom");
    // The cache moves under the overridden data folder, so one override redirects both.
    EXPECT_EQ(DataPaths::cacheDir(), root / "custom" / "cache");
    EXPECT_TRUE(fs::is_directory(root / "custom" / "cache"));

    engine::resetStatics();
    EXPECT_EQ(DataPaths::dataDir(), root / "xdg" / "zorvik");
}

TEST_F(DataPathsTest, AssetsComeFromOverrideThenEnvironmentThenBuild) {
    {
        EnvVar env("ZORVIK_ASSETS", std::nullopt);
        // ZORVIK_ASSETS_DIR is a macro fixed at build time, the last choice when neither an
        // override nor the variable is set.
        EXPECT_EQ(DataPaths::assetsDir(), fs::path(ZORVIK_ASSETS_DIR));
    }
    EnvVar env("ZORVIK_ASSETS", (root / "env").string());
    EXPECT_EQ(DataPaths::assetsDir(), root / "env");
    DataPaths::setAssetsDir(root / "set");
    EXPECT_EQ(DataPaths::assetsDir(), root / "set");
    // The variable is still set, so dropping the override leads back to the environment and not to
    // the build default.
    engine::resetStatics();
    EXPECT_EQ(DataPaths::assetsDir(), root / "env");
}

TEST_F(DataPathsTest, AFolderThatCannotBeMadeIsReportedOnce) {
    std::ofstream(root / "blocker") << "not a folder";
    DataPaths::setDataDir(root / "blocker" / "data");
    engine::LogCapture log;
    // The path is returned even though the folder cannot be made; the caller learns of the problem
    // from the log.
    EXPECT_EQ(DataPaths::dataDir(), root / "blocker" / "data");
    // A second request for the same folder must not add a second warning.
    DataPaths::dataDir();
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, (root / "blocker" / "data").string()));
}
