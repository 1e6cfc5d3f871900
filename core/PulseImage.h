// Breathes an interface picture in and out for as long as it is shown.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

class PulseImage : public engine::Component {
  public:
    engine::Handle<engine::ui::UiImage> _image;
    // Seconds per breath in or out.
    float timer = 0.4f;
    float scale = 0.8f;

    void onEnabled() override;
};
