// The camera rig's pose and zoom for a screen held (or a window shaped) wider than tall.
#pragma once
#include "engine/math/Math.h"
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"

class LandscapeCameraOffset : public engine::Component {
  public:
    // Euler angles in degrees.
    engine::Vec3 landscapeLocalRotation{0.0f};
    float orthographicSizeMultiplier = 1.0f;
    engine::Vec3 _landscapeLocalPosition{0.0f};
    engine::Quat _landscapeLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isEnabled = false;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    // A desktop window is turned by reshaping it: its shape counts as a turn of the device even where
    // the edition leaves automatic rotation off.
    void onFrame() override;

    // orthographicSizeMultiplier in landscape, else 1.
    float GetOrthoMultiplier() const { return _isEnabled ? orthographicSizeMultiplier : 1.0f; }
    void OnDeviceRotate(engine::DeviceOrientation orientation);

  private:
    void ApplyPortrait();
    engine::DeviceOrientation _windowShape = engine::DeviceOrientation::Portrait;
};
