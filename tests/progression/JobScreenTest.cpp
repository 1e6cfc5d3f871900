// The jobs screen: its rows from today's jobs, the header with the time to the next refresh, the
// leaderboard's answers and the rival's row, the game-over card under it, and the hand-over to the
// prize screen when a row pays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/LocMaster.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/platform/LeaderboardStore.h"
#include "engine/platform/ScriptedGameServices.h"
#include "progression/GameCenterManager.h"
#include "progression/Job.h"
#include "progression/Job_UI.h"
#include "progression/MenuBanners.h"
#include "progression/OpportunityBanner_Rival.h"
#include "progression/UI.h"
#include "round/InGameUI.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class JobScreen : public test::ProgressionFixture {
  protected:
    // Dereferences the instance unchecked, so it may be used only while the launched scene still
    // has its jobs screen.
    Job_UI& screen() const { return *Job_UI::Instance(); }
    std::string RowText(int i) const { return screen()._jobSlots[static_cast<size_t>(i)].text->text(); }
    // Builds the expected label from the game's own text, so a reworded text does not break the
    // tests. The text must contain "<n>": without it find returns npos and replace throws.
    static std::string Filled(const char* key, int value) {
        std::string text = LocMaster::GetText(key);
        text.replace(text.find("<n>"), 3, std::to_string(value));
        return text;
    }
    // The game service with other players on the board, installed before the launch.
    engine::ScriptedGameServices& Service() {
        auto service = std::make_unique<engine::ScriptedGameServices>();
        // The reference is taken before the pointer is moved into install. It stays usable for
        // scripting for as long as that service remains installed.
        engine::ScriptedGameServices& s = *service;
        s.setOtherPlayers({{"p-ada", "Ada", 900, 300, 300}, {"p-cy", "Cy", 500, std::nullopt, std::nullopt},
                           {"p-bo", "Bo", 50, 60, 60}});
        engine::GameServices::install(std::move(service));
        return s;
    }
    // The four texts are compared as one value, so a single EXPECT_EQ covers them all. A default
    // Labels is four empty strings, which is what Shows::Nothing expects.
    struct Labels {
        std::string todayRank, today, allTimeRank, allTime;
        bool operator==(const Labels&) const = default;
    };
    Labels Shown() const {
        // Aggregate initialization goes by position, so this order has to follow the fields of
        // Labels: today's rank and score first, then the all-time ones.
        return {screen().todayMaxRankLabel->text(), screen().todayScoreLabel->text(),
                screen().allTimeMaxRankLabel->text(), screen().allTimeScoreLabel->text()};
    }
};

