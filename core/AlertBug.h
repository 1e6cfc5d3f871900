// A small alert badge on its own object: hidden until enabled, then pulsing endlessly.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

class AlertBug : public engine::Component {
  public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.4f;

    engine::Handle<engine::ui::UiImage> _image;

    void onCreated() override;
    void SetAlertNotification(bool enabled);
};
