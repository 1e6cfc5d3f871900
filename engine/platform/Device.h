// The device as the game sees it: gyroscope switch and rate, OS description and app version.
#pragma once
#include <string>

#include "engine/math/Math.h"

namespace engine {

class Device {
public:
    static bool gyroscopeEnabled();
    static void setGyroscopeEnabled(bool on);
    // Unbiased rotation rate in rad/s; zero without a sensor (the desktop has none).
    static Vec3 gyroscopeRate();
    static std::string osDescription();
    static std::string appVersion();
};

}  // namespace engine
