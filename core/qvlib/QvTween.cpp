/*
 * Each static tween call puts a new behaviour component on the target's own object and hands its
 * arguments straight to the behaviour's method of the same name with a p in front, which does the
 * set-up. The calls keep no state here, so the record of a running tween is its component. The
 * stop, destroy and query calls therefore work by looking up those components on the object, and
 * their Component overloads first step to the owner's object.
 */
#include "core/qvlib/QvTween.h"

#include "engine/scene/Scene.h"

namespace QvLib {
namespace {

// Indexed by the value of EaseType, so the order must follow the enum. The text is also the last
// part of the curve's asset path, so a renamed entry makes setUp load another path.
constexpr const char* kEaseNames[] = {
    "Linear",
    "EaseOut",
    "EaseIn",
    "EaseInOut",
    "EaseInBack",
    "EaseInTightBack",
    "EaseInLargeBack",
    "EaseOutBack",
    "EaseInOutBack",
    "EaseInBounce",
    "EaseInSingleBounce",
    "EaseOutBounce",
    "EaseInSmallBounce",
    "EaseInShudder",
};

// A behaviour already on the object is not reused, so a position tween and a colour tween can run
// side by side. For a renderer or a label, the object is the one that carries that component.
template <class Target>
QvTween::QvTweenBehaviour& attach(Target& target) {
    return target.object().template add<QvTween::QvTweenBehaviour>();
}

}  // namespace

std::string QvTween::EaseName(EaseType ease) {
    const auto i = static_cast<size_t>(ease);
    // There are 14 names, so 13 gives EaseInShudder and 14 gives the empty result; a negative
    // value turns into a huge unsigned index and fails the same test.
    return i < std::size(kEaseNames) ? kEaseNames[i] : "";
}

void QvTween::TweenPosition(engine::ui::UiRect& target, EaseType easeType, float time, engine::Vec2 position,
                            const TweenOptions& options) {
    attach(target).pTweenPosition(target, easeType, time, position, options);
}

void QvTween::TweenPosition(engine::Transform& target, EaseType easeType, float time, engine::Vec3 position,
                            const TweenOptions& options) {
    attach(target).pTweenPosition(target, easeType, time, position, options);
}

void QvTween::TweenColor(engine::ui::UiImage& target, EaseType easeType, float time, engine::Color color,
                         const TweenOptions& options) {
    attach(target).pTweenColor(target, easeType, time, color, options);
}

void QvTween::TweenColor(engine::ui::UiRawImage& target, EaseType easeType, float time, engine::Color color,
                         const TweenOptions& options) {
    attach(target).pTweenColor(target, easeType, time, color, options);
}

void QvTween::TweenColor(engine::ui::UiText& target, EaseType easeType, float time, engine::Color color,
                         const TweenOptions& options) {
    attach(target).pTweenColor(target, easeType, time, color, options);
}

void QvTween::TweenColor(engine::MeshVisual& target, EaseType easeType, float time, engine::Color color,
                         const TweenOptions& options) {
    attach(target).pTweenColor(target, easeType, time, color, options);
}

void QvTween::TweenColor(engine::SpriteVisual& target, EaseType easeType, float time, engine::Color color,
                         const TweenOptions& options) {
    attach(target).pTweenColor(target, easeType, time, color, options);
}

void QvTween::TweenScale(engine::ui::UiRect& target, EaseType easeType, float time, float scale,
                         const TweenOptions& options) {
    attach(target).pTweenScale(target, easeType, time, scale, options);
}

void QvTween::TweenScale(engine::ui::UiRect& target, EaseType easeType, float time, engine::Vec2 scale,
                         const TweenOptions& options) {
    attach(target).pTweenScale(target, easeType, time, scale, options);
}

void QvTween::TweenScale(engine::Transform& target, EaseType easeType, float time, float scale,
                         const TweenOptions& options) {
    attach(target).pTweenScale(target, easeType, time, scale, options);
}

void QvTween::TweenScale(engine::Transform& target, EaseType easeType, float time, engine::Vec3 scale,
                         const TweenOptions& options) {
    attach(target).pTweenScale(target, easeType, time, scale, options);
}

void QvTween::TweenSize(engine::ui::UiRect& target, EaseType easeType, float time, float size, const TweenOptions& options) {
    attach(target).pTweenSize(target, easeType, time, size, options);
}

void QvTween::TweenSize(engine::ui::UiRect& target, EaseType easeType, float time, engine::Vec2 size,
                        const TweenOptions& options) {
    attach(target).pTweenSize(target, easeType, time, size, options);
}

void QvTween::TweenSize(engine::ui::UiText& target, EaseType easeType, float time, float fontSize,
                        const TweenOptions& options) {
    attach(target).pTweenSize(target, easeType, time, fontSize, options);
}

void QvTween::TweenRotation(engine::ui::UiRect& target, EaseType easeType, float time, engine::Quat rotation,
                            const TweenOptions& options) {
    attach(target).pTweenRotation(target, easeType, time, rotation, options);
}

void QvTween::TweenRotation(engine::Transform& target, EaseType easeType, float time, engine::Quat rotation,
                            const TweenOptions& options) {
    attach(target).pTweenRotation(target, easeType, time, rotation, options);
}

void QvTween::TweenText(engine::ui::UiText& target, EaseType easeType, float time, std::string text,
                        const TweenOptions& options) {
    // The string was taken by value, so it is moved on and not copied again.
    attach(target).pTweenText(target, easeType, time, std::move(text), options);
}

void QvTween::DestroyTweens(engine::Component& owner) {
    DestroyTweens(owner.object());
}

void QvTween::DestroyTweens(engine::SceneObject& object) {
    // The behaviour's Stop and End are not run here, so the target keeps whatever value the last
    // frame gave it.
    for (QvTweenBehaviour* tween : object.getAll<QvTweenBehaviour>()) {
        tween->setEnabled(false);
        engine::destroy(*tween);
    }
}

void QvTween::StopTweens(engine::Component& owner) {
    StopTweens(owner.object());
}

void QvTween::StopTweens(engine::SceneObject& object) {
    // Stop removes each component itself; it cancels a pending TurnAround first and leaves the
    // target at its present value.
    for (QvTweenBehaviour* tween : object.getAll<QvTweenBehaviour>()) tween->Stop();
}

bool QvTween::HasActiveTweens(const engine::Component& owner) {
    return HasActiveTweens(owner.object());
}

bool QvTween::HasActiveTweens(const engine::SceneObject& object) {
    // Presence is the test, not movement: a tween still waiting out its delay, or a text tween
    // that shows nothing until its end, counts as active.
    return object.get<QvTweenBehaviour>() != nullptr;
}

}  // namespace QvLib
