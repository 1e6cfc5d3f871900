/*
 * Animates a text element's size and colour in unscaled time. Pulse and Reset set the timer and a
 * target colour, and onFrame moves the text towards them; outside onFrame the only colour write is
 * an instant Reset. The static calls go to the singleton and do nothing when there is none.
 */
#include "round/UIEffectHandler.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"

namespace {
bool IsWhite(const engine::Color& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f; }
}  // namespace

UIEffectHandler* UIEffectHandler::Instance() { return engine::Singleton<UIEffectHandler>::get(); }

void UIEffectHandler::TriggerPulse(const engine::Color& colour) {
    if (UIEffectHandler* e = Instance()) e->Pulse(colour);
}

void UIEffectHandler::ResetColour(bool instantly, bool gameOverVersion) {
    if (UIEffectHandler* e = Instance()) e->Reset(instantly, gameOverVersion);
}

void UIEffectHandler::onCreated() {
    engine::Singleton<UIEffectHandler>::claim(*this, engine::SingletonPolicy::KeepBoth);
    if (!element) element = engine::Handle<engine::ui::UiText>(object().get<engine::ui::UiText>());
    if (const engine::ui::UiText* t = element.get()) _defaultColor = t->color();
    Reset(false, false);
}

void UIEffectHandler::Pulse(const engine::Color& colour) {
    _triggerPulse = true;
    _timer = 0.0f;
    _scale = defaultPulseScale;
    _duration = defaultPulseDuration;
    // White means no tint of its own: the current target colour stays.
    if (!IsWhite(colour)) _color = colour;
}

void UIEffectHandler::Pulse(const engine::Color& colour, float scale) {
    Pulse(colour);
    _scale = scale;
}

void UIEffectHandler::Reset(bool instantly, bool gameOverVersion) {
    useGameOverColor = gameOverVersion;
    _color = GetCurrentDefaultColor();
    if (instantly)
        if (engine::ui::UiText* t = element.get()) t->setColor(_color);
}

void UIEffectHandler::onFrame() {
    const float dt = engine::Time::unscaledDelta();
    if (_triggerPulse) {
        _timer += dt;
        const float half = _duration / 2.0f;
        float scale = 1.0f;
        // Past the end scale is still 1, so the write below leaves the object at its normal size.
        if (_timer > _duration) {
            _triggerPulse = false;
            _timer = _duration;
        } else if (_timer <= half) {
            // With the defaults, 0.0625 s in gives 1.025, 0.125 s gives the peak of 1.05, and by
            // 0.25 s it is back at 1.
            scale = engine::math::lerp(1.0f, _scale, std::clamp(_timer / half, 0.0f, 1.0f));
        } else {
            scale = engine::math::lerp(_scale, 1.0f, std::clamp((_timer - half) / half, 0.0f, 1.0f));
            _color = GetCurrentDefaultColor();
        }
        object().transform().setLocalScale(engine::Vec3(scale, scale, 1.0f));
    }
    engine::ui::UiText* t = element.get();
    if (!t) return;
    const float rate = useGameOverColor ? kGameOverColourRate : kColourRate;
    // At 60 frames a second the normal rate closes about a sixth of the gap per frame; the clamp
    // stops a long frame from overshooting.
    const float k = std::clamp(dt * rate, 0.0f, 1.0f);
    t->setColor(engine::Color::lerp(t->color(), _color, k));
}
