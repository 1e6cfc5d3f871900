#include "core/NewAlert.h"

#include "core/qvlib/QvTween.h"

using QvLib::QvTween;

void NewAlert::ShowAlertNotification(bool toShow) {
    if (!_image) return;
    _image->object().setActive(toShow);
    QvTween::DestroyTweens(*_image);
    // The pulse starts from the resting scale, not from wherever the last one was cut off.
    _image->rect().setScale(1.0f);
    if (toShow)
        QvTween::TweenScale(_image->rect(), QvTween::EaseType::EaseInOut, kPulseTime, kPulseScale, {.looping = true});
}
