// The musical road's song tracker: notes written as digits, the first song of the bank found
// anywhere in them completes, rewards fall 5, 3, 1, 0, and the achievement reported is the song's.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GameServices.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedGameServices.h"
#include "round/conductor/SongAchievementBank.h"
#include "round/conductor/SongTracker.h"
#include "tests/engine/platform/ServicesFixture.h"

namespace {

// Feeds a SongTracker note by note against small banks and checks three results: the coins handed
// to the callback, the composition left over and the reports that reach the game services. The
// fixture installs in-memory preferences and a scripted service for each test, so no stored
// progress carries over. Signing in is a separate step, since songs must also work without it.
SongAchievementBank Bank(std::vector<std::pair<std::string, std::string>> songs) {
    SongAchievementBank bank;
    for (auto& [id, notes] : songs) bank.achievements.push_back({id, notes});
    return bank;
}

class Songs : public test::ServicesFixture {
  protected:
    Songs() {
        engine::Prefs::install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::ServicesConfig config;
        config.localUserId = "me";
        config.localUserName = "Me";
        config.achievements = {"song_a", "song_b", "song_c"};
        auto s = std::make_unique<engine::ScriptedGameServices>(config);
        // The plain pointer is taken before the move, after which s is empty and the installed
        // service is owned elsewhere.
        services = s.get();
        engine::GameServices::install(std::move(s));
    }
    void SignIn() {
        services->signIn({});
        frames(1);
        ASSERT_TRUE(services->localUser().signedIn);
    }
    // Plays the digits; each completion is written down as its coins.
    void Play(SongTracker& t, const std::string& notes) {
        // '3' - '0' is 3, so the text is played as the note indexes 0 to 9. The callback runs on a
        // completion only, so rewards gets one entry per finished song.
        for (char n : notes) t.OnNotePress(n - '0', [this](int coins, bool sfx) {
            EXPECT_TRUE(sfx);
            rewards.push_back(coins);
        });
    }
    std::vector<std::string> Completed() {
        std::vector<std::string> out;
        services->loadAchievements([&](bool, const std::vector<engine::AchievementState>& all) {
            for (const auto& a : all)
                if (a.completed) out.push_back(a.id);
        });
        // The callback writes into the local list by reference, so these frames must let it run
        // before the function returns.
        frames(2);
        return out;
    }
    engine::ScriptedGameServices* services = nullptr;
    std::vector<int> rewards;
};

TEST_F(Songs, ASongCompletesWhereverItSitsInWhatWasPlayedAndTheEarlierSongWins) {
    struct Case {
        const char* played;
        std::vector<int> rewards;
        const char* left;  // the composition afterwards
    };
    const SongAchievementBank bank = Bank({{"song_a", "121"}, {"song_b", "21"}, {"song_c", "333"}});
    for (const Case& k : {Case{"12", {}, "12"}, Case{"121", {5}, ""}, Case{"99121", {5}, ""},
                          Case{"3343", {}, "3343"}, Case{"0333", {5}, ""}}) {
        // A new tracker for each case brings the reward back to 5. The notes 121 also end in
        // song_b's 21, yet only one reward is expected. The whole composition is cleared, in 99121
        // the leading 99 too. 3343 never has three 3s in a row.
        SongTracker t(&bank);
        rewards.clear();
        Play(t, k.played);
        EXPECT_EQ(rewards, k.rewards) << k.played;
        EXPECT_EQ(t.composition(), k.left) << k.played;
    }
    SongTracker t(&bank);
    Play(t, "1");
    // 1 and 12 give 112, which holds neither 121 nor 21, so nothing completes.
    t.OnNotePress(12, {});
    EXPECT_EQ(t.composition(), "112") << "an index is written as its decimal text";
}

TEST_F(Songs, APlainGroundTapOrFourSecondsWithoutANoteStartsTheSongAgain) {
    const SongAchievementBank bank = Bank({{"song_a", "121"}});
    SongTracker t(&bank);
    Play(t, "12");
    // Without the reset the next 1 would make 121 and complete the song.
    t.Reset();
    Play(t, "1");
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(t.composition(), "1");
    t.Update(3.9f);
    Play(t, "2");
    // 7.8 seconds have passed in all, but only 3.9 since the 2. The 0.2 that follows brings it to
    // 4.1, past the limit.
    t.Update(3.9f);
    EXPECT_TRUE(t.HasPendingComposition()) << "each note restarts the four seconds";
    t.Update(0.2f);
    EXPECT_FALSE(t.HasPendingComposition());
    Play(t, "1");
    EXPECT_TRUE(rewards.empty());
}

TEST_F(Songs, RewardsFallFiveThreeOneThenNoneAndEachSongIsReportedByItsOwnId) {
    SignIn();
    const SongAchievementBank bank = Bank({{"song_a", "12"}, {"song_b", "34"}, {"song_c", "56"}});
    SongTracker t(&bank);
    Play(t, "12" "34" "56" "12");
    // The reward falls with each completion, whichever song it is: song_a's second time is the
    // fourth completion and pays 0. It is reported again, but Completed() lists song_a once.
    EXPECT_EQ(rewards, (std::vector<int>{5, 3, 1, 0}));
    EXPECT_EQ(services->calls(engine::GameServiceOp::ReportAchievement), 4) << "the coinless song still reports";
    const auto done = Completed();
    EXPECT_EQ(done, (std::vector<std::string>{"song_a", "song_b", "song_c"}));
}

TEST_F(Songs, WithoutSignInSongsStillCompleteAndReward) {
    const SongAchievementBank bank = Bank({{"song_a", "12"}});
    SongTracker t(&bank);
    Play(t, "12");
    EXPECT_EQ(rewards, std::vector<int>{5});
    EXPECT_EQ(services->calls(engine::GameServiceOp::ReportAchievement), 0);
}

TEST_F(Songs, TheBankAssetLeavesOutSongsThatAreNotDigits) {
    const auto json = nlohmann::json::parse(R"({"type": "SongAchievementBank", "achievements": [
        {"ID": "ok", "SONG_SEQUENCE": "0123"}, {"ID": "letters", "SONG_SEQUENCE": "do-re"},
        {"ID": "empty", "SONG_SEQUENCE": ""}, {"ID": "default"}]})");
    // The letters and the empty text are dropped, while an entry with no SONG_SEQUENCE at all
    // keeps 000 as its default, so two of the four remain.
    const SongAchievementBank bank = SongAchievementBank::fromJson(json, "Test");
    ASSERT_EQ(bank.achievements.size(), 2u);
    EXPECT_EQ(bank.achievements[0].GetAchievementID(), "ok");
    EXPECT_EQ(bank.achievements[1].GetSongSequence(), "000");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "has no notes of digits"));
}

}  // namespace
