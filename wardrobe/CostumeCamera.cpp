/*
 * Moves the prop point and scales the conductor model, both relative to the values recorded at
 * set-up. Each entry point that changes them runs the set-up first, since those values are what it
 * returns to. SetTargetScale only stores a copy of the curve; onFrame plays it as a factor on the
 * recorded scale.
 */
#include "wardrobe/CostumeCamera.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void CostumeCamera::onFirstFrame() { Initialize(); }

void CostumeCamera::Initialize() {
    if (_initialized) return;
    if (engine::SceneObject* p = propOffsetPoint.get()) {
        _defaultPropOffset = p->transform().localPosition();
        // Counts as done only once the prop point was found; until then each call tries again.
        _initialized = true;
    }
    if (engine::SceneObject* c = _conductor.get()) {
        _defaultLocalScale = c->transform().localScale();
        _defaultLocalRotationEulers = engine::math::eulerAngles(c->transform().localRotation());
    }
}

void CostumeCamera::UpdatePropRootPos(CostumeFlag bodyFlag) {
    // Asked before the first frame (the screen opens on its own first frame): set up now.
    Initialize();
    engine::SceneObject* p = propOffsetPoint.get();
    if (!_initialized || !p) return;
    engine::Log::info("Updating Prop Root Position");
    p->transform().setLocalPosition(bodyFlag == CostumeFlag::CHICKEN ? chickenPropOffset : _defaultPropOffset);
}

void CostumeCamera::SetVisible(bool visible) {
    engine::SceneObject* c = _conductor.get();
    if (c && c->activeOwn() != visible) c->setActive(visible);
}

void CostumeCamera::SetTargetScale(const engine::Curve* curve, float duration) {
    Initialize();
    _targetScaleAnimationCurve = curve ? std::optional<engine::Curve>(*curve) : std::nullopt;
    _currentScaleDuration = 0.0f;
    isOverridingScale = curve != nullptr;
    _targetScaleDuration = duration;
}

void CostumeCamera::onFrame() {
    if (!isOverridingScale) return;
    engine::SceneObject* c = _conductor.get();
    if (!c) return;
    // Read before time is added: 0.5 s with frames of 0.2 s samples the curve at 0, 0.4 and 0.8,
    // then 0.6 s passes the end and the recorded scale returns. A zero duration samples at 1.
    const float t = _targetScaleDuration > 0.0f ? _currentScaleDuration / _targetScaleDuration : 1.0f;
    c->transform().setLocalScale(_defaultLocalScale * _targetScaleAnimationCurve->evaluate(t));
    _currentScaleDuration += engine::Time::delta();
    if (_currentScaleDuration > _targetScaleDuration) {
        _currentScaleDuration = _targetScaleDuration;
        isOverridingScale = false;
        c->transform().setLocalScale(_defaultLocalScale);
    }
}
