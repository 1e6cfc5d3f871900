// Onboarding: the stage gate and its advances, the daily interstitial reset across a date change, and
// the boot sequence on the manual clock: a new player's intro and a returning player's wave.
#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "engine/core/WallClock.h"
#include "engine/time/Time.h"
#include "progression/AdInterstitial.h"
#include "progression/UI.h"
#include "tests/progression/ProgressionFixture.h"

using BriskoTools::GameState;

namespace {

// The tests launch the game with different stored stages and dates, then check what onboarding
// allows, stores and plays. Two clocks are involved: the fixture's wall clock decides the day and
// moves only when a test sets it, while the boot sequence runs on game time, frame by frame.
// Timing tests call LaunchAndFindBootStart first and then SecondsUntil with ever later moments,
// because each call runs the game forward.
class Onboarding : public test::ProgressionFixture {
  protected:
    // Seconds of game time from the boot sequence's start until done() holds, or -1.
    double SecondsUntil(const std::function<bool()>& done, double limit = 12.0) {
        // Times are measured from the boot start, not from this call, so several calls in a row
        // give points on one timeline. The -1 for a moment that did not come in time fails any
        // check against a real time.
        const double start = bootStart;
        if (!RunUntil(done, limit)) return -1.0;
        return engine::Time::nowPrecise() - start;
    }
    void LaunchAndFindBootStart() {
        // Launch must not wait here, or the sequence would be over before a test could time it.
        // The start is read after the launch's first two frames, which the tolerances of 0.05 s
        // have to cover.
        Launch(false);
        bootStart = engine::Time::nowPrecise();
        // The sequence starts at the game mode's pre-first update, within the first frames.
        ASSERT_TRUE(OnboardingManager::Instance()->BootSequenceRunning());
    }
    double bootStart = 0.0;
};

TEST_F(Onboarding, EachStageAllowsExactlyItsOwnFeatures) {
    Launch();
    for (int stage = 0; stage <= 2; ++stage) {
        OnboardingManager::Instance()->SetNewState(static_cast<OnboardingState>(stage));
        // The gate is an exact match, not a minimum: stage 2 refuses what stages 0 and 1 allow.
        // Asking for 3, one past the last stage, is refused everywhere.
        for (int asked = 0; asked <= 3; ++asked)
            EXPECT_EQ(OnboardingManager::CurrentStateAllowsFeature(static_cast<OnboardingState>(asked)),
                      asked == stage)
                << "stage " << stage << " asked " << asked;
    }
}

TEST_F(Onboarding, GoalsMoveTheStageOnOnlyFromTheirOwnStage) {
    Launch();
    // The player is still at stage 0, so a goal of stage 1 changes nothing.
    OnboardingManager::ProgressState(OnboardingState::OS_1_UnlockItems);
    EXPECT_EQ(OnboardingManager::CurrentState(), OnboardingState::OS_0_ForcedCoins);
    OnboardingManager::ProgressState(OnboardingState::OS_0_ForcedCoins);
    // The first call has already moved to stage 1, so this repeat no longer matches the current
    // stage and is ignored.
    OnboardingManager::ProgressState(OnboardingState::OS_0_ForcedCoins);
    EXPECT_EQ(OnboardingManager::CurrentState(), OnboardingState::OS_1_UnlockItems)
        << "two job rewards, one step";
    OnboardingManager::ProgressState(OnboardingState::OS_1_UnlockItems);
    // Stage 2 is the last one: its own goal leaves both the current stage and the stored key at 2.
    OnboardingManager::ProgressState(OnboardingState::OS_2_AdRewards);
    EXPECT_EQ(OnboardingManager::CurrentState(), OnboardingState::OS_2_AdRewards);
    EXPECT_EQ(SaveManager::GetInt(OnboardingManager::kStageKey, -1), 2);
}

TEST_F(Onboarding, AnOutOfRangeStoredStageIsCorrectedInMemoryOnly) {
    // 7 is beyond the last stage. The launch plays on with stage 2, but the key keeps the 7, so
    // the correction is made anew when it is loaded.
    SaveManager::SetInt(OnboardingManager::kStageKey, 7);
    Launch();
    EXPECT_EQ(OnboardingManager::CurrentState(), OnboardingState::OS_2_AdRewards);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "[ Onboarding ] Using old onboarding, correcting."));
    EXPECT_EQ(SaveManager::GetInt(OnboardingManager::kStageKey, -1), 7);
}

