/*
 * Checks that saved values outlive a close and reopen of the preference store, and that a second
 * Game in one world gives way to the first. The restart test must close the store before it opens
 * the same path again. Each save test gets a directory of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Game.h"
#include "core/SaveManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/support/WorldFixture.h"

namespace fs = std::filesystem;

namespace {

class SaveManagerTest : public test::WorldFixture {
protected:
    SaveManagerTest() {
        // Process id and test name keep runs at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("zorvik-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SaveManagerTest() override {
        // Closed first, so the database is not in use when its directory is removed.
        engine::Prefs::close();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(SaveManagerTest, UnwrittenKeyGivesEachCallersDefault) {
    EXPECT_EQ(SaveManager::GetInt("Zrv_BestScore", 0), 0);
    // A different default shows that the first read did not store its own.
    EXPECT_EQ(SaveManager::GetInt("Zrv_BestScore", 5), 5);
    EXPECT_EQ(SaveManager::GetString("LAST", "none"), "none");
}

TEST_F(SaveManagerTest, ValuesSurviveARestart) {
    ASSERT_TRUE(engine::Prefs::open(dir / "prefs.sqlite"));
    SaveManager::SetInt("AUDIO_SETTING", 2);
    SaveManager::SetString("job_progress", "1|2|3");
    engine::Prefs::close();  // a new launch
    ASSERT_TRUE(engine::Prefs::open(dir / "prefs.sqlite"));
    EXPECT_EQ(SaveManager::GetInt("AUDIO_SETTING", 0), 2);
    EXPECT_EQ(SaveManager::GetString("job_progress", ""), "1|2|3");
    SaveManager::Save();
}

class GameSingleton : public test::WorldFixture {};

TEST_F(GameSingleton, SecondGameDestroysItselfAndTheRootStaysTheFirsts) {
    auto& root = world->create("World");
    auto& g1 = world->create("Game").add<Game>();
    g1._rootTransform = root;
    world->start();
    auto& other = world->create("Game2");
    auto& g2 = other.add<Game>();
    g2._rootTransform = world->create("Other");
    // The later Game's object is already dead, and the root written to it must not replace the
    // first one's.
    EXPECT_FALSE(other.alive());
    EXPECT_EQ(Game::rootTransform(), &root.transform());
}

}  // namespace
