/*
 * Adds a spin to the base's bobbing, which moves the position and leaves the rotation free for it.
 */
#include "traffic/emergencies/GhostBob.h"

#include "engine/scene/SceneObject.h"

namespace {
constexpr float kSpinDegreesPerSecond = 100.0f;
}

GhostBob::GhostBob() {
    hopHeight = 2.0f;
    hopSpeed = 6.0f;
}

void GhostBob::onFirstFrame() {
    HopperBase::onFirstFrame();
    // Replaces a count set earlier. At hop speed 6 a landing comes about every 0.52 seconds, so
    // the spin reverses about every 1.05.
    targetHops = 2;
}

void GhostBob::OnLanding() {
    hopCount += 1;
    if (hopCount < targetHops) return;
    if (EmergencyInPlay()) PlayHop();
    hopCount = 0;
    spinDir = -spinDir;
}

void GhostBob::ActiveMotion(float, float dt) {
    const engine::Quat turn = engine::math::euler(engine::Vec3(0.0f, kSpinDegreesPerSecond * spinDir * dt, 0.0f));
    transform().setLocalRotation(transform().localRotation() * turn);
}
