// A plainer tilt of the rig with the device's turn: no dead zone, a fixed speed.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class CameraTiltOffset : public engine::Component {
  public:
    static constexpr float kThreshold = 0.2f;
    static constexpr float kSpeed = 2.0f;

    float _maxyOffset = 1.0f;
    float _maxxOffset = 1.0f;
    float _currentyOffset = 0.0f;
    float _currentxOffset = 0.0f;

    void onFrame() override;
    void Tilt(const engine::Vec3& rate, float dt);
};
