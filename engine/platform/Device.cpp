#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
bool g_gyro = false;
ENGINE_STATIC_RESET([] { g_gyro = false; });
}  // namespace

bool Device::gyroscopeEnabled() { return g_gyro; }
void Device::setGyroscopeEnabled(bool on) { g_gyro = on; }
Vec3 Device::gyroscopeRate() { return Vec3(0.0f); }

std::string Device::osDescription() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string Device::appVersion() { return "1.0.0"; }

}  // namespace engine
