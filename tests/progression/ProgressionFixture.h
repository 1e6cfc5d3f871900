// The whole game scene on a wall clock that stands still until told, with launches that keep the
// stored preferences and the game service (a new world on the same store), as a restarted game does.
#pragma once
#include <any>
#include <string>

#include "core/EventManager.h"
#include "core/SaveManager.h"
#include "engine/core/WallClock.h"
#include "progression/JobManager.h"
#include "progression/OnboardingManager.h"
#include "tests/support/RoundFixture.h"

namespace test {

class ProgressionFixture : public RoundFixture {
  protected:
    ProgressionFixture() : clock(engine::toTicks(2026, 3, 5, 10, 20, 30)) { engine::Clock::setWall(&clock); }
    ~ProgressionFixture() override { engine::Clock::setWall(nullptr); }

    // A player past onboarding: the daily draw, tutorial and intro done.
    static void StoreReturningPlayer(int jobsCompleted = 10) {
        SaveManager::SetInt(OnboardingManager::kStageKey, 2);
        SaveManager::SetInt(OnboardingManager::kTutorialPlayedKey, 1);
        SaveManager::SetInt(JobManager::kOnboardingPoolKey, 3);
        SaveManager::SetInt(JobManager::kJobsCompletedKey, jobsCompleted);
    }

    // Starts the game; with waitForBoot the boot sequence plays out first.
    void Launch(bool waitForBoot = true) {
        if (world->started()) {
            world.reset();
            world = std::make_unique<engine::World>();
        }
        RoundFixture::BuildScene();
        frames(2);
        if (waitForBoot) RunUntil([] { return !OnboardingManager::Instance()->BootSequenceRunning(); }, 12.0);
    }

    JobManager& jobs() const { return *JobManager::Instance(); }
    Job& job(int slot) const { return *jobs().GetJob(slot); }

    static void Raise(EventManager::JobEvent& e, int times = 1, const std::any& data = {}) {
        for (int i = 0; i < times; ++i) EventManager::Raise(e, data);
    }
    // The state as the filters read it, without the state's entry step.
    void SetStateQuietly(GameState s) { mode().gameState = s; }

    engine::FixedWallClock clock;
};

}  // namespace test
