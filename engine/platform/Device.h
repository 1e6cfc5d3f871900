// The device as the game sees it: screen size, safe area and orientation, gyroscope switch and rate,
// OS description and app version.
#pragma once
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {

// Numbered as stored and compared by the game: keep the order.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// Pixels, origin lower-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

class Device {
  public:
    // No window and no GL context: true until the app opens one, and again if it cannot.
    static bool headless();
    static void setHeadless(bool on);
    static bool gyroscopeEnabled();
    static void setGyroscopeEnabled(bool on);
    // A gyroscope sensor answers (never headless; most desktops have none).
    static bool hasGyroscope();
    // Unbiased rotation rate in rad/s; zero without a sensor.
    static Vec3 gyroscopeRate();
    static std::string osDescription();
    static std::string appVersion();

    // The drawable size in pixels; the app keeps it up to date as the window changes.
    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);

    // The whole screen unless set; always clipped to the screen.
    static PixelRect safeArea();
    // An empty or negative area is refused with a warning; clearSafeArea goes back to the whole screen.
    static void setSafeArea(const PixelRect& area);
    static void clearSafeArea();

    // This frame's orientation, taken in step 1: the override when set, else portrait when the screen is
    // taller than wide, landscape left when not, unknown without a screen.
    static DeviceOrientation orientation();
    // For debug keys and tests; std::nullopt goes back to the screen's aspect. Takes effect at the next
    // step 1.
    static void setOrientationOverride(std::optional<DeviceOrientation> orientation);
    // Step 1's reading; the service queue runs it every frame.
    static void sampleOrientation();
};

}  // namespace engine
