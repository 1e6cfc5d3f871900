/*
 * Draws the title name with a drop shadow and slides it along an axis on request. Build makes both
 * labels and puts the component on their parent; onCreated notes the rest position and loads the
 * easing curve. Transition just arms the timer, and onFrame does the moving until the duration has
 * passed.
 */
#include "progression/Logo3D.h"

#include <algorithm>

#include "core/qvlib/QvTween.h"
#include "core/qvlib/TweenCurve.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/ScreenWidgets.h"

using engine::Vec2;

Logo3D& Logo3D::Build(engine::World& world, engine::SceneObject& parent) {
    engine::SceneObject& logo = ScreenWidgets::Node(world, parent, "TitleLogo", Vec2(0.5f, 1.0f), Vec2(0.0f, -240.0f),
                                                    Vec2(1000.0f, 320.0f));
    // The same drawn name in every language.
    auto& shadow = ScreenWidgets::Label(world, logo, "TitleShadow", Vec2(0.5f), Vec2(8.0f, -8.0f),
                                        Vec2(1000.0f, 320.0f), 210, {}, true);
    shadow.setText("ZORVIK");
    shadow.setColor(engine::Color{0.1f, 0.12f, 0.2f, 0.55f});
    auto& title = ScreenWidgets::Label(world, logo, "Title", Vec2(0.5f), Vec2(0.0f), Vec2(1000.0f, 320.0f), 210, {}, true);
    title.setText("ZORVIK");
    title.setColor(engine::Color{1.0f, 0.86f, 0.22f, 1.0f});
    return logo.add<Logo3D>();
}

void Logo3D::onCreated() {
    // Read once, because onFrame works out positions from this point and not from the previous
    // frame, so a repeated slide does not drift.
    if (const auto* rect = object().get<engine::ui::UiRect>()) _originPosition = rect->anchoredPos();
    transitionAnimCurve = engine::Resources::loadAsset<QvLib::TweenCurve>(
        std::string(QvLib::QvTween::kCurveFolder) + QvLib::QvTween::EaseName(QvLib::QvTween::EaseType::EaseInBack));
    Reset();
}

// Stops a slide where it stands: the position and the active flag are left alone.
void Logo3D::Reset() {
    _timer = 0.0f;
    _transitioning = false;
}

void Logo3D::Transition(bool transitionIn) {
    _in = transitionIn;
    _transitioning = true;
    _timer = 0.0f;
}

void Logo3D::onFrame() {
    if (!_transitioning) return;
    _timer += engine::Time::unscaledDelta();
    // A duration of zero or less goes straight to 1 and avoids dividing by zero. At 0.375 s of
    // 0.75 s this gives 0.5, which without a curve is 450 of the 900 units.
    const float p = transitionDuration > 0.0f ? std::clamp(_timer / transitionDuration, 0.0f, 1.0f) : 1.0f;
    if (_timer > transitionDuration) _transitioning = false;
    const float along = transitionAnimCurve ? transitionAnimCurve->curve.evaluate(p) : p;
    if (auto* rect = object().get<engine::ui::UiRect>())
        rect->setAnchoredPos(_originPosition + transitionAxis * transitionDistance * along);
    if (!_transitioning && hideOnComplete) object().setActive(false);
}
