/*
 * Checks the setting before the sensor, so switching tilt off silences the arrow keys too, which
 * are read only where there is no gyroscope.
 */
#include "round/camera/TiltRate.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"

namespace TiltRate {

engine::Vec3 Read() {
    if (!engine::Device::gyroscopeEnabled()) return engine::Vec3(0.0f);
    if (engine::Device::hasGyroscope()) return engine::Device::gyroscopeRate();
    using engine::Input;
    using engine::Key;
    // Opposite keys held together cancel to 0; Up alone gives -2.
    const float x = (Input::keyHeld(Key::Down) ? kKeyRate : 0.0f) - (Input::keyHeld(Key::Up) ? kKeyRate : 0.0f);
    const float y = (Input::keyHeld(Key::Right) ? kKeyRate : 0.0f) - (Input::keyHeld(Key::Left) ? kKeyRate : 0.0f);
    return engine::Vec3(x, y, 0.0f);
}

}  // namespace TiltRate
