/*
 * Jitters a node's local position while a shared countdown runs, then lets the shared strength run
 * down to zero and puts the node back at its rest position.
 */
#include "round/camera/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {
ENGINE_STATIC_RESET([] {
    CameraShake::shakeDuration = 0.0f;
    CameraShake::shakeAmount = 0.7f;
});
}  // namespace

void CameraShake::onCreated() {
    // Falls back to the component's own node, so onEnabled has a position to record.
    if (!camTransform) camTransform = engine::Handle<engine::SceneObject>(object());
}

void CameraShake::onEnabled() {
    if (camTransform) originalPos = camTransform->transform().localPosition();
}

void CameraShake::Add() {
    shakeDuration = kAddDuration;
    shakeAmount = kAddAmount;
}

void CameraShake::onFrame() {
    if (!camTransform) return;
    engine::Transform& t = camTransform->transform();
    const float dt = engine::Time::delta();
    if (shakeDuration > 0.0f) {
        t.setLocalPosition(originalPos + engine::Random::shared().insideSphere() * shakeAmount);
        // At a decreaseFactor of 1, a shake from Add lasts 0.1 seconds. The countdown is static,
        // so every enabled shaker subtracts from the same value.
        shakeDuration -= dt * decreaseFactor;
    } else if (shakeAmount > 0.0f) {
        shakeAmount -= dt * decreaseFactor;
    } else {
        shakeDuration = 0.0f;
        shakeAmount = 0.0f;
        t.setLocalPosition(originalPos);
    }
}
