// The jobs screen: its rows from today's jobs, the header with the time to the next refresh, the
// scores without a leaderboard, and the hand-over to the prize screen when a row pays.
#include <gtest/gtest.h>

#include "core/LocMaster.h"
#include "engine/audio/SoundPlayer.h"
#include "progression/Job.h"
#include "progression/Job_UI.h"
#include "progression/UI.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class JobScreen : public test::ProgressionFixture {
  protected:
    Job_UI& screen() const { return *Job_UI::Instance(); }
    std::string RowText(int i) const { return screen()._jobSlots[static_cast<size_t>(i)].text->text(); }
};

TEST_F(JobScreen, ItListsTodaysJobsWithTheirProgressAndTheHeaderCountsDownToTheRefresh) {
    StoreReturningPlayer();
    Launch();
    screen().ShowJobUI();
    EXPECT_TRUE(screen().IsShowing());
    EXPECT_TRUE(GameMode_Zorvik::inputLocked);
    EXPECT_FALSE(UI::Instance()->MenuItemsShown()) << "the menu makes way";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(jobs().GetJob(i), nullptr);
        EXPECT_EQ(RowText(i), job(i).GetProgressString());
        EXPECT_TRUE(screen()._jobSlots[static_cast<size_t>(i)].root->activeOwn());
    }
    int hours = 0, mins = 0;
    jobs().WaitingForNextRefresh(hours, mins);
    std::string header = LocMaster::GetText("JOBS_HEADER_01");
    header.replace(header.find("<n1>"), 4, std::to_string(hours));
    header.replace(header.find("<n2>"), 4, std::to_string(mins));
    EXPECT_EQ(screen().jobTitleLabel->text(), header);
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
    ASSERT_TRUE(screen()._BGMInstance) << "the jobs music plays while the screen shows";
    const engine::Handle<engine::SoundPlayer> music = screen()._BGMInstance;
    Raise(EventManager::TapCarFirstTimeEvent, 10);
    ASSERT_TRUE(job(0).IsComplete());
    screen().OnCollectPressed(0);
    EXPECT_FALSE(screen().IsShowing());
    EXPECT_TRUE(GameMode_Zorvik::inputLocked) << "the prize screen holds the clicks now";
    frames(2);
    EXPECT_TRUE(!music || !music->isPlaying()) << "the music does not play on under the prize screen";
}

}  // namespace
