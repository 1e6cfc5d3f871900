/*
 * Setup places the text, stores its drift and target scale and schedules the object's destruction;
 * onFrame then moves and scales it until that moment.
 */
#include "core/PopupTextObject.h"

#include "core/UiWorldPosition.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

void PopupTextObject::onCreated() {
    // A handle that is already set is kept; only an empty one is looked up.
    if (!rect) rect = engine::Handle<engine::ui::UiRect>(object().get<engine::ui::UiRect>());
    if (!textField)
        textField = engine::Handle<engine::ui::UiText>(object().findInChildren<engine::ui::UiText>());
}

void PopupTextObject::Setup(engine::Vec2 screenPos, const std::string& text, float life,
                            engine::Vec3 movement, engine::Vec3 defaultScale, engine::Vec3 scale,
                            engine::Color tint) {
    UiWorldPosition::Set(object(), engine::Vec3(screenPos, 0.0f));
    if (textField) {
        textField->setText(text);
        textField->setColor(tint);
    }
    color = tint;
    transform().setLocalScale(defaultScale);
    lifetime = life;
    direction = movement;
    newScale = scale;
    engine::destroyAfter(object(), life);
}

void PopupTextObject::onFrame() {
    const float dt = engine::Time::delta();
    UiWorldPosition::Set(object(), UiWorldPosition::Get(object()) + direction * dt);
    // This is a share of the gap still left, so growth slows near newScale: a 0.02 second frame
    // with a lifetime of 2 closes 4% of it. The clamp keeps a long frame from overshooting.
    const float grow = engine::math::clamp01(dt * lifetime);
    transform().setLocalScale(engine::math::lerp(transform().localScale(), newScale, grow));
}
