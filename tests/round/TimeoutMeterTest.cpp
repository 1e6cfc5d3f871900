// The time-out meter: its target, charging one step per score report, the refusal before it is full,
// the tap hint of a job's meter, the halt with the maestro costume worn for the moment only, the show
// (music set, dreamy eyes, sparkles, zoom) and the resume.
#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "core/TutorialTapIndicator.h"
#include "engine/anim/Animator.h"
#include "engine/render/Particles.h"
#include "round/Conductor_Static.h"
#include "round/SmoothCamera.h"
#include "wardrobe/Conductor_Eyes.h"
#include "wardrobe/CostumeSetter.h"
#include "progression/JobManager.h"
#include "round/GameMode_Zorvik.h"
#include "round/InGameUI.h"
#include "round/TimeoutManager.h"
#include "tests/support/RoundFixture.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeFlag.h"
#include "wardrobe/ItemManagement.h"

namespace {

using test::RoundFixture;
using BriskoTools::GameState;

// Drives the time-out meter inside a whole running round and checks the meter, the round's state
// and the show against each other. The set-up plays up to the first tapped car and then stops
// further traffic, so the cars and scores in a test are its own. A test fills the meter by
// reporting score changes, spends it with a button press and lets frames of 1/64 s pass before
// looking at the result. The order matters: a press counts only once the meter is full, and only
// while the round is in play.
class TimeoutMeter : public RoundFixture {
  protected:
    void SetUp() override {
        Build();
        StartRound();
        // Set after StartRound, because the round must be running first; a gap of 1e9 seconds
        // never ends within a test, so no spawned car can disturb the counts.
        spawner()._spawnTargetTimer = 1e9f;
    }
    TimeoutManager& meter() const { return *TimeoutManager::Instance(); }
    void Charge(int reports) {
        for (int i = 0; i < reports; ++i) meter().OnScoreChange();
    }
    std::string StoredHat() const { return SaveManager::GetString(ItemManagement::kHatKey, "(none)"); }
};

// The base is 15 steps: 15 * 0.9 = 13.5 goes to 14, 15 * 0.75 = 11.25 to 11 and 15 * 0.5 = 7.5 to
// 8. A job's target is a flat 10, so the same 0.9 that gave 14 no longer matters there.
TEST_F(TimeoutMeter, TheTargetIsFifteenStepsTimesTheChargeSkillRoundedHalfToEvenOrTenForAJob) {
    struct Case {
        float chargeSpeed;
        bool job;
        int target;
    };
    for (const Case& c : {Case{1.0f, false, 15}, Case{0.9f, false, 14}, Case{0.75f, false, 11}, Case{0.5f, false, 8},
                          Case{0.9f, true, 10}}) {
        SCOPED_TRACE(c.chargeSpeed);
        EXPECT_EQ(TimeoutManager::TargetFor(c.chargeSpeed, c.job), c.target);
    }
    EXPECT_EQ(meter()._targetScore, 15) << "the default costume charges at the base speed";
    EXPECT_TRUE(meter().Shown()) << "in play the meter shows";
}

TEST_F(TimeoutMeter, ItFillsOneStepPerReportAndRefusesATapUntilFull) {
    // One report short of full, 14 of 15, is the last count at which a tap must still be refused.
    Charge(meter()._targetScore - 1);
    EXPECT_FALSE(meter()._canPress);
    meter().OnButtonPress();
    EXPECT_FALSE(meter()._triggered) << "a tap before it is full changes nothing";
    // One second lets the shown fill come to rest near 14/15, about 0.933. A single step is worth
    // about 0.067, so the tolerance of 0.01 still catches a count that is one off.
    frames(64);
    EXPECT_NEAR(meter().FillAmount(), 14.0f / 15.0f, 0.01f);
    Charge(1);
    EXPECT_TRUE(meter()._canPress);
    Charge(5);
    EXPECT_EQ(meter()._currentScore, meter()._targetScore) << "a full meter stops counting";
}

TEST_F(TimeoutMeter, ATimeOutHaltsTheTrafficInTheMaestroCostumeForRealSecondsThenGivesEverythingBack) {
    const Costume* maestro = ItemManagement::CostumeFromFlag(CostumeFlag::MAESTRO);
    ASSERT_NE(maestro, nullptr);
    // Owned, so wearing it could be stored.
    for (const auto& item : maestro->requiredItems) item->Unlock();
    // Both the worn hat and the stored key are noted before the time-out, since wearing a costume
    // and storing it are separate effects and each is checked on its own.
    const EquippableItem* hatBefore = ItemManagement::currentHat();
    const std::string storedBefore = StoredHat();
    Car* car = SpawnCar(BriskoTools::CardinalDirection::CD_South, true, 0.3f);
    driver(*car)->ForceEngineStart(false, true);
    frames(8);
    Charge(meter()._targetScore);
    meter().OnButtonPress();
    ASSERT_TRUE(meter()._triggered);
    EXPECT_TRUE(mode().timedOut);
    EXPECT_TRUE(ItemManagement::IsUsingCostume(CostumeFlag::MAESTRO));
    EXPECT_EQ(StoredHat(), storedBefore) << "the maestro's hat is worn, never stored";
    // The time-out flag is up at once, but the drivers are looked at after two frames, which also
    // count towards the time-out's length below.
    frames(2);
    EXPECT_FALSE(driver(*car)->IsReleased()) << "every car is halted";
    // The length in frames: a timer of 5 seconds, for example, would be 320 frames.
    const int runFrames = static_cast<int>(meter()._timerMax * 64.0f);
    // With the two frames already run this reaches runFrames - 2, so the halt must still hold; the
    // two frames after it land on runFrames exactly, where it must be over.
    frames(runFrames - 4);
    EXPECT_TRUE(mode().timedOut) << "still halted just before the end";
    frames(2);
    EXPECT_FALSE(meter()._triggered) << "a timer that lands exactly on the length ends too";
    EXPECT_FALSE(mode().timedOut);
    EXPECT_EQ(ItemManagement::currentHat(), hatBefore) << "the items worn before come back";
    EXPECT_EQ(StoredHat(), storedBefore) << "and their restore stores nothing either";
    EXPECT_EQ(meter()._currentScore, 0) << "charging starts again from zero";
}

// The hint hangs on the target alone: the job's target brings it up, while a normal 15 and a
// skilled costume's 8 fill up without it, so a merely short meter is not enough.
TEST_F(TimeoutMeter, OnlyAJobsShortMeterShowsTheTapHintWhenFull) {
    struct Case {
        int target;
        bool hint;
    };
    for (const Case& c : {Case{TimeoutManager::kJobTarget, true}, Case{15, false}, Case{8, false}}) {
        SCOPED_TRACE(c.target);
        // Each case needs an empty, unpressable meter with the hint hidden. A full meter stops
        // counting, so without this reset the next case would start from the last one's result.
        meter()._currentScore = 0;
        meter()._canPress = false;
        meter().tutorialTapIndicator->Hide();
        meter()._targetScore = c.target;
        Charge(c.target);
        ASSERT_TRUE(meter()._canPress);
        EXPECT_EQ(meter().tutorialTapIndicator->IsEnabled(), c.hint);
    }
    meter().OnButtonPress();
    EXPECT_FALSE(meter().tutorialTapIndicator->IsEnabled()) << "spending the meter takes the hint away";
}

TEST_F(TimeoutMeter, ATimeOutConductsWithDreamyEyesUnderSparklesAndAShortZoomThenTakesItAllBack) {
    Conductor_Static& c = *GameMode_Zorvik::Conductor();
    const Conductor_Eyes& eyes = *c.costumeSetter->_conductorEyes;
    const engine::Animator& anim = *c.animator;
    // The controller in use before the time-out, kept to prove at the end that the conductor gets
    // the same one back.
    const auto defaults = anim.controller();
    CameraFocusOffset& focus = *mode().camera->_focusOffset;
    engine::Particles& sparkles = *meter()._expandingRingPS;
    Charge(meter()._targetScore);
    meter().OnButtonPress();
    ASSERT_TRUE(meter()._triggered);
    // The show is looked at one frame after the press, early enough for the zoom to be still on
    // its way in.
    frames(1);
    EXPECT_EQ(anim.controller(), c.anim_musicOverrideController) << "he conducts";
    EXPECT_EQ(eyes.variation(), EyeVariation::EV_DREAMY) << "over the maestro hat's own eyes";
    EXPECT_TRUE(focus._useLinearZoom);
    EXPECT_NEAR(focus._targetLinearOrthoSize, focus.defaultOrthographicSize * TimeoutManager::kZoomIn, 1e-4f);
    EXPECT_TRUE(sparkles.isEmitting());
    const float startRadius = sparkles.settings().shapeRadius;
    // Half a second more, well past the quarter second of the zoom, so the target size must be the
    // default again while the sparkles are still growing.
    frames(32);
    EXPECT_NEAR(focus._targetLinearOrthoSize, focus.defaultOrthographicSize, 1e-4f) << "and back after a quarter second";
    EXPECT_GT(sparkles.settings().shapeRadius, startRadius) << "the sparkles spread out";
    // A full quarter of the length on top of the 33 frames already run, so the first quarter is
    // surely over.
    frames(static_cast<int>(meter()._timerMax * 0.25f * 64.0f));
    EXPECT_FALSE(sparkles.isEmitting()) << "for the first quarter only";
    // Part of the time-out has gone by already, so a limit of its whole length is more than what
    // remains.
    ASSERT_TRUE(RunUntil([&] { return !meter()._triggered; }, meter()._timerMax));
    frames(1);
    EXPECT_EQ(anim.controller(), defaults);
    EXPECT_EQ(eyes.variation(), ItemManagement::currentHat()->eyeVariation) << "the worn hat's eyes again";
    // Compared exactly: the radius has to be put back to the kept default, not merely shrink
    // towards it, or each time-out would start its ring from a different size.
    EXPECT_EQ(sparkles.settings().shapeRadius, meter()._expandingRingDefaultRadius);
}

TEST_F(TimeoutMeter, AFinishedJobSetsOffTheSparklesRoundTheConductor) {
    engine::Particles& burst = *meter().taskCompleteParticles;
    EXPECT_FALSE(burst.isPlaying());
    // Raising the delegate by hand stands in for finishing a job, so the test needs no job to be
    // set up or played.
    JobManager::onJobLevelUpdateDelegate.raise(1);
    EXPECT_TRUE(burst.isPlaying());
    // The burst counts as playing straight away, but its particles are counted only after frames
    // in which it can emit.
    frames(2);
    EXPECT_GT(burst.particleCount(), 0);
}

TEST_F(TimeoutMeter, LeavingPlayHidesTheMeterAndEndsARunningTimeOut) {
    Charge(meter()._targetScore);
    meter().OnButtonPress();
    ASSERT_TRUE(mode().timedOut);
    mode().TriggerGameOver();
    // The meter is checked after two frames in the ending state, far fewer than a time-out lasts,
    // so its own timer cannot be what ended it.
    frames(2);
    ASSERT_EQ(state(), GameState::GS_ENDING);
    EXPECT_FALSE(meter().Shown());
    EXPECT_FALSE(meter()._triggered);
    EXPECT_FALSE(mode().timedOut);
    meter().OnButtonPress();
    EXPECT_FALSE(meter()._triggered) << "out of play a tap does nothing";
}

}  // namespace
