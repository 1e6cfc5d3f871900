/*
 * Checks when Device takes its orientation and how it keeps the safe area on the screen. Setting
 * the size or the override does not change the orientation until a frame runs, whereas safe area
 * answers follow the setters at once.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "tests/engine/platform/ServicesFixture.h"

using namespace engine;
using O = DeviceOrientation;

namespace {

class DeviceTest : public test::ServicesFixture {};

}  // namespace

TEST_F(DeviceTest, OrientationIsTakenInStepOneFromTheOverrideOrTheAspect) {
    // Without an override a screen taller than wide is Portrait, and others, the square included,
    // are LandscapeLeft. An override wins even against the aspect.
    const struct {
        int width, height;
        std::optional<O> override;
        O expected;
    } cases[] = {
        {540, 960, {}, O::Portrait},
        {960, 540, {}, O::LandscapeLeft},
        {700, 700, {}, O::LandscapeLeft},
        {540, 960, O::LandscapeRight, O::LandscapeRight},
        {960, 540, O::FaceDown, O::FaceDown},
        {960, 540, O::PortraitUpsideDown, O::PortraitUpsideDown},
    };
    // Gives the first case a reading taken in a frame to compare with.
    frames(1);
    for (const auto& c : cases) {
        const O before = Device::orientation();
        Device::setScreenSize(c.width, c.height);
        Device::setOrientationOverride(c.override);
        EXPECT_EQ(Device::orientation(), before) << "the frame keeps its reading";
        frames(1);
        EXPECT_EQ(Device::orientation(), c.expected) << c.width << "x" << c.height;
    }
}

TEST_F(DeviceTest, SafeAreaIsTheWholeScreenUnlessSetAndStaysOnIt) {
    Device::setScreenSize(1080, 1920);
    EXPECT_EQ(Device::safeArea(), (PixelRect{0, 0, 1080, 1920}));
    Device::setSafeArea({0, 100, 1080, 1700});
    EXPECT_EQ(Device::safeArea(), (PixelRect{0, 100, 1080, 1700}));
    Device::setScreenSize(720, 1280);
    // From y = 100 a screen 1280 high leaves 1280 - 100 = 1180 rows, and the width drops from 1080
    // to 720.
    EXPECT_EQ(Device::safeArea(), (PixelRect{0, 100, 720, 1180})) << "clipped to a smaller screen";
    // An area without width is refused with a warning. The earlier area does not come back; the
    // whole screen applies.
    Device::setSafeArea({0, 0, 0, 500});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "safe area"));
    EXPECT_EQ(Device::safeArea(), (PixelRect{0, 0, 720, 1280}));
    Device::setSafeArea({10, 10, 100, 100});
    Device::clearSafeArea();
    EXPECT_EQ(Device::safeArea(), (PixelRect{0, 0, 720, 1280}));
}
