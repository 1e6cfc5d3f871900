// The autoplay's screenshot moments against a real game over: a moment the sequence reaches is taken,
// one it never reaches ends the run with an error instead of playing on for ever. And its replay:
// round after round, through the prize a full gift meter gives.
#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "progression/TaskManager.h"
#include "engine/app/App.h"
#include "round/DevRoundScript.h"
#include "round/InGameUI.h"
#include "tests/support/RoundFixture.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/PrizeFlow.h"

using BriskoTools::GameState;

namespace {

class DevRoundScriptShot : public test::RoundFixture {
  protected:
    // A round that has just ended in a crash, with the autoplay waiting for its picture.
    DevRoundScript& EndedRound(float secondsIn) {
        Build();
        QuietPlay();
        auto& script = world->create("DevRoundScript").add<DevRoundScript>();
        script.shotPath = "/nonexistent-folder/shot.png";
        script.shotIntoGameOver = secondsIn;
        frames(2);
        mode().TriggerGameOver();
        return script;
    }
    engine::LogCapture log;
};

TEST_F(DevRoundScriptShot, AMomentPastTheGameOverQuitsWithAnErrorInsteadOfReplaying) {
    DevRoundScript& script = EndedRound(30.0f);
    const int rounds = script.roundsStarted;
    ASSERT_TRUE(RunUntil([&] { return log.contains(engine::LogLevel::Error, "No screenshot"); }, 12.0));
    EXPECT_EQ(engine::App::requestedExitCode(), 1);
    EXPECT_EQ(script.roundsStarted, rounds) << "no new round";
    EXPECT_EQ(state(), GameState::GS_ENDING);
}

TEST_F(DevRoundScriptShot, AMomentWithinTheGameOverTakesTheShotThere) {
    EndedRound(2.6f);
    ASSERT_TRUE(RunUntil([&] { return log.contains(engine::LogLevel::Error, "Screenshot could not be saved"); }, 12.0));
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, "No screenshot"));
    // Nothing is drawn in a test world, so the picture fails, and says so in the exit code.
    EXPECT_EQ(engine::App::requestedExitCode(), 1);
}

// Each press on the game-over card starts its fade out again: pressed every other frame it never went
// and the autoplay stood at the first card for good; the prize screen and the costume screen a full
// gift meter brings held it too.
using DevRoundScriptReplay = test::RoundFixture;

TEST_F(DevRoundScriptReplay, TheAutoplayPlaysRoundAfterRoundThroughAFullGiftMetersPrize) {
    SaveManager::SetInt(TaskManager::CURRENT_GIFT_PROGRESS_SCORE, 24);
    Build();
    auto& script = world->create("DevRoundScript").add<DevRoundScript>();
    bool prizeShown = false, costumesShown = false;
    double played = 0.0;
    const bool replayed = RunUntil(
        [&] {
            const PrizeFlow* flow = engine::Scene::findFirst<PrizeFlow>();
            prizeShown = prizeShown || (flow && flow->PrizeScreenShown());
            costumesShown = costumesShown || (CostumeScreen::Instance() && CostumeScreen::Instance()->Showing());
            // Every round ends two seconds in, its score still low.
            played = state() == GameState::GS_PLAYING ? played + 1.0 / 64.0 : 0.0;
            if (played > 2.0) mode().TriggerGameOver();
            return script.roundsStarted >= 4;
        },
        240.0);
    EXPECT_TRUE(replayed) << "rounds started: " << script.roundsStarted;
    EXPECT_TRUE(prizeShown) << "the first round's end fills the meter";
    EXPECT_TRUE(costumesShown) << "the free item shows on the costume screen";
}

}  // namespace
