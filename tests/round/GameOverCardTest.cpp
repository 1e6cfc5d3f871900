// The game-over card and the gift meter behind it: the best line and the rank taking turns, the new
// best, the meter's targets, and the free item when it is full.
#include <gtest/gtest.h>

#include "core/LocMaster.h"
#include "engine/platform/LeaderboardStore.h"
#include "progression/TaskManager.h"
#include "progression/UI.h"
#include "round/GameOverCounter.h"
#include "round/InGameUI.h"
#include "tests/support/RoundFixture.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/PrizeScreenView.h"

namespace {

using test::RoundFixture;

// Builds the whole scene for each test, since the card, the gift meter and the prize screen act on
// one another. The helpers look everything up at the time of the call and keep no copies.
class GameOverCard : public RoundFixture {
  protected:
    void SetUp() override { Build(); }
    GameOverCounter& card() const { return *engine::Scene::findFirst<InGameUI>()->gameOver; }
    std::string Meter() const { return card().prizeText->text(); }
    // The stored progress, as opposed to the text on the card from Meter(). The two can differ
    // while the card's count is running or after a reward is collected.
    static std::string Progress() {
        const TaskProgress p = TaskManager::GetProgress();
        return std::to_string(p.currentProgress) + "/" + std::to_string(p.targetProgress);
    }
    // Unlocks every available item, so that no prize is left to give.
    static void OwnEverything() {
        for (const ItemRef& i : ItemManagement::AvailableItems()) i->Unlock();
    }
};

TEST_F(GameOverCard, TheBestLineTakesTurnsWithTheRankOnceItArrivesAndStandsStillWhileInputIsHeld) {
    card().OnGameOver(12, 30, false);
    const std::string bestLine = LocMaster::GetText("UI_BEST") + " 30";
    EXPECT_EQ(card().textFieldScore->text(), "12");
    EXPECT_EQ(card().BestLine(), bestLine);
    frames(4 * 64);
    EXPECT_EQ(card().BestLine(), bestLine) << "no rank yet: the best line stays";
    card().SetAllTimeScore(-1);
    EXPECT_FALSE(card().rankSet) << "a negative rank is no answer";
    card().SetAllTimeScore(1234);
    struct Step {
        int frames;
        std::string line;
    };
    // The waits add up, so the line is read 2, 4 and 7 s after the rank arrived: best, rank, then
    // best again.
    for (const Step& s : {Step{2 * 64, bestLine}, Step{2 * 64, "<sprite=9> #1234"}, Step{3 * 64, bestLine}}) {
        frames(s.frames);
        EXPECT_EQ(card().BestLine(), s.line);
    }
    // The lock is static and outlives the card, so it is released again below, before the last
    // check.
    GameMode_Zorvik::inputLocked = true;
    // Compared for exact equality, so even one frame's time added during the lock would fail.
    const float held = card().rankToggleTimer;
    frames(5 * 64);
    EXPECT_EQ(card().rankToggleTimer, held) << "the pause stops the alternation where it is";
    GameMode_Zorvik::inputLocked = false;
    card().OnGameOver(40, 40, true);
    EXPECT_EQ(card().BestLine(), LocMaster::GetText("UI_NEW_BEST"));
}

TEST_F(GameOverCard, TheRankIsThePlayersOnTheAllTimeBoardOnceTheServiceAnswers) {
    // Reported before the card opens, so the board already holds the 120 when the card asks for
    // the player's rank.
    engine::LeaderboardStore::report("zorvik.lb.score", 120);
    card().OnGameOver(12, 120, false);
    EXPECT_FALSE(card().rankSet) << "the answer comes in a later frame";
    frames(4);
    ASSERT_TRUE(card().rankSet);
    EXPECT_EQ(card().rank, 1);
    frames(4 * 64);
    EXPECT_EQ(card().BestLine(), "<sprite=9> #1");
}

TEST_F(GameOverCard, TheGiftMeterCountsFinalScoresTowardTwentyFiveThenFiftyThenAHundred) {
    struct Step {
        std::function<void()> act;
        const char* progress;
    };
    // The steps share one running total: 10, 10 + 12 = 22, 22 + 8 = 30. The total may pass its
    // target, and collecting then drops the surplus of 5 and starts from 0. The target stays at
    // 100 after the third, and with every item owned a score adds nothing.
    const Step steps[] = {
        {[] { TaskManager::OnGameOver(10); }, "10/25"},
        {[] { TaskManager::OnGameOver(12); }, "22/25"},
        {[] { TaskManager::OnGameOver(8); }, "30/25"},
        {[] { TaskManager::OnRewardCollect(); }, "0/50"},
        {[] { TaskManager::OnRewardCollect(); }, "0/100"},
        {[] { TaskManager::OnRewardCollect(); }, "0/100"},
        {[] { OwnEverything(); TaskManager::OnGameOver(9); }, "0/100"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Progress(), s.progress);
    }
    // A negative argument is answered with the last target.
    EXPECT_EQ(TaskManager::GetCurrentTargetScore(-3), 100);
}

TEST_F(GameOverCard, AFullMeterWithItemsLeftFillsThenGivesAFreeItemAndATapMeanwhileDoesNothing) {
    // Fills the meter first. The card's own score of 5 below is only displayed, as the meter still
    // ends at 25.
    TaskManager::OnGameOver(25);
    card().OnGameOver(5, 30, false);
    EXPECT_TRUE(card().canReward);
    EXPECT_TRUE(card().backgroundForGift->object().activeOwn());
    EXPECT_EQ(Meter(), "0/25");
    // One of the two seconds gives 12.5 of 25, which the meter shows as 13.
    frames(64);
    EXPECT_EQ(Meter(), "13/25") << "half way through the two seconds";
    card().OnPress();
    frames(32);
    EXPECT_TRUE(card().Shown()) << "a tap while the prize is on its way does nothing";
    // With the 64 and 32 frames before, this reaches three seconds: the count has finished and the
    // prize screen has opened.
    frames(2 * 64 - 32);
    EXPECT_FALSE(card().Shown()) << "the prize screen takes the card away";
    EXPECT_FALSE(card().canReward);
    EXPECT_EQ(Meter(), "25/25");
    EXPECT_TRUE(engine::Scene::findFirst<PrizeFlow>()->_prizeScreen->Shown()) << "the prize screen takes over";
    // The reward is already collected, so the stored progress stands at the next target while the
    // card's text keeps its final 25/25.
    EXPECT_EQ(Progress(), "0/50");
}

TEST_F(GameOverCard, AFullMeterWithEverythingOwnedGivesNothingAndTheCardTapsAwayToTheMenu) {
    OwnEverything();
    // Set directly, because a final score no longer counts once everything is owned and could not
    // fill the meter.
    TaskManager::Instance()->_currentTotalScore = 25;
    card().OnGameOver(5, 30, false);
    EXPECT_FALSE(card().canReward);
    EXPECT_TRUE(card().backgroundForNoGift->object().activeOwn());
    // The same three seconds after which a full meter with items left has opened the prize screen.
    frames(3 * 64);
    EXPECT_FALSE(engine::Scene::findFirst<PrizeFlow>()->_prizeScreen->Shown());
    EXPECT_EQ(Progress(), "25/25");
    // With no prize on its way the tap is accepted, and half a second is enough for the card to
    // go.
    card().OnPress();
    frames(32);
    EXPECT_FALSE(card().Shown());
    EXPECT_TRUE(UI::Instance()->MenuItemsShown());
}

}  // namespace
