// Leaderboards and the daily rival: the rank windows, the rival's choice, and on the whole game scene
// against a leaderboard file of other players: the rival found at sign-in, beaten strictly, rewarded
// and replaced; no file or a broken one, no rival; the pictures all from the drawn faces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DataPaths.h"
#include "engine/platform/LeaderboardStore.h"
#include "progression/FakeProfilePictures.h"
#include "progression/GameCenterManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using Window = GameCenterManager::RankWindow;
using engine::LeaderboardEntry;

// A window is a first rank and a count. The photo window starts five ranks above the player, the
// rival window fifty above, and neither starts before rank 1.
TEST(RankWindows, PhotosAroundThePlayerAndRivalsJustAbove) {
    struct Case {
        std::optional<int> rank;
        Window photos, rivals;
    };
    // Rank 120 gives photos from 120 - 5 = 115 and rivals from 120 - 50 = 70, so ranks 70 to 119
    // end just above the player. Rank 6 gives photos from exactly 1, and rank 51 does the same for
    // rivals; rank 30 would give rivals from -20 and is held at 1.
    const Case cases[] = {
        {std::nullopt, {1, 10}, {1, 50}},
        {1, {1, 10}, {1, 50}},
        {6, {1, 10}, {1, 50}},
        {30, {25, 10}, {1, 50}},
        {51, {46, 10}, {1, 50}},
        {120, {115, 10}, {70, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank.value_or(0));
        EXPECT_EQ(GameCenterManager::PhotoWindow(c.rank), c.photos);
        // RivalWindow takes a plain rank, so the case without one checks the photo window alone.
        if (c.rank) {
            EXPECT_EQ(GameCenterManager::RivalWindow(*c.rank), c.rivals);
        }
    }
}

// The id doubles as the display name, since the choice is checked by id alone.
LeaderboardEntry E(const char* id, std::int64_t value, int rank) {
    return {id, id, value, rank};
}

// The entries are listed in rank order and the player has 100 points at rank 4, except in the case
// that gives the player's own id 400 points to show that entries are excluded by id and not only
// by score.
TEST(RivalChoice, TheLowestScoreAboveThePlayerFirstAmongEquals) {
    struct Case {
        const char* name;
        std::vector<LeaderboardEntry> entries;
        const char* rival;  // nullptr: none
    };
    const LeaderboardEntry me = E("me", 100, 4);
    const Case cases[] = {
        {"the lowest above", {E("a", 500, 1), E("b", 300, 2), E("c", 200, 3), me}, "c"},
        {"first of equals in rank order", {E("a", 300, 1), E("b", 200, 2), E("c", 200, 3), me}, "b"},
        {"an equal score is not above", {E("a", 300, 1), E("b", 100, 2), me}, "a"},
        {"nobody above", {me, E("d", 90, 5)}, nullptr},
        {"the player's own entry never", {E("me", 400, 1), E("d", 90, 5)}, nullptr},
        {"no entries", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chosen = GameCenterManager::ChooseRival(c.entries, me);
        // Presence is asserted first: past this line a chosen rival means c.rival is not null, so
        // the comparison below has a real string.
        ASSERT_EQ(chosen.has_value(), c.rival != nullptr);
        if (chosen) {
            EXPECT_EQ(chosen->userId, c.rival);
        }
    }
    // Only the fifty entries of the window count.
    std::vector<LeaderboardEntry> many;
    // Ranks 1 to 50 hold the values 1000 down to 951. The entry at rank 51 has 101, which is
    // nearer to the player's 100, yet 951 must win because the search stops after fifty entries.
    for (int i = 0; i < 50; ++i) many.push_back(E("x", 1000 - i, i + 1));
    many.push_back(E("late", 101, 51));
    EXPECT_EQ(GameCenterManager::ChooseRival(many, me)->value, 951);
}

// Runs the game scene against a data directory of the test's own, so the players file and scores
// of one test do not reach another. The order is fixed: directory, players file, today's score,
// launch.
class Rivals : public test::ProgressionFixture {
  protected:
    Rivals() { UseDataDir(); }
    ~Rivals() override {
        // The error code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The process id separates test programs running at once, and the static counter gives a new
    // directory on each call, even for several calls within one test.
    void UseDataDir() {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("zorvik-rivals-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code ec;
        // Leftovers of an earlier process with the same id are cleared before the directory is
        // made and handed to the engine.
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
        engine::DataPaths::setDataDir(dir);
    }
    void WritePlayers(const std::string& json) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the launch reads it.
        std::ofstream(dir / engine::LeaderboardPlayers::kFileName) << json;
    }
    // A returning player who scored today, launched.
    void LaunchHavingScored(int today) {
        engine::Clock::setWall(&clock);
        StoreReturningPlayer();
        // The score is reported before the launch because the search at sign-in needs it; 0 leaves
        // the player without an entry for today.
        if (today > 0) engine::LeaderboardStore::report("zorvik.lb.score", today);
        Launch();
        // A few frames let the sign-in and the rival search finish before the test looks at the
        // result.
        frames(8);
    }
    RivalData& rival() const { return *GameCenterManager::CurrentRival(); }
    void Post(int score) {
        GameCenterManager::PostScore(score);
        frames(4);
    }

    std::filesystem::path dir;
};

// Cleo stands before Bram with the same 150, so choosing Bram shows that file order does not
// settle a tie. Dov lies below the player's 120, and Esme has only an all-time score, which must
// not make her a daily rival.
constexpr const char* kPlayers = R"({"players": [
    {"id": "p-ada", "name": "Ada", "allTime": 900, "today": 300},
    {"id": "p-cleo", "name": "Cleo", "today": 150},
    {"id": "p-bram", "name": "Bram", "today": 150},
    {"id": "p-dov", "name": "Dov", "today": 90},
    {"id": "p-esme", "name": "Esme", "allTime": 2000}
]})";

