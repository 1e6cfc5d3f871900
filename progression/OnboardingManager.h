// Where a new player stands in the onboarding, as the round asks it: the stored stage, whether the
// first round of this launch is still to come and whether the in-round tutorial is pending. The
// stages' goals (jobs, prizes) and the boot sequence are not part of this class yet, so the stage
// never moves on and the pre-first update starts nothing.
#pragma once
#include "engine/scene/Component.h"
#include "progression/OnboardingState.h"
#include "core/GameState.h"

class OnboardingManager : public engine::Component {
  public:
    static OnboardingManager* Instance();

    // Without an onboarding manager in the scene: no first game, no tutorial.
    static bool IsPreFirstGame();
    static bool ShouldPlayTutorialSequence();
    static void SetHasPlayedTutorialSequence();
    static void OnPreFirstUpdate();
    static OnboardingState CurrentState();

    OnboardingState _currentState = OnboardingState::OS_0_ForcedCoins;
    bool _isFirstGame = true;
    bool _hasCompletedTutorialSequence = false;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    void OnGameStateChange(BriskoTools::GameState oldGS, BriskoTools::GameState newGS);
};
