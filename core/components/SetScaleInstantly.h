// Halves its object's size when created.
#pragma once
#include "engine/scene/Component.h"

class SetScaleInstantly : public engine::Component {
  public:
    static constexpr float kScale = 0.5f;
    void onCreated() override;
};
