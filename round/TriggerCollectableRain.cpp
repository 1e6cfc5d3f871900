/*
 * Makes coins fall around a locator by cloning a template object at random offsets. Bursts enter
 * through TriggerRain, which runs Rain as a routine; lone coins come from a repeating call to
 * RainAnIdleCollectable, started by OnGameStart and ended by OnGameEnd. Both paths end in
 * RainACollectable, which sets up one coin and drops it.
 */
#include "round/TriggerCollectableRain.h"

#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/FloatText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/CallRegistry.h"
#include "progression/OnboardingManager.h"
#include "round/CoinObject.h"
#include "round/CollectableObject.h"
#include "round/GameModeManager.h"
#include "round/GameMode_Zorvik.h"
#include "wardrobe/CostumeSkillManager.h"

using engine::Vec3;

// OnGameStart and OnGameEnd name this method by string, so a rename must change those strings too.
ENGINE_CALLABLE(TriggerCollectableRain, RainAnIdleCollectable);

void TriggerCollectableRain::TriggerRain(int coinOverride, bool sfx, int multiplesOf, bool backed) {
    startRoutine(Rain(coinOverride, sfx, multiplesOf, backed));
}

engine::Routine TriggerCollectableRain::Rain(int coinAmount, bool sfx, int multiplesOf, bool backed) {
    if (sfx && coinSpawnMelody) coinSpawnMelody->Play();
    co_await engine::wait::nextFrame();
    if (sfx) {
        if (coinSpawnSFX) coinSpawnSFX->Play();
        if (coinFallSFX) coinFallSFX->Play();
    }
    coinsToRain = coinAmount;
    int value = 1;
    // Twenty coins with multiplesOf 5 become four coins worth 5; 21 coins stay 21 coins worth 1.
    // The test for at least 2 comes first, so the remainder is never taken by zero.
    if (multiplesOf >= 2 && coinAmount % multiplesOf == 0) {
        engine::Log::info("Coin value increased, " + std::to_string(coinsToRain) + " is divisible by " +
                          std::to_string(multiplesOf));
        value = multiplesOf;
        coinsToRain = coinAmount / multiplesOf;
    }
    if (!locator || coinsToRain <= 0) co_return;
    if (GameMode_Zorvik* mode = GameMode_Zorvik::Instance()) mode->AllowTapCoinPrompt();
    for (int i = 0; i < coinsToRain; ++i) RainACollectable(value, sfx, backed);
}

CoinObject* TriggerCollectableRain::RainACollectable(int value, bool sfx, bool backed) {
    engine::SceneObject* templ = objectToRain.get();
    const engine::SceneObject* at = locator.get();
    if (!templ || !at) return nullptr;
    engine::RandomSource& rng = engine::Random::shared();
    // variance holds half the spread per axis, so 4 on x places a coin between -4 and +4 from the
    // locator.
    const float x = rng.rangeF(-variance.x, variance.x);
    const float y = rng.rangeF(-variance.y, variance.y);
    const float z = rng.rangeF(-variance.z, variance.z);
    engine::SceneObject& coin = engine::Scene::instantiate(*templ, at->transform().position() + Vec3(x, y, z),
                                                           engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Many coins are made in this frame: none of them plays its own spawn sound.
    if (auto* collectable = coin.get<CollectableObject>()) collectable->SilenceSpawnSound();
    auto* c = coin.get<CoinObject>();
    if (!c) return nullptr;
    c->SetValue(value);
    c->_fromBacklog = backed;
    c->Drop();
    c->containEnabled = sfx;
    return c;
}

void TriggerCollectableRain::OnGameStart() {
    // Without this, a second start would leave two repeating calls running.
    cancelCalls("RainAnIdleCollectable");
    if (BriskoTools::GameModeManager::IsTestMode() || CostumeSkillManager::IsTestMode()) return;
    // A multiplier of 1.25 gives c = 0.25 and a delay of 20 - 2.5 = 17.5 seconds; the clamp keeps
    // the delay between 10 and 20.
    const float c =
        engine::math::clamp01(CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType::CST_SKY_COIN_CHANCE) - 1.0f);
    engine::Log::info("Starting coin rain with " + engine::text::floatText(c) + "chance");
    _currentIdleCoinRainDelay = kIdleCoinDelay - 10.0f * c;
    callRepeating("RainAnIdleCollectable", _currentIdleCoinRainDelay, _currentIdleCoinRainDelay);
}

// The repeating call goes on while the round is not playing or the tutorial is due; those ticks
// simply drop nothing.
void TriggerCollectableRain::RainAnIdleCollectable() {
    const GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    if (!mode || mode->gameState != BriskoTools::GameState::GS_PLAYING) return;
    if (OnboardingManager::ShouldPlayTutorialSequence()) return;
    RainACollectable(1, false);
}

void TriggerCollectableRain::OnGameEnd() { cancelCalls("RainAnIdleCollectable"); }
