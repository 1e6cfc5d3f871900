/*
 * Shows a full-screen image at full opacity, fades it with a tween and hides it through a delayed
 * EndFlash, which also lets the next flash start.
 */
#include "round/camera/CameraFlash.h"

#include "core/qvlib/QvTween.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/SceneObject.h"

using QvLib::QvTween;

ENGINE_CALLABLE(CameraFlash, EndFlash);

void CameraFlash::TriggerFlash(float duration) {
    if (_flashInProgress) return;
    _flashInProgress = true;
    if (flashImage) {
        engine::Color full = flashColour;
        full.a = 1.0f;
        flashImage->setColor(full);
        flashImage->object().setActive(true);
        QvTween::DestroyTweens(*flashImage);
        QvTween::TweenColor(*flashImage, QvTween::EaseType::EaseOut, duration, engine::Color{0, 0, 0, 0});
    }
    // Scheduled even without an image, because EndFlash is what clears _flashInProgress; a 0.3
    // second flash ends after 0.8 seconds.
    callLater("EndFlash", duration + kHideAfterFade);
}

void CameraFlash::EndFlash() {
    if (flashImage) flashImage->object().setActive(false);
    _flashInProgress = false;
}
