// A "new" badge that pulses endlessly while it is shown.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

class NewAlert : public engine::Component {
  public:
    static constexpr float kPulseScale = 1.4f;
    static constexpr float kPulseTime = 0.4f;

    engine::Handle<engine::ui::UiImage> _image;

    void ShowAlertNotification(bool toShow);
};