TEST_F(JobScreen, TheLeaderboardsAnswersFillTheRanksAndScoresAndNothingShowsBeforeOrWithoutOne) {
    // Nothing means empty labels, since no answer has come. NoEntry means an answer did come but
    // holds no score of the player, shown as #N/A with a score of 0.
    enum class Shows { Nothing, Ranks, NoEntry };
    struct Case {
        const char* name;
        int today;  // 0: no score posted
        std::function<void(engine::ScriptedGameServices&)> script;
        // What shows 4 frames after opening, and again 60 frames later. Only the late row differs
        // between the two: its answer takes 40 frames, so it is absent at 4 and there at 64.
        Shows soon, later;
    };
    const Case cases[] = {
        {"answered", 120, [](auto&) {}, Shows::Ranks, Shows::Ranks},
        {"no score anywhere", 0, [](auto&) {}, Shows::NoEntry, Shows::NoEntry},
        {"not signed in", 120, [](auto& s) { s.setFailing(engine::GameServiceOp::SignIn, true); }, Shows::Nothing,
         Shows::Nothing},
        {"failed", 120, [](auto& s) { s.setFailing(engine::GameServiceOp::LoadScores, true); }, Shows::Nothing,
         Shows::Nothing},
        {"never answers", 120, [](auto& s) { s.setNeverAnswers(engine::GameServiceOp::LoadScores, true); },
         Shows::Nothing, Shows::Nothing},
        {"late", 120, [](auto& s) { s.setLateFrames(engine::GameServiceOp::LoadScores, 40); }, Shows::Nothing,
         Shows::Ranks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts over, so no score, service or failure of the row before can leak in. The
        // wall clock is then set again before anything is stored.
        FreshWorld();
        engine::Clock::setWall(&clock);
        StoreReturningPlayer();
        // A zero is not posted at all, which leaves the player without an entry rather than with a
        // score of 0.
        if (c.today > 0) engine::LeaderboardStore::report("zorvik.lb.score", c.today);
        // The failures are set up before the launch, so a sign-in that fails does so from the
        // first attempt on.
        c.script(Service());
        Launch();
        auto expected = [&](Shows s) -> Labels {
            switch (s) {
                case Shows::Ranks:
                    // With 120 points the player is behind only Ada's 300 today, as Cy has no
                    // entry for the day: rank 2. Over all time Ada's 900 and Cy's 500 are both
                    // ahead: rank 3.
                    return {"#2", Filled("JOBS_LB_SCORE_TODAY", 120), "#3", Filled("JOBS_LB_SCORE_ALLTIME", 120)};
                case Shows::NoEntry:
                    return {"#N/A", Filled("JOBS_LB_SCORE_TODAY", 0), "#N/A", Filled("JOBS_LB_SCORE_ALLTIME", 0)};
                case Shows::Nothing:
                    break;
            }
            return {};
        };
        screen().ShowJobUI();
        frames(4);
        EXPECT_EQ(Shown(), expected(c.soon));
        frames(60);
        EXPECT_EQ(Shown(), expected(c.later));
    }
}

TEST_F(JobScreen, AnAnswerAfterTheSceneIsGoneIsDropped) {
    StoreReturningPlayer();
    engine::LeaderboardStore::report("zorvik.lb.score", 120);
    // The answer is due after 20 frames. The screen is destroyed before any of them run, and the
    // 40 frames below go well past it.
    Service().setLateFrames(engine::GameServiceOp::LoadScores, 20);
    Launch();
    screen().ShowJobUI();
    // From here on screen() must not be called; the check at the end asks for the instance itself.
    engine::destroy(screen().object());
    frames(40);
    EXPECT_EQ(Job_UI::Instance(), nullptr);
}

TEST_F(JobScreen, TheRivalsRowShowsTheRivalToBeatWithItsPictureAndGoesWithoutOne) {
    StoreReturningPlayer();
    engine::LeaderboardStore::report("zorvik.lb.score", 120);
    Service();
    Launch();
    // Gives the service time to answer, since the rival is picked from the leaderboard's entries.
    frames(8);
    const RivalData& data = *GameCenterManager::CurrentRival();
    ASSERT_TRUE(data.hasRival) << "Ada is the lowest above 120 today";
    screen().ShowJobUI();
    // The same row object is kept through hiding and showing again, so the checks after the score
    // is beaten look at the row first shown with Ada.
    OpportunityBanner_Rival& row = *screen().rivalSlot1;
    ASSERT_TRUE(row.object().activeOwn());
    EXPECT_TRUE(screen().rivalTitleLabel->object().activeOwn());
    EXPECT_EQ(screen().rivalTitleLabel->text(), LocMaster::GetText("JOBS_RIVAL_TITLE"));
    // Ada's score for today, the number to beat, and not her all-time 900.
    EXPECT_EQ(row._suffixField->text(), "300");
    EXPECT_EQ(row._profilePicField->sprite(), data.currentRival.GetSprite());
    EXPECT_TRUE(row.buttonProgressing->activeOwn());
    EXPECT_FALSE(row.buttonCompleted->activeOwn());
    screen().HideUI();
    frames(64);

    // Beaten: the row offers its reward, and paying it hands over to the prize screen.
    GameCenterManager::PostScore(301);
    frames(4);
    screen().ShowJobUI();
    EXPECT_TRUE(row.buttonCompleted->activeOwn());
    EXPECT_NE(row._suffixField->text().find("<s>"), std::string::npos) << "struck through";
    row.OnClick_Complete();
    EXPECT_FALSE(screen().IsShowing());
    frames(8);
    EXPECT_FALSE(GameCenterManager::CurrentRival()->hasRival) << "nobody is above 301 today";
    // The screen is closed by now, so its rows are refreshed by hand. With no rival left, both the
    // row and its title have to go.
    screen().UpdateJobsVisible();
    EXPECT_FALSE(row.object().activeOwn());
    EXPECT_FALSE(screen().rivalTitleLabel->object().activeOwn());
}

TEST_F(JobScreen, OpenedFromTheMenuAtTheRoundsEndItBringsTheCardBackWithTheMenuWhenItCloses) {
    StoreReturningPlayer();
    Launch();
    InGameUI& display = *engine::Scene::findFirst<InGameUI>();
    StartRound();
    mode().TriggerGameOver();
    // Waits until the card reports a point, for the tap below reads that point without a check of
    // its own.
    ASSERT_TRUE(RunUntil([&] { return display.GameOverCardPoint().has_value(); }, 5.0));
    // The state is still GS_ENDING, which sets this case apart from opening the jobs screen in the
    // plain menu: there is a card to bring back.
    ASSERT_EQ(state(), GameState::GS_ENDING);
    // Tapped away to the menu; the round's end goes on until the next Play.
    tapAt(*display.GameOverCardPoint());
    frames(64);
    // The starting position for the rest: the card is away and the menu is up before the jobs
    // screen opens.
    ASSERT_FALSE(display.GameOverShown());
    ASSERT_TRUE(UI::Instance()->MenuItemsShown());
    screen().ShowJobUI();
    EXPECT_FALSE(display.CoinCounterShown());
    frames(64);
    // Checked after 64 frames, to see that the card does not slide back in while the jobs screen
    // is open.
    EXPECT_FALSE(display.GameOverShown());
    screen().HideUI();
    frames(64);
    EXPECT_TRUE(display.GameOverShown()) << "and comes back";
    EXPECT_TRUE(display.GameOverCardPoint().has_value()) << "to rest where it was";
    EXPECT_TRUE(display.CoinCounterShown());
    EXPECT_TRUE(UI::Instance()->MenuItemsShown());
    EXPECT_TRUE(UI::Instance()->gameplayCanvas->activeOwn());
}

TEST_F(JobScreen, ItListsTodaysJobsWithTheirProgressAndTheHeaderCountsDownToTheRefresh) {
    StoreReturningPlayer();
    Launch();
    screen().ShowJobUI();
    EXPECT_TRUE(screen().IsShowing());
    EXPECT_TRUE(GameMode_Zorvik::inputLocked);
    EXPECT_FALSE(UI::Instance()->MenuItemsShown()) << "the menu makes way";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Fatal, because the next line reads the job's progress text.
        ASSERT_NE(jobs().GetJob(i), nullptr);
        EXPECT_EQ(RowText(i), job(i).GetProgressString());
        EXPECT_TRUE(screen()._jobSlots[static_cast<size_t>(i)].root->activeOwn());
    }
    int hours = 0, mins = 0;
    // No frame runs between showing the screen and this call, so the header and the expected text
    // are worked out from the same time left.
    jobs().WaitingForNextRefresh(hours, mins);
    std::string header = LocMaster::GetText("JOBS_HEADER_01");
    header.replace(header.find("<n1>"), 4, std::to_string(hours));
    header.replace(header.find("<n2>"), 4, std::to_string(mins));
    EXPECT_EQ(screen().jobTitleLabel->text(), header);
    frames(4);
    // No score was posted here, so the rank has nothing to show.
    EXPECT_EQ(screen().todayMaxRankLabel->text(), "#N/A") << "no leaderboard entry today";
    EXPECT_NE(screen().allTimeScoreLabel->text().find('0'), std::string::npos);
    screen().HideUI();
    frames(64);
    EXPECT_FALSE(screen().IsShowing());
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    EXPECT_TRUE(UI::Instance()->MenuItemsShown()) << "closing from the menu brings the menu back";
}

