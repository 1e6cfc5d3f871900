/*
 * Answers the game's questions about the device by passing them to the renderer's Screen, SDL's
 * sensor API and the operating system. Orientation is sampled by the service pump and then held,
 * so readers between two samples agree even if the window or the override changes. The gyroscope
 * is looked up once, on first need. The gyroscope switch, override and sample are cleared by a
 * static reset; the headless flag and the opened sensor are kept outside that state.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/ServiceQueue.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// override is what was asked for and sampled is what readers see; the first reaches the second at
// the next sampleOrientation.
struct DeviceState {
    bool gyro = false;
    std::optional<DeviceOrientation> override;
    std::optional<DeviceOrientation> sampled;
};

// Mirrors the process's window, not game state, so tests never reset it.
bool g_headless = true;

// The first gyroscope SDL reports, opened on first use with a window; the process keeps it.
struct GyroSensor {
    bool tried = false;
    SDL_Sensor* sensor = nullptr;
};
GyroSensor& gyroSensor() {
    static GyroSensor g;
    // Leaving before tried is set while headless keeps the search open for when a window exists.
    if (g.tried || g_headless) return g;
    // Set before the attempt, so a machine without a sensor is searched once and not on each call.
    g.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return g;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
        g.sensor = SDL_SensorOpen(i);
        // A gyroscope that fails to open is passed over and the next one tried.
        if (g.sensor) {
            Log::info("[Device] Gyroscope found: " + std::string(SDL_SensorGetDeviceName(i) ? SDL_SensorGetDeviceName(i) : "unnamed"));
            break;
        }
    }
    return g;
}

DeviceState& state() {
    static DeviceState s;
    return s;
}

ENGINE_STATIC_RESET([] { state() = DeviceState{}; });
ENGINE_SERVICE_PUMP([] { Device::sampleOrientation(); });

DeviceOrientation fromScreen() {
    const auto& s = state();
    // The override comes before the size check, so it holds without a screen too.
    if (s.override) return *s.override;
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return DeviceOrientation::Unknown;
    // A square screen counts as landscape.
    return h > w ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

}  // namespace

bool Device::headless() { return g_headless; }
void Device::setHeadless(bool on) { g_headless = on; }

bool Device::gyroscopeEnabled() {
    return state().gyro;
}
void Device::setGyroscopeEnabled(bool on) {
    state().gyro = on;
}
bool Device::hasGyroscope() {
    return gyroSensor().sensor != nullptr;
}
Vec3 Device::gyroscopeRate() {
    SDL_Sensor* sensor = gyroSensor().sensor;
    if (!sensor) return Vec3(0.0f);
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_SensorGetData(sensor, data, 3) != 0) return Vec3(0.0f);
    return Vec3(data[0], data[1], data[2]);
}

std::string Device::osDescription() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string Device::appVersion() {
    return "1.0.0";
}

// The screen's size and safe area live with the renderer's Screen; these read and write it.
int Device::screenWidth() { return Screen::width(); }
int Device::screenHeight() { return Screen::height(); }

void Device::setScreenSize(int width, int height) { Screen::setSize(width, height); }

PixelRect Device::safeArea() {
    const int w = Screen::width(), h = Screen::height();
    const PixelRect screen{0, 0, w, h};
    const ScreenRect a = Screen::safeArea();
    // Edges are clamped, not sizes, so trimming one side leaves the other in place: on a screen
    // 1000 wide, x = -50 with width 200 gives edges 0 and 150. The far edge is never less than the
    // near one, so no size is negative.
    const int x0 = std::clamp(math::checkedCast<int>(a.x, 0), 0, w);
    const int y0 = std::clamp(math::checkedCast<int>(a.y, 0), 0, h);
    const int x1 = std::clamp(math::checkedCast<int>(a.x + a.width, w), x0, w);
    const int y1 = std::clamp(math::checkedCast<int>(a.y + a.height, h), y0, h);
    // An area wholly outside the screen collapses to nothing here and is answered with the whole
    // screen.
    if (x1 == x0 || y1 == y0) return screen;
    return {x0, y0, x1 - x0, y1 - y0};
}

void Device::setSafeArea(const PixelRect& area) {
    // Only the lower bounds are checked. An area reaching past the right or top edge is stored as
    // given and clipped on reading, against the screen size of that moment.
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0) {
        Log::warning("[Device] Ignored a safe area that is empty or off the screen; using the whole screen.");
        Screen::resetSafeArea();
        return;
    }
    Screen::setSafeArea(ScreenRect{static_cast<float>(area.x), static_cast<float>(area.y),
                                   static_cast<float>(area.width), static_cast<float>(area.height)});
}

void Device::clearSafeArea() { Screen::resetSafeArea(); }

DeviceOrientation Device::orientation() {
    const auto& s = state();
    // Before the first sample the answer is worked out live, so an override then shows at once.
    return s.sampled ? *s.sampled : fromScreen();
}

void Device::setOrientationOverride(std::optional<DeviceOrientation> orientation) {
    // An enum cast from a number can hold a value with no name. Such a value also clears an
    // earlier override.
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
