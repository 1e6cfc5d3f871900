// The coin rain over the crossroad: a burst of coins (a prize's coins, a song's reward, the game
// mode's coin burst), bundled into fewer coins of a larger value when the amount divides evenly, and
// during play a lone sky coin at an interval that the sky-coin skill shortens.
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {
class SceneObject;
}
namespace QvLib {
class SFXGroup;
}
class CoinObject;

class TriggerCollectableRain : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;
    static constexpr float kIdleCoinDelay = 20.0f;

    int coinsToRain = 0;
    engine::Handle<engine::SceneObject> objectToRain;
    engine::Handle<engine::SceneObject> locator;
    engine::Vec3 variance{4.0f, 1.0f, 5.0f};
    SoundGroup coinSpawnMelody, coinSpawnSFX, coinFallSFX;
    float _currentIdleCoinRainDelay = kIdleCoinDelay;

    // backed: the coins are a prize's that the pending-coin backlog holds.
    void TriggerRain(int coinOverride, bool sfx, int multiplesOf, bool backed = false);
    void OnGameStart();
    void OnGameEnd();
    // One coin worth value; contained while sfx.
    CoinObject* RainACollectable(int value, bool sfx, bool backed = false);
    void RainAnIdleCollectable();

  private:
    engine::Routine Rain(int coinAmount, bool sfx, int multiplesOf, bool backed);
};