TEST_F(Onboarding, ANewDayResetsTheInterstitialCountAndTheSameDayDoesNot) {
    // The number is the year followed by the day of the year without padding: 2024 and 5 give
    // 20245, 2024 and 366 give 2024366.
    EXPECT_EQ(OnboardingManager::DayNumber(2024, 5), 20245);
    EXPECT_EQ(OnboardingManager::DayNumber(2024, 366), 2024366);
    // The clock is set before the launch because the launch compares the day. January 4 is day 4,
    // hence 20244.
    clock.set(engine::toTicks(2024, 1, 4, 23, 0, 0));
    Launch();
    EXPECT_EQ(SaveManager::GetInt(OnboardingManager::kDayKey, 0), 20244);
    AdInterstitial::SetSessionPlays(3);
    clock.set(engine::toTicks(2024, 1, 5, 9, 0, 0));
    Launch();
    EXPECT_EQ(SaveManager::GetInt(OnboardingManager::kDayKey, 0), 20245);
    EXPECT_EQ(AdInterstitial::SessionPlays(), 0);
    AdInterstitial::SetSessionPlays(2);
    // One hour later it is 10:00 on the same day, so the count of 2 has to survive the launch.
    clock.stepSeconds(3600);
    Launch();
    EXPECT_EQ(AdInterstitial::SessionPlays(), 2);
}

TEST_F(Onboarding, ANewPlayersIntroStartsTheFirstRoundAfterEightSecondsAndAHalf) {
    LaunchAndFindBootStart();
    EXPECT_EQ(state(), GameState::GS_IDLE);
    // Input is locked first, then released by the time the round starts. The checks must stay in
    // time order, since the game cannot be run back.
    EXPECT_NEAR(SecondsUntil([] { return GameMode_Zorvik::inputLocked; }), 0.65, 0.05);
    EXPECT_NEAR(SecondsUntil([&] { return state() == GameState::GS_START; }), 8.05, 0.05);
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    EXPECT_NE(mode().Flow().TutorialCar(), nullptr) << "the first car waits for its tap";
    EXPECT_NEAR(SecondsUntil([] { return !OnboardingManager::Instance()->BootSequenceRunning(); }), 10.05,
                0.05);
    EXPECT_FALSE(mode().gameUI->MenuItemsShown()) << "a new player's menu stays hidden";
    EXPECT_TRUE(OnboardingManager::ShouldPlayTutorialSequence());
}

TEST_F(Onboarding, AReturningPlayerGetsTheWaveAndTheMenu) {
    StoreReturningPlayer();
    LaunchAndFindBootStart();
    EXPECT_NEAR(SecondsUntil([] { return GameMode_Zorvik::inputLocked; }), 0.65, 0.05);
    // The menu comes 2.15 s after the start, and by then the lock taken at 0.65 s has been
    // released again.
    EXPECT_NEAR(SecondsUntil([&] { return mode().gameUI->MenuItemsShown(); }), 2.15, 0.05);
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    EXPECT_EQ(state(), GameState::GS_IDLE) << "the round waits for Play";
    EXPECT_FALSE(OnboardingManager::ShouldPlayTutorialSequence());
}

TEST_F(Onboarding, APlayedTutorialIsNotPlayedAgainAtTheNextLaunch) {
    Launch();
    EXPECT_TRUE(OnboardingManager::ShouldPlayTutorialSequence());
    // Only the tutorial is marked as played. The stage stays at 0, so it is this mark and not the
    // stage that keeps the intro away.
    OnboardingManager::SetHasPlayedTutorialSequence();
    Launch();
    EXPECT_EQ(OnboardingManager::CurrentState(), OnboardingState::OS_0_ForcedCoins) << "no job reward yet";
    EXPECT_FALSE(OnboardingManager::ShouldPlayTutorialSequence());
    EXPECT_EQ(state(), GameState::GS_IDLE) << "no intro: the round waits for Play";
}

TEST_F(Onboarding, TheFirstRoundOfALaunchEndsThePreFirstGame) {
    StoreReturningPlayer();
    Launch();
    EXPECT_TRUE(OnboardingManager::IsPreFirstGame());
    // The launch alone leaves the flag set, even after the boot sequence. Starting a round is what
    // clears it.
    StartRound();
    EXPECT_FALSE(OnboardingManager::IsPreFirstGame());
}

}  // namespace
