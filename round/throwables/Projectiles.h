// The conductor's throwables. A loo roll bounces off cars (three times at most) and stays; a donut,
// a basketball, a parcel or a present that hits a car pulses it, plays a sound, disappears and raises
// the throwable-hit event with its kind. None of them can hit the conductor who threw it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "core/ThrowableItemType.h"

namespace engine {
class Body;
class Collider;
class Material;
class MeshVisual;
class SceneObject;
}  // namespace engine
namespace QvLib {
class SFXGroup;
}

// What every throwable shares: its body and collider, the spawn sound, and no contact with the thrower.
class Projectile : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    SoundGroup spawnSFX;
    // The thrower's collider, set by whoever spawns the throw.
    engine::Handle<engine::Collider> throwerCollider;

    void onFirstFrame() override;
    engine::Body* body() const;

  protected:
    // The car a collider belongs to hears the hit: it pulses.
    static bool PulseCar(const engine::SceneObject* hit);
    static void RaiseCollect(ThrowableItemType type);
};

class LooRollProjectile : public Projectile {
  public:
    static constexpr int kBounceLimit = 3;
    engine::Handle<engine::SceneObject> t;
    uint32_t vehicleCollisionMask = 0;
    int _bounceLimit = kBounceLimit;
    int _currentBounceCount = 0;

    void onFirstFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
};

class DonutProjectile : public Projectile {
  public:
    // rad/s about its own up axis, given at once; the body's angular-speed cap then holds it.
    static constexpr float kSpin = 500.0f;
    uint32_t vehicleCollisionMask = 0;
    SoundGroup collectSFX;
    std::vector<std::shared_ptr<engine::Material>> visualVariants;
    engine::Handle<engine::MeshVisual> renderer;
    ThrowableItemType _itemType = ThrowableItemType::DONUT;

    void onFirstFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
};

class BasketballProjectile : public Projectile {
  public:
    // The fastest launch; a target out of reach gets the furthest 45-degree throw along its line.
    static constexpr float kMaxLaunchSpeed = 20.0f;
    static constexpr int kLoudBounces = 3;
    uint32_t collectCollisionMask = 0;
    uint32_t groundCollisionMask = 0;
    float throwingAngle = 45.0f;
    SoundGroup collectSFX, bounceSFX;
    int _bounceCount = 0;
    ThrowableItemType _throwableType = ThrowableItemType::NONE;

    void Fire(const engine::Vec3& initialWorldPosition, const engine::Vec3& targetWorldPosition);
    // The launch velocity whose arc passes through finalPos at angle degrees; never NaN.
    static engine::Vec3 _CalcBallisticVelocityVector(const engine::Vec3& initialPos, const engine::Vec3& finalPos,
                                                     float angle, float gravityY);
    void FlagAsThrowableType(ThrowableItemType type) { _throwableType = type; }
    void onContactBegin(const engine::Contact& contact) override;
};
