/*
 * Turns the base's landings into footsteps. A landing swaps the foot and the twist, and the motion
 * that follows in the same frame begins to ease the body towards the new side. Sound, stopper and
 * shake wait for an emergency in play, while the foot swap and the footprint do not.
 */
#include "traffic/emergencies/GodzillaTrample.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "traffic/emergencies/CameraShake.h"
#include "traffic/emergencies/AnimalHopStopper.h"

namespace math = engine::math;

namespace {
constexpr float kEase = 5.0f;
}

GodzillaTrample::GodzillaTrample() {
    hopHeight = 0.5f;
    hopSpeed = 0.5f;
}

void GodzillaTrample::onCreated() {
    HopperBase::onCreated();
    targetTwistAngle = twistAngleMax;
    // A shake assigned beforehand is kept; otherwise the first one in the scene serves.
    if (!_shake) _shake = engine::Scene::findFirst<CameraShake>();
}

float GodzillaTrample::StartDelay() const {
    return randomizeStartTimer ? HopperBase::StartDelay() : 0.1f;
}

void GodzillaTrample::OnLanding() {
    if (EmergencyInPlay()) {
        if (AnimalHopStopper* stopper = hopBehaviour.get()) stopper->OnHopLand();
        PlayHop();
        if (CameraShake* shake = _shake.get(); shake && screenShake) shake->Add();
    }
    // Swapped before the print is placed, so the print falls on the new side: from the initial 1
    // the first landing gives -1, against the actor's right.
    footState = -footState;
    targetTwistAngle = -targetTwistAngle;
    if (engine::SceneObject* print = footprint.get()) {
        engine::Vec3 at = transform().position() + transform().right() * (footOffset * footState);
        at.y = kFootprintHeight;
        // Just the yaw is taken over, so the print lies flat although the body is leaning.
        const engine::Vec3 yaw = math::eulerAngles(transform().rotation());
        engine::Scene::instantiate(*print, at, math::euler(engine::Vec3(0.0f, yaw.y, 0.0f)));
    }
}

void GodzillaTrample::ActiveMotion(float, float dt) {
    // Clamped so that a long frame lands on the target instead of swinging past it.
    const float k = math::clamp01(kEase * dt);
    engine::Quat target;
    if (twistBody) {
        target = math::euler(engine::Vec3(0.0f, targetTwistAngle, 0.0f));
    } else if (alternateFeet) {
        // The pitch is half the roll: a maxPitch of 20 gives 10 and 20 degrees, both negated on
        // the other foot.
        target = math::euler(engine::Vec3(maxPitch * footState * 0.5f, 0.0f, maxPitch * footState));
    } else {
        return;
    }
    transform().setLocalRotation(math::slerp(transform().localRotation(), target, k));
}

void GodzillaTrample::InactiveMotion(float dt) {
    transform().setLocalRotation(
        math::slerp(transform().localRotation(), engine::Quat(1, 0, 0, 0), math::clamp01(kEase * dt)));
}
