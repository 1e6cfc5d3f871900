// A pick-up lying in the scene: coins and gems, food, eggs, parcels and gift boxes. It refuses to be
// collected while young (0.75 s), as a dud or twice; once collected it plays its feedback, runs the
// reactions of its kind, bursts into parts or (a coin) flies to the coin counter, and is removed.
// Taps, cars running over edible ones and falling off the world collect it.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine
namespace QvLib {
class SFXGroup;
}

// A kind's reaction to its pick-up being collected by a tap (never when a car ran it over).
class CollectableReaction {
  public:
    virtual ~CollectableReaction() = default;
    virtual void OnCollection() = 0;
};

class CollectableObject : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    static constexpr float _timeBeforeCollectable = 0.75f;
    static constexpr float kExitHeight = -3.0f;
    static constexpr float kCollectedSpin = 1000.0f;
    static constexpr float kCoinFlightSeconds = 0.5f;

    bool isDud = false;
    bool _collected = false;
    float _lifetime = 0.0f;
    engine::Handle<engine::SceneObject> collectParticles;
    SoundGroup collectSound, spawnSound;
    std::vector<engine::Handle<engine::SceneObject>> explodeParts;
    float explosionForceMax = 150.0f;
    float explosionForceMin = 120.0f;
    engine::Handle<engine::SceneObject> baseLocator;
    float partLifetime = 3.0f;
    bool isEdible = false;
    bool forceCollectOnExitFrame = false;
    bool isCoin = false;
    engine::Handle<engine::Collider> interactionCollider;
    bool _collidedWithVehicle = false;
    // Set by whoever made it before its first frame: no spawn sound (a rain makes many at once).
    bool _spawnSilenced = false;

    // Where a collected coin flies, in world space; the coin counter keeps it.
    static inline std::optional<engine::Vec3> coinTarget;

    void onFirstFrame() override;
    void onFrame() override;

    // Collects now if allowed.
    virtual void Collect(const engine::Vec3& worldPos);
    void OnVehicleCollision();
    void OnAnyCollision() {}
    void DelayExplode(float delay);
    void ForceExplode();
    bool GetIsCoin() const { return isCoin; }
    bool CanExplode() const;
    void SilenceSpawnSound() { _spawnSilenced = true; }

  private:
    void Explode();
    void FlyAway();
};