// One rival is followed through its whole life: found, equalled, beaten, kept while its reward
// waits, paid, then replaced.
TEST_F(Rivals, ARivalFromTheFileIsBeatenOnlyByAHigherScoreThenReplacedOnceRewarded) {
    WritePlayers(kPlayers);
    LaunchHavingScored(120);
    ASSERT_TRUE(rival().hasRival);
    EXPECT_EQ(rival().currentRival.GetID(), "p-bram") << "150 is the lowest above 120; Bram ranks before Cleo";
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Found new rival Bram (p-bram) 150"));
    Post(150);
    EXPECT_FALSE(rival().IsComplete()) << "the rival's own score does not beat the rival";
    Post(151);
    EXPECT_TRUE(rival().IsComplete());
    EXPECT_TRUE(rival().WaitingToCollectReward());
    // A held rival survives a search until its reward is collected.
    GameCenterManager::GetPlayerRival();
    frames(4);
    EXPECT_EQ(rival().currentRival.GetID(), "p-bram");
    // Collecting pays and also starts the search for the next rival; the second call finds nothing
    // left to pay.
    EXPECT_EQ(GameCenterManager::CollectRivalReward(), 10);
    EXPECT_EQ(GameCenterManager::CollectRivalReward(), 0) << "once";
    frames(4);
    ASSERT_TRUE(rival().hasRival);
    // With 151 points the player has passed both 150s, which leaves Ada's 300 as the lowest score
    // above.
    EXPECT_EQ(rival().currentRival.GetID(), "p-ada") << "today's best is now 151";
    EXPECT_FALSE(rival().IsComplete());
    EXPECT_EQ(GameCenterManager::GetTodaysBest(), 151);
}

TEST_F(Rivals, WithoutOtherPlayersOrWithoutAScoreTodayThereIsNoRival) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: none
        int today;
        const char* logLine;
    };
    // The file cut off in mid-array must end like a missing file, with no rival and no crash. In
    // the last case 500 beats Ada's 300, the highest score of today in the file.
    const Case cases[] = {
        {"no file", nullptr, 120, "No new rival found."},
        {"not JSON", "{\"players\": [", 120, "No new rival found."},
        {"no score today", kPlayers, 0, "Player has no local score on leaderboard, aborting."},
        {"the best today", kPlayers, 500, "No new rival found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world and then a new directory, so the file written for the case
        // before cannot supply a rival.
        FreshWorld();
        UseDataDir();
        if (c.file) WritePlayers(c.file);
        LaunchHavingScored(c.today);
        EXPECT_FALSE(rival().hasRival);
        EXPECT_TRUE(log.contains(engine::LogLevel::Info, c.logLine));
    }
    // The warning belongs to the second case; the log is still holding it after the later
    // launches.
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "[GameServices] Ignored leaderboard.json: not JSON."));
}

TEST_F(Rivals, PicturesComeFromTheDrawnFacesOrFromTheCacheOfPlayersNearTheRank) {
    WritePlayers(kPlayers);
    LaunchHavingScored(120);
    const auto& faces = FakeProfilePictures::All();
    ASSERT_EQ(faces.size(), static_cast<std::size_t>(FakeProfilePictures::kCount));
    auto isFace = [&](const engine::ui::Sprite& s) { return std::find(faces.begin(), faces.end(), s) != faces.end(); };
    EXPECT_TRUE(isFace(rival().currentRival.GetSprite())) << "the rival's picture too";
    // The photo is drawn at random, so several draws are checked rather than one.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(isFace(GameCenterManager::GetRandomCachedPhoto()));
    // The cache holds the other players of the all-time board around the player, never the player.
    GameCenterManager& gc = *GameCenterManager::Instance();
    // Five is the number of players in kPlayers; the local player would make it six.
    EXPECT_EQ(gc.CachedPhotos().size(), 5u);
    // Turning the switch off makes the same call draw from the cache, so its picture must now be
    // neither a drawn face nor the player's own.
    gc.useFakeProfileSprites = false;
    const engine::ui::Sprite photo = GameCenterManager::GetRandomCachedPhoto();
    ASSERT_TRUE(photo);
    EXPECT_FALSE(isFace(photo));
    EXPECT_NE(photo.name(), "Profile_local-player");
}

}  // namespace
