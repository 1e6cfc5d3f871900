#include "progression/OnboardingManager.h"

#include <algorithm>

#include "core/BuildOptions.h"
#include "core/GameMode_Base.h"
#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Singleton.h"

using BriskoTools::GameState;

OnboardingManager* OnboardingManager::Instance() {
    return engine::Singleton<OnboardingManager>::get();
}

bool OnboardingManager::IsPreFirstGame() {
    OnboardingManager* m = Instance();
    return m && m->_isFirstGame;
}

bool OnboardingManager::ShouldPlayTutorialSequence() {
    OnboardingManager* m = Instance();
    return m && !m->_hasCompletedTutorialSequence;
}

void OnboardingManager::SetHasPlayedTutorialSequence() {
    if (OnboardingManager* m = Instance()) m->_hasCompletedTutorialSequence = true;
}

void OnboardingManager::OnPreFirstUpdate() {}

OnboardingState OnboardingManager::CurrentState() {
    OnboardingManager* m = Instance();
    return m ? m->_currentState : OnboardingState::OS_2_AdRewards;
}

void OnboardingManager::onCreated() {
    engine::Singleton<OnboardingManager>::claim(*this);
    _isFirstGame = true;
    int stage = BuildOptions::ActiveIsTestMode() ? 2 : SaveManager::GetInt("_onboardingStage", 0);
    if (stage > 2) engine::Log::info("[ Onboarding ] Using old onboarding, correcting.");
    stage = std::clamp(stage, 0, 2);
    _currentState = static_cast<OnboardingState>(stage);
    _hasCompletedTutorialSequence = _currentState != OnboardingState::OS_0_ForcedCoins;
}

void OnboardingManager::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &OnboardingManager::OnGameStateChange);
}

void OnboardingManager::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &OnboardingManager::OnGameStateChange);
}

void OnboardingManager::OnGameStateChange(GameState oldGS, GameState newGS) {
    if (oldGS == GameState::GS_START && newGS == GameState::GS_PLAYING) _isFirstGame = false;
}
