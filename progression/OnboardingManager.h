// Where a new player stands in the onboarding: three stages stored across launches, which every
// subsystem asks with an equality test (a feature of one stage is off again at the next), whether the
// first round of this launch is still to come and whether the in-round tutorial is pending. It runs the
// boot sequence once the game is interactive (a brand-new player's scripted intro that starts the first
// round by itself, everyone else's wave) and, once a day, resets the interstitial count.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "progression/OnboardingState.h"
#include "core/GameState.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class SceneObject;
class SoundPlayer;
}  // namespace engine

class OnboardingManager : public engine::Component {
  public:
    static constexpr const char* kStageKey = "_onboardingStage";
    static constexpr const char* kDayKey = "_mostRecentOnboardingDay";
    // 1 once the first round's tutorial was played: a later launch neither replays it nor the intro.
    static constexpr const char* kTutorialPlayedKey = "_hasPlayedTutorialSequence";
    // The boot sequence's waits, in scaled seconds.
    static constexpr float kDressWait = 0.65f;
    static constexpr float kWaveWait = 0.5f, kMenuWait = 1.0f;
    static constexpr float kSongWait = 1.5f, kLookWait = 2.5f, kDropWait = 0.9f, kRagdollWait = 1.5f,
                           kZoomWait = 1.0f, kStartWait = 0.5f, kGreetWait = 1.5f;
    static constexpr float kDropJitter = 0.1f;
    static constexpr float kDropSpeed = 9.81f;

    static OnboardingManager* Instance();

    static bool CurrentStateAllowsFeature(OnboardingState os);
    static void ProgressState(OnboardingState state);
    // Without an onboarding manager in the scene: no first game, no tutorial.
    static bool IsPreFirstGame();
    static bool ShouldPlayTutorialSequence();
    static void SetHasPlayedTutorialSequence();
    static void OnPreFirstUpdate();
    static OnboardingState CurrentState();
    // The launch day as one number: the year's digits then the day of the year's (5 Jan 2024: 20245).
    static int DayNumber(int year, int dayOfYear);
    static int TodayNumber();

    void SetNewState(OnboardingState newState);
    OnboardingState OnBoardingState() const { return _onboardingState; }
    bool BootSequenceRunning() const { return _bootSequence.running(); }

    std::shared_ptr<const QvLib::SFXGroup> initialSongSFX, songInterruptSFX, itemHitSFX;
    std::vector<engine::Handle<engine::SceneObject>> itemToDrop;
    std::vector<std::shared_ptr<const QvLib::SFXGroup>> sfxForItem;
    engine::Vec3 itemDropPosition{0.0f, 6.0f, 0.0f};
    engine::Handle<engine::SceneObject> itemRemovalParticles;

    OnboardingState _onboardingState = OnboardingState::OS_0_ForcedCoins;
    int _currentStage = 0;
    bool _isFirstGame = true;
    bool _hasCompletedTutorialSequence = false;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    void OnGameStateChange(BriskoTools::GameState oldGS, BriskoTools::GameState newGS);
    void _CheckNewDay();
    engine::Routine BootSequence(bool intro);
    engine::SceneObject* DropItem(std::size_t index);

    engine::RoutineHandle _bootSequence;
    engine::Handle<engine::SoundPlayer> _song;
};
