/*
 * Clears the previous pulse on each call, then hides the badge or starts a looping scale tween.
 */
#include "core/AlertBug.h"

#include "core/qvlib/QvTween.h"
#include "engine/scene/SceneObject.h"

using QvLib::QvTween;

void AlertBug::onCreated() {
    if (!_image) _image = engine::Handle<engine::ui::UiImage>(object().get<engine::ui::UiImage>());
    object().setActive(false);
}

void AlertBug::SetAlertNotification(bool enabled) {
    // Tweens go first, so none is left to overwrite the scale reset below.
    QvTween::DestroyTweens(object());
    transform().setLocalScale(engine::Vec3(1.0f));
    if (!enabled) {
        object().setActive(false);
        return;
    }
    // The pulse's activation shows the badge.
    if (auto* rect = object().get<engine::ui::UiRect>())
        QvTween::TweenScale(*rect, QvTween::EaseType::EaseInOut, kPulseTime, kPulseScale, {.looping = true});
}
