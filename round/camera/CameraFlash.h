// The full-screen photo flash: a colour at full strength fading to transparent black.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiImage.h"

class CameraFlash : public engine::Component {
  public:
    // The image stays up this long after its fade before it is hidden.
    static constexpr float kHideAfterFade = 0.5f;

    engine::Handle<engine::ui::UiImage> flashImage;
    engine::Color flashColour{1.0f, 1.0f, 1.0f, 1.0f};
    bool _flashInProgress = false;

    // A second call while a flash runs does nothing.
    void TriggerFlash(float duration);
    void EndFlash();
};
