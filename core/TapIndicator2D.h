// An interface tap hint: a picture that flips between pressed and unpressed while it is shown.
#pragma once
#include "core/SpriteFlicker.h"

class TapIndicator2D : public SpriteFlicker {
  public:
    void Show();
    void Hide();
    void Reset();
};
