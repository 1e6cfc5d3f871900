// A slow swing about the vertical axis, for props that should not stand dead still.
#pragma once
#include "engine/scene/Component.h"

class IdleRotator : public engine::Component {
  public:
    float _currentUnitTimer = 0.0f;
    float maxAngle = 45.0f;
    float speed = 1.0f;

    void onEnabled() override { _currentUnitTimer = 0.0f; }
    void onFrame() override;
};
