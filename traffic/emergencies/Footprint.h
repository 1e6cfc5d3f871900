// A monster's footprint on the road: it removes itself after a while.
#pragma once
#include "engine/scene/Component.h"

class Footprint : public engine::Component {
  public:
    float lifetime = 2.5f;
    void onFirstFrame() override;
};
