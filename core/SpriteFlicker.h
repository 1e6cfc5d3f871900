// Flips an interface picture between its pressed and unpressed sprites at a steady beat.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

class SpriteFlicker : public engine::Component {
  public:
    engine::ui::Sprite pressedSprite;
    engine::ui::Sprite unpressedSprite;
    // Seconds per sprite.
    float maxTimer = 1;
    float _timer = 0;
    bool _pressedShown = false;
    engine::Handle<engine::ui::UiImage> _image;

    void onCreated() override;
    void onFrame() override;

  protected:
    // Finds the image on this object when none is set; false when there is none.
    bool findImage();
    void showUnpressed();
};
