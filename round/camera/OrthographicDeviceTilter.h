// Tilts the top-down view a little as the device turns, so the town shows its sides. The x axis only
// tilts one way and back.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class OrthographicDeviceTilter : public engine::Component {
  public:
    float _maxyOffset = 1.0f;
    float _maxxOffset = 1.0f;
    float _currentyOffset = 0.0f;
    float _currentxOffset = 0.0f;
    engine::Quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float deadzone = 0.4f;
    float maxAngle = 30.0f;
    float tiltSpeed = 0.5f;
    bool _firstTime = true;

    void onCreated() override;
    void onDisabled() override;
    void onFrame() override;
    void OnGameStart();
    // One frame of the tilt for a rotation rate (x, y) in radians per second.
    void Tilt(const engine::Vec3& rate, float dt);

    // Debug menu hooks: a number that parses replaces the field.
    void DebugChangeDeadzone(const char* text);
    void DebugChangeMaxAngle(const char* text);
    void DebugChangeTiltSpeed(const char* text);
};
