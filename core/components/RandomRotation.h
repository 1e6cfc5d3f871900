// Turns its object to a random orientation each time it is enabled.
#pragma once
#include "engine/scene/Component.h"

class RandomRotation : public engine::Component {
  public:
    void onEnabled() override;
};
