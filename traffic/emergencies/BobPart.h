// A decoration that bobs: it rises a little and settles back in half of each cycle and rests in the
// other half.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class BobPart : public engine::Component {
  public:
    engine::Vec3 originalOffset{0.0f};
    engine::Vec3 totalOffset{0.0f, 0.5f, 0.0f};
    float bobSpeed = 8.0f;
    float timer = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;
};
