/*
 * Adds a twist and an optional change of size to the hop of its base class. ActiveMotion eases the
 * body towards a yaw angle whose sign OnLanding flips, and InactiveMotion eases rotation and scale
 * back to neutral.
 */
#include "traffic/emergencies/ChickenBounce.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "traffic/emergencies/AnimalHopStopper.h"

namespace math = engine::math;

namespace {
constexpr float kEase = 5.0f;
}

ChickenBounce::ChickenBounce() {
    hopHeight = 0.5f;
    hopSpeed = 0.5f;
}

void ChickenBounce::onCreated() {
    HopperBase::onCreated();
    // A random first side keeps a flock from twisting in step.
    targetTwistAngle = engine::Random::shared().value01() < 0.5f ? -twistAngleMax : twistAngleMax;
}

void ChickenBounce::OnLanding() {
    if (EmergencyInPlay()) {
        if (AnimalHopStopper* stopper = animalBehaviour.get()) stopper->OnHopLand();
        PlayHop();
    }
    targetTwistAngle = -targetTwistAngle;
}

void ChickenBounce::ActiveMotion(float h, float dt) {
    // A frame longer than 0.2 s would give a share above 1; the clamp makes it land on the target
    // instead of overshooting.
    const float k = math::clamp01(kEase * dt);
    if (twistEnabled) {
        const engine::Quat target = math::euler(engine::Vec3(0.0f, targetTwistAngle, 0.0f));
        transform().setLocalRotation(math::slerp(transform().localRotation(), target, k));
    }
    // Largest on the ground: with the defaults the scale is 1.3 at h = 0 and 1.0 at a height of
    // 0.5. A hopHeight of 0 would divide by zero.
    if (scaleWithHop && hopHeight != 0.0f)
        transform().setLocalScale(engine::Vec3(1.0f + additionalScale * (1.0f - std::fabs(h) / hopHeight)));
}

void ChickenBounce::InactiveMotion(float dt) {
    const float k = math::clamp01(kEase * dt);
    transform().setLocalRotation(math::slerp(transform().localRotation(), engine::Quat(1, 0, 0, 0), k));
    const engine::Vec3 s = transform().localScale();
    transform().setLocalScale(s + (engine::Vec3(1.0f) - s) * k);
}
