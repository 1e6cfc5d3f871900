// The autoplay's screenshot moments against a real game over: a moment the sequence reaches is taken,
// one it never reaches ends the run with an error instead of playing on for ever.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/app/App.h"
#include "round/DevRoundScript.h"
#include "round/InGameUI.h"
#include "tests/support/RoundFixture.h"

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

}  // namespace
