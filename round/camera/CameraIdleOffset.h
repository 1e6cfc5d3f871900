// A slow drift of the camera rig around its rest, while the menu is up.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class CameraIdleOffset : public engine::Component {
  public:
    bool _isEnabled = false;
    float _idleTimer = 0.0f;
    float _idleTimerMAX = 1.0f;
    engine::Vec3 _idleTargetOffset{0.0f};
    engine::Vec3 idleOffsetLimits{1.0f};
    float idleSmoothSpeed = 5.0f;

    void Enable(bool on) { _isEnabled = on; }
    void onPhysicsStep() override;
};
