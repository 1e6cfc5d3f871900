/*
 * Add sets a shared length and strength, and onFrame throws the camera to random points around its
 * rest position while the length lasts, then puts it back once the strength has run out. Each
 * enabled instance counts the shared values down.
 */
#include "traffic/emergencies/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace {
ENGINE_STATIC_RESET([] {
    CameraShake::shakeDuration = 0.0f;
    CameraShake::shakeAmount = 0.7f;
});
}

void CameraShake::onCreated() {
    if (!camTransform) camTransform = &object();
}

void CameraShake::onEnabled() {
    // Taken on each enable, so the camera should be at rest then; an offset present now would
    // become the rest position.
    if (engine::SceneObject* cam = camTransform.get()) originalPos = cam->transform().localPosition();
}

void CameraShake::Add() {
    shakeDuration = kAddDuration;
    shakeAmount = kAddAmount;
}

void CameraShake::onFrame() {
    engine::SceneObject* cam = camTransform.get();
    if (!cam) return;
    const float dt = engine::Time::delta();
    if (shakeDuration > 0.0f) {
        cam->transform().setLocalPosition(originalPos + engine::Random::shared().insideSphere() * shakeAmount);
        shakeDuration -= dt * decreaseFactor;
    }
    if (shakeAmount > 0.0f) {
        shakeAmount -= dt * decreaseFactor;
        return;
    }
    shakeDuration = 0.0f;
    shakeAmount = 0.0f;
    // Written every frame once settled, so other code cannot move this local position while the
    // component is enabled.
    cam->transform().setLocalPosition(originalPos);
}
