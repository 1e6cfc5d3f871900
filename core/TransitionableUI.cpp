/*
 * Moves the object a little closer to its target anchor on each OnUpdate. SetTarget only changes
 * where it is heading, while SetPosition jumps to an anchor without changing the target, so the
 * next updates glide on from there. Use both to place the text somewhere and keep it there.
 */
#include "core/TransitionableUI.h"

#include "core/UiWorldPosition.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

void TransitionableUI::onCreated() {
    // Inactive objects are searched too, so locators on a hidden interface are still found.
    if (!_locators)
        _locators = engine::Handle<CentralUILocators>(
            engine::Scene::findFirst<CentralUILocators>(engine::Inactive::Include));
}

engine::SceneObject* TransitionableUI::anchor(CentralUILocators::MainUILocator locator) const {
    return _locators ? _locators->Get(locator) : nullptr;
}

void TransitionableUI::OnUpdate() {
    engine::SceneObject* goal = anchor(_target);
    if (!goal) return;
    // A 0.02 second frame at speed 4 covers 8% of the distance left, so the glide slows as it
    // arrives. The clamp makes any frame over 0.25 seconds land on the goal instead of passing it.
    const float step = engine::math::clamp01(engine::Time::delta() * transitionSpeed);
    const engine::Vec3 from = UiWorldPosition::Get(object());
    UiWorldPosition::Set(object(), engine::math::lerp(from, UiWorldPosition::Get(*goal), step));
}

void TransitionableUI::SetPosition(CentralUILocators::MainUILocator locator) {
    // Without locators, or without an object for this anchor, the text stays where it is.
    if (engine::SceneObject* goal = anchor(locator))
        UiWorldPosition::Set(object(), UiWorldPosition::Get(*goal));
}

void TransitionableUI::SetActive(bool active) {
    object().setActive(active);
}

void TransitionableUI::SetText(const std::string& str) {
    if (text) text->setText(str);
}

engine::Color TransitionableUI::GetColor() const {
    return text ? text->color() : engine::Color{1, 1, 1, 1};
}

void TransitionableUI::SetColor(const engine::Color& color) {
    if (text) text->setColor(color);
}
