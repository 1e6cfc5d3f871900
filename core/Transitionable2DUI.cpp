/*
 * Slides the panel between anchored position zero, its place when shown, and a point computed from
 * its own size. Both transitions go through slide, which replaces running tweens unless told
 * otherwise. _uiVisible changes when a transition is requested, not when the slide ends, so
 * TransitionIn works again while the panel is still sliding out.
 */
#include "core/Transitionable2DUI.h"

#include "engine/scene/SceneObject.h"

using QvLib::QvTween;

void Transitionable2DUI::onCreated() {
    setUp();
}

// Panels often wait inactive, never created, until their first slide.
void Transitionable2DUI::setUp() {
    if (!_transform) _transform = engine::Handle<engine::ui::UiRect>(object().get<engine::ui::UiRect>());
    // The eases are chosen again from postInertia here, replacing whatever the two fields held.
    _easeInType = postInertia ? QvTween::EaseType::EaseInBack : QvTween::EaseType::EaseIn;
    _easeOutType = postInertia ? QvTween::EaseType::EaseOutBack : QvTween::EaseType::EaseOut;
}

engine::Vec2 Transitionable2DUI::OffScreenPosition() {
    if (!_transform) return engine::Vec2(0.0f);
    // With top set, a panel 200 high waits at y = 220, or at -220 when inverted.
    const float side = invert ? -1.0f : 1.0f;
    const engine::Vec2 size = _transform->size();
    if (top) return engine::Vec2(0.0f, side * kOffScreenFactor * size.y);
    return engine::Vec2(side * kOffScreenFactor * size.x, 0.0f);
}

void Transitionable2DUI::TransitionIn(float delay, bool instantly) {
    if (_uiVisible) return;
    _uiVisible = true;
    if (!created()) setUp();
    if (!_transform) return;
    _transform->setAnchoredPos(OffScreenPosition());
    slide(engine::Vec2(0.0f), _easeInType, delay, instantly, true);
    // Activation comes after the jump off screen, so the panel does not flash at its old place
    // first.
    object().setActive(true);
}

void Transitionable2DUI::TransitionOut(float delay, bool instantly) {
    _uiVisible = false;
    if (!created()) setUp();
    if (!_transform) return;
    slide(OffScreenPosition(), _easeOutType, delay, instantly, false);
}

void Transitionable2DUI::slide(engine::Vec2 to, QvTween::EaseType ease, float delay, bool instantly,
                               bool setActive) {
    // Without this, an earlier slide out could go on pulling at the panel and deactivate it after
    // it was shown again.
    if (!ignoreAnimation) QvTween::DestroyTweens(*_transform);
    // An instant slide has zero duration but still waits for its delay.
    QvTween::TweenPosition(*_transform, ease, instantly ? 0.0f : duration, to, {.setActive = setActive, .delay = delay});
}
