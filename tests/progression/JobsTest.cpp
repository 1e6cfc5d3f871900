// The daily jobs: the draw and its seed, the onboarding sets, refresh times, storing every change at
// once, rewards through the wallet's backlog and the player's level.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/SaveManager.h"
#include "engine/core/WallClock.h"
#include "progression/UI.h"
#include "tests/progression/ProgressionFixture.h"
#include "wardrobe/UncollectedCoins.h"

using BriskoTools::GameState;
using BriskoTools::VehicleTypeFlag;

namespace {

constexpr std::int64_t kMinute = 60 * engine::kTicksPerSecond;

class Jobs : public test::ProgressionFixture {
  protected:
    // Joins text key and target, as in "JOBS_01/10", so two draws are equal only if the targets
    // match too.
    std::vector<std::string> TodaysKeys() const {
        std::vector<std::string> keys;
        for (const Job* j : jobs().TodaysJobs())
            keys.push_back(j->LocString() + "/" + std::to_string(j->GetTarget()));
        return keys;
    }
    // Has to run before Launch, which decides from this stored time whether to keep the jobs or
    // draw new ones.
    static void StoreLastRefresh(std::int64_t localTicks) {
        SaveManager::SetString(JobManager::kLastRefreshKey, engine::dates::encode(localTicks));
    }
    static int StoredProgress(int slot) {
        // The default of -1 tells a slot that was never stored from one stored as 0.
        return SaveManager::GetInt("job_progress_" + std::to_string(slot), -1);
    }
    // Completes and pays every open job of onboarding set 1.
    void FinishOnboardingSetOne() {
        // The jobs have to be done in slot order, because paying one is what activates the next.
        // Raised earlier, the three stops would reach a job that does not listen yet. The counts
        // 10, 3 and 1 are the targets of the set.
        Raise(EventManager::TapCarFirstTimeEvent, 10);
        ASSERT_TRUE(jobs().CollectReward(0));
        Raise(EventManager::StopCarFirstTimeEvent, 3);
        ASSERT_TRUE(jobs().CollectReward(1));
        // The timeout counts during play, but a reward cannot be collected then, so the state goes
        // to playing for the event and back to idle before the payment.
        SetStateQuietly(GameState::GS_PLAYING);
        Raise(EventManager::TriggerTimeoutEvent);
        SetStateQuietly(GameState::GS_IDLE);
        ASSERT_TRUE(jobs().CollectReward(2));
    }
};

TEST_F(Jobs, NewPlayerGetsOnboardingSetOneStoredAtOnceWithOnlyTheFirstJobActive) {
    Launch();
    EXPECT_EQ(TodaysKeys(), (std::vector<std::string>{"JOBS_01/10", "JOBS_08/3", "JOBS_09/1"}));
    EXPECT_TRUE(job(0).IsActivated());
    EXPECT_FALSE(job(1).IsActivated());
    EXPECT_FALSE(job(2).IsActivated());
    EXPECT_TRUE(mode().gameUI->JobNotification());
    EXPECT_TRUE(jobs().IsProgressingFirstHalfOnboardingJobs());
    // Stored before any quit: a killed first launch keeps its draw.
    EXPECT_EQ(engine::dates::decode(SaveManager::GetString(JobManager::kLastRefreshKey, "0")),
              clock.nowLocal());
    EXPECT_EQ(SaveManager::GetInt(JobManager::kForceOnboardingKey, 0), 1);
}

TEST_F(Jobs, ProgressIsStoredAsItChangesAndARestartInTheWindowRestoresIt) {
    Launch();
    Raise(EventManager::TapCarFirstTimeEvent, 4);
    EXPECT_EQ(StoredProgress(0), 4) << "stored on change, not at quit";
    const int seed = jobs().CurrentRefreshSeed();
    // One minute is inside even the shortest wait of six minutes, so the second launch must keep
    // the draw, its seed and the progress.
    clock.stepSeconds(60);
    Launch();
    EXPECT_EQ(jobs().CurrentRefreshSeed(), seed);
    EXPECT_EQ(job(0).GetCurrentProgress(), 4);
}

TEST_F(Jobs, TheSeedComesFromTheRefreshTimeWithoutItsYear) {
    StoreReturningPlayer();
    std::vector<std::string> drawn;
    for (int year : {2026, 2031}) {
        const std::int64_t refresh = engine::toTicks(year, 3, 5, 10, 20, 30);
        StoreLastRefresh(refresh);
        // An hour after the refresh, within the three hours of a returning player, so the launch
        // keeps the stored time and draws from it.
        clock.set(refresh + 60 * kMinute);
        Launch();
        // Month, day, hour, minute and second written one after the other: 3, 05, 10, 20, 30. The
        // year is left out, so 2026 and 2031 give the same number.
        EXPECT_EQ(jobs().CurrentRefreshSeed(), 305102030);
        // The first year's draw is kept as the model; the second year has to repeat it.
        if (drawn.empty()) drawn = TodaysKeys();
        EXPECT_EQ(TodaysKeys(), drawn) << year;
    }
}

TEST_F(Jobs, DailySlotsComeFromTheirOwnPoolsAndOtherSeedsDrawOtherJobs) {
    StoreReturningPlayer();
    const std::set<std::string> engagement{"JOBS_01", "JOBS_03", "JOBS_04", "JOBS_05", "JOBS_06", "JOBS_07"};
    const std::set<std::string> activity{"JOBS_12", "JOBS_13", "JOBS_14", "JOBS_15", "JOBS_16",
                                         "JOBS_17", "JOBS_19", "JOBS_20", "JOBS_09"};
    const std::set<std::string> skilled{"JOBS_35", "JOBS_08", "JOBS_10", "JOBS_24",
                                        "JOBS_25", "JOBS_26", "JOBS_36"};
    std::set<std::vector<std::string>> draws;
    for (int minute = 0; minute < 12; ++minute) {
        // Twelve refresh times a minute apart give twelve seeds, from 305100000 for minute 0 to
        // 305101100 for minute 11.
        const std::int64_t refresh = engine::toTicks(2026, 3, 5, 10, minute, 0);
        StoreLastRefresh(refresh);
        clock.set(refresh + kMinute);
        Launch();
        EXPECT_TRUE(engagement.count(job(0).LocString()));
        EXPECT_TRUE(activity.count(job(1).LocString()));
        EXPECT_TRUE(skilled.count(job(2).LocString()));
        for (int s = 0; s < 3; ++s) EXPECT_TRUE(job(s).IsActivated()) << "daily jobs all count at once";
        draws.insert(TodaysKeys());
    }
    // Different seeds may still draw the same three jobs, so the test asks for at least four
    // different draws out of twelve and not for twelve.
    EXPECT_GT(draws.size(), 3u) << "the seed changes the draw";
}

TEST_F(Jobs, AStaleTimerDrawsAfreshAndResetsTheSlots) {
    StoreReturningPlayer();
    const std::int64_t refresh = engine::toTicks(2026, 3, 5, 7, 0, 0);
    StoreLastRefresh(refresh);
    SaveManager::SetInt("job_progress_0", 1);
    clock.set(refresh + 2 * 60 * kMinute);
    Launch();
    EXPECT_EQ(job(0).GetCurrentProgress(), 1) << "inside the 3 hours the stored slot loads";
    // One minute past the three hours. The first launch stored nothing that moves the refresh
    // time, so the limit still counts from 7:00.
    clock.set(refresh + 3 * 60 * kMinute + kMinute);
    Launch();
    EXPECT_EQ(jobs().LastRefreshTime(), clock.nowLocal());
    EXPECT_EQ(job(0).GetCurrentProgress(), 0);
    // The cleared slot has to reach the store as well, or the next launch would bring the old 1
    // back.
    EXPECT_EQ(StoredProgress(0), 0);
}

TEST_F(Jobs, RefreshComesAfterSixMinutesUntilSevenRewardsThenThreeHours) {
    // The two sides of the limit: six completed jobs still give the short wait of 6 minutes, the
    // seventh gives 180.
    for (const auto& [completed, minutes] : {std::pair{6, 6}, std::pair{7, 180}}) {
        FreshWorld();
        engine::Clock::setWall(&clock);
        StoreReturningPlayer(completed);
        Launch();
        EXPECT_EQ((jobs().NextRefreshTime() - jobs().LastRefreshTime()) / kMinute, minutes) << completed;
    }
}

TEST_F(Jobs, TimeLeftIsRoundedUpToWholeMinutesBeforeItIsSplit) {
    struct Case {
        std::int64_t leftSeconds;
        int hours, mins;
    };
    // 2:59:30 is 179.5 minutes, rounded up to 180 and then split into 3 and 0; splitting first
    // could show 2 hours and 60 minutes. 61 seconds become 2 minutes, and with nothing left the
    // display still says 1.
    const Case cases[] = {{2 * 3600 + 59 * 60 + 30, 3, 0}, {3600, 1, 0}, {61, 0, 2}, {60, 0, 1}, {0, 0, 1}};
    StoreReturningPlayer();
    const std::int64_t refresh = engine::toTicks(2026, 3, 5, 7, 0, 0);
    StoreLastRefresh(refresh);
    clock.set(refresh + kMinute);
    Launch();
    for (const Case& c : cases) {
        // Places the clock so that exactly the wanted time is left, whichever wait applies to this
        // player.
        clock.set(jobs().NextRefreshTime() - c.leftSeconds * engine::kTicksPerSecond);
        int h = -1, m = -1;
        jobs().WaitingForNextRefresh(h, m);
        EXPECT_EQ(h, c.hours) << c.leftSeconds;
        EXPECT_EQ(m, c.mins) << c.leftSeconds;
    }
}

TEST_F(Jobs, ARewardGoesToTheBacklogRaisesTheLevelAndMovesOnboardingOnOnce) {
    Launch();
    EXPECT_FALSE(jobs().CollectReward(0)) << "not complete yet";
    Raise(EventManager::TapCarFirstTimeEvent, 10);
    EXPECT_TRUE(jobs().HasPendingReward());
    EXPECT_EQ(jobs().GetBannerJob(), &job(0));
    SetStateQuietly(GameState::GS_PLAYING);
    EXPECT_FALSE(jobs().CollectReward(0)) << "no paying during play";
    SetStateQuietly(GameState::GS_IDLE);
    // Read just before the payment, so the check measures the 30 coins added whatever the backlog
    // held already.
    const int backlog = UncollectedCoins::Get();
    EXPECT_TRUE(jobs().CollectReward(0));
    EXPECT_EQ(UncollectedCoins::Get(), backlog + 30);
    EXPECT_EQ(jobs().GetPlayerLevel(), 1);
    EXPECT_EQ(OnboardingManager::CurrentState(), OnboardingState::OS_1_UnlockItems);
    EXPECT_TRUE(job(1).IsActivated()) << "the set's next job unlocks";
    EXPECT_FALSE(jobs().CollectReward(0));
    // Goes round CollectReward and marks the job directly; a job already paid must still add
    // neither level nor coins.
    job(0).SetRewarded();
    EXPECT_EQ(jobs().GetPlayerLevel(), 1) << "one payment per job";
    EXPECT_EQ(UncollectedCoins::Get(), backlog + 30);
}

TEST_F(Jobs, OnboardingSetsGiveWayToTheSecondSetThenASixMinuteWait) {
    Launch();
    // Kept to look at this job after the second set has replaced it, so the job object has to
    // outlive its own draw.
    Job* setOneFirst = &job(0);
    FinishOnboardingSetOne();
    EXPECT_EQ(TodaysKeys(), (std::vector<std::string>{"JOBS_34/1", "JOBS_16/3", "JOBS_19/1"}));
    EXPECT_EQ(jobs().OnboardingPoolUsed(), 2);
    EXPECT_FALSE(setOneFirst->IsActivated()) << "a job of an earlier draw counts no more";
    EXPECT_FALSE(jobs().OverrideEventBasedOnJob()) << "not yet: the parcel job is still locked";

    Car* taxi = SpawnCar(BriskoTools::CardinalDirection::CD_North, true, 0.15f, VehicleTypeFlag::VTF_Taxi);
    // This job needs a taxi in the payload, unlike the first set's stop job, which counted stops
    // raised without a car.
    Raise(EventManager::StopCarFirstTimeEvent, 1, std::any(EventManager::CarHandle(taxi)));
    ASSERT_TRUE(jobs().CollectReward(0));
    EXPECT_TRUE(jobs().OverrideEventBasedOnJob()) << "the open parcel job asks for its emergency";
    Raise(EventManager::BoxCollectEvent, 3);
    ASSERT_TRUE(jobs().CollectReward(1));
    Raise(EventManager::ChangeOutfitEvent);
    ASSERT_TRUE(jobs().CollectReward(2));
    EXPECT_EQ(jobs().OnboardingPoolUsed(), 3);
    EXPECT_FALSE(jobs().IsProgressingOnboardingJobs());
    // Six jobs are paid by now, three from each set, which is still below seven, so the short wait
    // applies.
    EXPECT_EQ((jobs().NextRefreshTime() - jobs().LastRefreshTime()) / kMinute, 6);
    int h = 0, m = 0;
    EXPECT_TRUE(jobs().WaitingForNextRefresh(h, m));
    EXPECT_EQ(jobs().GetPlayerLevel(), 6);
}

TEST_F(Jobs, PlayerLevelStaysWithinItsDisplayRange) {
    for (const auto& [stored, level] : {std::pair{-4, 0}, std::pair{12, 12}, std::pair{5000, 999}}) {
        SaveManager::SetInt(JobManager::kJobsCompletedKey, stored);
        // Launches only on the first pass, after the first value is stored. The later values are
        // written while the game runs, so the level has to follow the store and not a number read
        // at launch.
        if (!world->started()) Launch();
        // Negative counts show as 0 and counts above 999 as 999; 12 lies between and passes
        // unchanged.
        EXPECT_EQ(jobs().GetPlayerLevel(), level) << stored;
    }
}

}  // namespace
