#include "core/PulseImage.h"

#include "core/qvlib/QvTween.h"
#include "engine/scene/SceneObject.h"

using QvLib::QvTween;

void PulseImage::onEnabled() {
    if (!_image) _image = engine::Handle<engine::ui::UiImage>(object().get<engine::ui::UiImage>());
    if (!_image) return;
    QvTween::DestroyTweens(*_image);
    // The pulse starts from the resting scale, not from wherever the last one was cut off.
    _image->rect().setScale(1.0f);
    QvTween::TweenScale(_image->rect(), QvTween::EaseType::EaseInOut, timer, scale, {.looping = true});
}
