#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/ServiceQueue.h"

namespace engine {
namespace {

struct DeviceState {
    bool gyro = false;
    int width = 540;
    int height = 960;
    std::optional<PixelRect> safeArea;
    std::optional<DeviceOrientation> override;
    std::optional<DeviceOrientation> sampled;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

ENGINE_STATIC_RESET([] { state() = DeviceState{}; });
ENGINE_SERVICE_PUMP([] { Device::sampleOrientation(); });

DeviceOrientation fromScreen() {
    const auto& s = state();
    if (s.override) return *s.override;
    if (s.width <= 0 || s.height <= 0) return DeviceOrientation::Unknown;
    return s.height > s.width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

}  // namespace

bool Device::gyroscopeEnabled() {
    return state().gyro;
}
void Device::setGyroscopeEnabled(bool on) {
    state().gyro = on;
}
Vec3 Device::gyroscopeRate() {
    return Vec3(0.0f);
}

std::string Device::osDescription() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string Device::appVersion() {
    return "1.0.0";
}

int Device::screenWidth() {
    return state().width;
}
int Device::screenHeight() {
    return state().height;
}

void Device::setScreenSize(int width, int height) {
    state().width = std::max(0, width);
    state().height = std::max(0, height);
}

PixelRect Device::safeArea() {
    const auto& s = state();
    const PixelRect screen{0, 0, s.width, s.height};
    if (!s.safeArea) return screen;
    const PixelRect& a = *s.safeArea;
    const int x0 = std::clamp(a.x, 0, s.width), y0 = std::clamp(a.y, 0, s.height);
    const int x1 = std::clamp(a.x + a.width, x0, s.width), y1 = std::clamp(a.y + a.height, y0, s.height);
    if (x1 == x0 || y1 == y0) return screen;
    return {x0, y0, x1 - x0, y1 - y0};
}

void Device::setSafeArea(const PixelRect& area) {
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0) {
        Log::warning("[Device] Ignored a safe area that is empty or off the screen; using the whole screen.");
        state().safeArea.reset();
        return;
    }
    state().safeArea = area;
}

void Device::clearSafeArea() {
    state().safeArea.reset();
}

DeviceOrientation Device::orientation() {
    const auto& s = state();
    return s.sampled ? *s.sampled : fromScreen();
}

void Device::setOrientationOverride(std::optional<DeviceOrientation> orientation) {
    if (orientation && (static_cast<int>(*orientation) < 0 || static_cast<int>(*orientation) > 6)) {
        Log::warning("[Device] Ignored an unknown orientation override.");
        orientation.reset();
    }
    state().override = orientation;
}

void Device::sampleOrientation() {
    state().sampled = fromScreen();
}

}  // namespace engine