TEST_F(JobScreen, PayingARowHandsOverToThePrizeScreenAndTheJobsMusicStops) {
    // A new player's first job: ten taps.
    Launch();
    screen().ShowJobUI();
    // Fatal, since without music at this point the last check would pass without proving anything.
    ASSERT_TRUE(screen()._BGMInstance) << "the jobs music plays while the screen shows";
    // Keeps its own handle to the player, so the music can still be checked after the screen has
    // closed and whatever it does with its own handle.
    const engine::Handle<engine::SoundPlayer> music = screen()._BGMInstance;
    Raise(EventManager::TapCarFirstTimeEvent, 10);
    ASSERT_TRUE(job(0).IsComplete());
    screen().OnCollectPressed(0);
    EXPECT_FALSE(screen().IsShowing());
    // The lock must pass from one screen to the next without a gap. Closing with HideUI, by
    // contrast, releases it.
    EXPECT_TRUE(GameMode_Zorvik::inputLocked) << "the prize screen holds the clicks now";
    EXPECT_TRUE(UI::Instance()->gameplayCanvas->activeOwn()) << "the round's canvas is back under the prize screen";
    frames(2);
    // Either end is fine: the player object is gone, or it exists and is silent.
    EXPECT_TRUE(!music || !music->isPlaying()) << "the music does not play on under the prize screen";
}

}  // namespace
