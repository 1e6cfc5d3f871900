#include "core/NewAlert.h"

#include "core/qvlib/QvTween.h"

using QvLib::QvTween;

void NewAlert::ShowAlertNotification(bool toShow) {
    if (!_image) return;
    _image->object().setActive(toShow);
    QvTween::DestroyTweens(*_image);
    if (toShow)
        QvTween::TweenScale(_image->rect(), QvTween::EaseType::EaseInOut, kPulseTime, kPulseScale, {.looping = true});
}
