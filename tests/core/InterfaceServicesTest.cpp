/*
 * Covers the interface services that components look up or listen to: the colour palette, the
 * canvas registry, the device rotation announcements and the fitting of panels to the screen's
 * safe area. The palette and the registry are reached through static functions, so their tests
 * also cover the case where no such object is in the world. Rotation and safe area are driven by
 * setting values on engine::Device and stepping frames. Setup generally comes before the world
 * starts or an object is activated, because the components do their first work then.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/ColourImageUsingPalette.h"
#include "core/ColourPalette.h"
#include "core/ColourTextUsingPalette.h"
#include "core/DeviceRotationManager.h"
#include "core/NotchOffsetY.h"
#include "core/UIManager.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Color;
using engine::DeviceOrientation;
using engine::PixelRect;
using engine::Vec2;
using Role = ColourPalette::Palette;

// ---- Palette ----

class PaletteTest : public test::WorldFixture {
  protected:
    // Gives each field a different red value and leaves the rest alike, so a role wired to the
    // wrong field shows up as a wrong number. Call it before the world starts.
    ColourPalette& palette() {
        auto& p = world->create("Palette").add<ColourPalette>();
        p.DEFAULT_CORE_BUTTON_UI_COLOUR = {0.1f, 0, 0, 1};
        p.DEFAULT_CORE_BACKGROUND_UI_COLOUR = {0.2f, 0, 0, 1};
        p.DEFAULT_CORE_SECONDARY_UI_COLOUR = {0.3f, 0, 0, 1};
        p.UNAVAILABLE_BUTTON_UI_COLOUR = {0.4f, 0, 0, 1};
        p.ACTION_DO_BANNER_UI_COLOUR = {0.5f, 0, 0, 1};
        p.ACTION_GET_BANNER_UI_COLOUR = {0.6f, 0, 0, 1};
        p.ACTION_AD_BANNER_UI_COLOUR = {0.7f, 0, 0, 1};
        return p;
    }
};

TEST_F(PaletteTest, EachRoleGivesItsOwnColourAndOtherValuesGiveOpaqueWhite) {
    palette();
    world->start();
    const std::pair<Role, float> roles[] = {
        {Role::P_CORE_BUTTON_UI, 0.1f},    {Role::P_CORE_BACKGROUND_UI, 0.2f},
        {Role::P_CORE_SECONDARY_UI, 0.3f}, {Role::P_UNAVAILABLE_BUTTON_UI, 0.4f},
        {Role::P_DO_BANNER_UI, 0.5f},      {Role::P_GET_BANNER_UI, 0.6f},
        {Role::P_AD_BANNER_UI, 0.7f},
    };
    for (auto [role, red] : roles) EXPECT_EQ(ColourPalette::GetColour(role), (Color{red, 0, 0, 1}));
    // Numbers that name no role, cast to the enum, must reach the white fallback instead of a
    // neighbouring colour.
    for (int notARole : {3, 8, -1})
        EXPECT_EQ(ColourPalette::GetColour(static_cast<Role>(notARole)), (Color{1, 1, 1, 1}));
}

TEST_F(PaletteTest, WithoutAPaletteEveryRoleIsWhiteAndOneWarningSaysWhy) {
    world->start();
    EXPECT_EQ(ColourPalette::GetColour(Role::P_CORE_BUTTON_UI), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ColourPalette::GetColour(Role::P_AD_BANNER_UI), (Color{1, 1, 1, 1}));
    // Two lookups failed but one warning was logged, so a missing palette does not fill the log on
    // repeated calls.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

TEST_F(PaletteTest, ImageAndTextPaintThemselvesWhenEnabledAndTheImageSwapsSpritesOnPress) {
    palette();
    auto& button = world->create("Button");
    auto& image = button.add<engine::ui::UiImage>();
    auto& painter = button.add<ColourImageUsingPalette>();
    // The role and both sprites are set before world->start(), since the painting happens when the
    // components are enabled.
    painter.colour = Role::P_GET_BANNER_UI;
    engine::ui::SpriteFrame up{"up"}, down{"down"};
    image.setSprite(engine::ui::Sprite(&up));
    painter._depressedSprite = engine::ui::Sprite(&down);
    auto& label = world->create("Label").add<engine::ui::UiText>();
    label.object().add<ColourTextUsingPalette>().colour = Role::P_CORE_SECONDARY_UI;
    world->start();
    EXPECT_EQ(image.color(), (Color{0.6f, 0, 0, 1}));
    EXPECT_EQ(label.color(), (Color{0.3f, 0, 0, 1}));
    painter.Depress();
    EXPECT_EQ(image.sprite().name(), "down");
    // Release brings back the sprite the image showed before Depress; the painter is given just
    // the pressed one.
    painter.Release();
    EXPECT_EQ(image.sprite().name(), "up");
}

// ---- Canvas registry ----

class CanvasRegistryTest : public test::WorldFixture {};

// Two managers are made in order, and the second offers a different gameplay canvas. Had it
// replaced the first, the gameplay lookup would return "Other".
TEST_F(CanvasRegistryTest, EachTypeGivesItsCanvasRootAndTheFirstManagerWins) {
    auto& roots = world->create("Canvases");
    // Each canvas root is an object named after its role, so the lookups can be told apart by
    // name.
    auto root = [&](const char* name) {
        return engine::Handle<engine::ui::UiRect>(world->create(name, &roots).add<engine::ui::UiRect>());
    };
    auto& first = world->create("UIManager").add<Managers::UIManager>();
    first.Canvas_DebugUI = root("Debug");
    first.Canvas_GameplayUI = root("Gameplay");
    first.Canvas_InteractableUI = root("Interactable");
    first.Canvas_SplashUI = root("Splash");
    auto& second = world->create("UIManager (copy)").add<Managers::UIManager>();
    second.Canvas_GameplayUI = root("Other");
    world->start();
    using Managers::CanvasType;
    EXPECT_EQ(Managers::UIManager::GetCanvasRect(CanvasType::CT_DEBUG)->object().name(), "Debug");
    EXPECT_EQ(Managers::UIManager::GetCanvasRect(CanvasType::CT_GAMEPLAY)->object().name(), "Gameplay");
    EXPECT_EQ(Managers::UIManager::GetCanvasRect(CanvasType::CT_INTERACTABLE)->object().name(),
              "Interactable");
    EXPECT_EQ(Managers::UIManager::GetCanvasRect(CanvasType::CT_SPLASH)->object().name(), "Splash");
    // Removal of the duplicate's object is completed by the sweep, so the managers are counted
    // after it.
    world->sweep();
    EXPECT_EQ(world->findAll<Managers::UIManager>().size(), 1u) << "the later copy removed its own object";
    // With a manager present, a type that has no canvas throws; with no manager at all, the lookup
    // returns null, as the next test shows. Callers meet two different failures.
    EXPECT_THROW(Managers::UIManager::GetCanvasRect(static_cast<CanvasType>(4)), std::out_of_range);
}

TEST_F(CanvasRegistryTest, WithoutAManagerThereIsNoCanvas) {
    world->start();
    EXPECT_EQ(Managers::UIManager::GetCanvasRect(Managers::CanvasType::CT_GAMEPLAY), nullptr);
}

// ---- Device rotation ----

class DeviceRotationTest : public test::WorldFixture {
  protected:
    // Subscribes before any manager exists, so the announcement made at start is heard as well.
    DeviceRotationTest() {
        Managers::DeviceRotationManager::OnDeviceRotateDelegate.listen(
            [this](DeviceOrientation o) { heard.push_back(o); });
    }
    // Wraps the flag in version options inside build options, hands them to the manager and starts
    // the world. Screen size and listeners have to be in place before this call.
    void manager(bool autoRotate) {
        VersionOptions version;
        version.feature_autoRotationEnabled = autoRotate;
        auto options = std::make_shared<BuildOptions>();
        options->currentVersion = std::make_shared<const VersionOptions>(version);
        world->create("Rotation").add<Managers::DeviceRotationManager>().buildOptions = options;
        world->start();
    }
    std::vector<DeviceOrientation> heard;
};

TEST_F(DeviceRotationTest, AnnouncesPortraitAtStartThenEveryChangeIncludingFaceUp) {
    // Taller than wide, and set before the manager starts, to match the portrait announcement
    // expected first.
    engine::Device::setScreenSize(1080, 1920);
    manager(true);
    frames(2);
    EXPECT_EQ(heard, std::vector<DeviceOrientation>{DeviceOrientation::Portrait});
    // Four readings but three changes: the repeated LandscapeLeft is not announced again. With the
    // portrait from the start, heard ends with four entries.
    for (auto o : {DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeLeft,
                   DeviceOrientation::FaceUp, DeviceOrientation::Portrait}) {
        engine::Device::setOrientationOverride(o);
        frames(2);
    }
    EXPECT_EQ(heard,
              (std::vector<DeviceOrientation>{DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft,
                                              DeviceOrientation::FaceUp, DeviceOrientation::Portrait}));
}

TEST_F(DeviceRotationTest, WithAutomaticRotationOffTurningTheDeviceRaisesNothing) {
    manager(false);
    engine::Device::setOrientationOverride(DeviceOrientation::LandscapeRight);
    frames(3);
    // Not even the initial portrait is announced when the feature is off.
    EXPECT_TRUE(heard.empty());
}

// ---- Safe area ----

struct NotchCase {
    const char* name;
    int width, height;
    // In pixels, with y measured from the bottom edge: {0, 60, 1080, 2300} reaches up to 60 + 2300
    // = 2360, which gives a top anchor of 2360 / 2400.
    PixelRect safe;  // empty: the whole screen
    // When true, the bottom anchor stays at 0 even if the safe area begins higher. Side insets are
    // applied all the same, as the "side cut-outs" row shows.
    bool onlyTop;
    Vec2 anchorLo, anchorHi;
    // The expected y of the upper offset. The margin of 40 is added when the gap above the safe
    // area is small: gaps of 0 and 20 pixels give -40, while gaps of 40 and 100 give 0 because the
    // cut-out already keeps the panel clear of the edge.
    float topOffset;
};

class NotchOffsetTest : public test::WorldFixture {};

TEST_F(NotchOffsetTest, FitsTheSafeAreaAndKeepsATopMargin) {
    const NotchCase cases[] = {
        {"no notch", 1080, 2400, {}, true, {0, 0}, {1, 1}, -40},
        {"tall notch", 1080, 2400, {0, 0, 1080, 2300}, true, {0, 0}, {1, 2300.0f / 2400}, 0},
        {"thin notch", 1080, 2400, {0, 0, 1080, 2380}, true, {0, 0}, {1, 2380.0f / 2400}, -40},
        {"bottom band kept",
         1080,
         2400,
         {0, 60, 1080, 2300},
         false,
         {0, 60.0f / 2400},
         {1, 2360.0f / 2400},
         0},
        {"bottom band ignored", 1080, 2400, {0, 60, 1080, 2300}, true, {0, 0}, {1, 2360.0f / 2400}, 0},
        {"side cut-outs",
         2400,
         1080,
         {100, 0, 2200, 1080},
         true,
         {100.0f / 2400, 0},
         {2300.0f / 2400, 1},
         -40},
    };
    world->start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Device::setScreenSize(c.width, c.height);
        // Device settings carry over from one row to the next, so a row without a safe area has to
        // clear the previous one.
        if (c.safe.width > 0) {
            engine::Device::setSafeArea(c.safe);
        } else {
            engine::Device::clearSafeArea();
        }
        // Set up inactive, as a scene file would be: it fits itself when created.
        auto& o = world->create(c.name);
        o.setActive(false);
        auto& rect = o.add<engine::ui::UiRect>();
        // Non-zero offsets to begin with, so the checks below prove that fitting overwrites them
        // rather than leaving them as they were.
        rect.setOffsets(Vec2(5), Vec2(7));
        o.add<NotchOffsetY>().onlyIncludeTopNotchBoundary = c.onlyTop;
        o.setActive(true);
        EXPECT_EQ(rect.anchorLo(), c.anchorLo);
        EXPECT_EQ(rect.anchorHi(), c.anchorHi);
        EXPECT_EQ(rect.offsetLo(), Vec2(0));
        EXPECT_EQ(rect.offsetHi(), Vec2(0, c.topOffset));
    }
}

TEST_F(NotchOffsetTest, RefitsWhenTheSafeAreaChangesAndOnlyThen) {
    engine::Device::setScreenSize(1080, 2400);
    auto& o = world->create("Panel");
    auto& rect = o.add<engine::ui::UiRect>();
    o.add<NotchOffsetY>();
    world->start();
    EXPECT_EQ(rect.anchorHi(), Vec2(1, 1)) << "fitted when created";
    // A marker value that fitting would never produce here. It survives two frames while the safe
    // area is unchanged, which shows that the component does not rewrite the anchors on every
    // frame.
    rect.setAnchorHi(Vec2(0.5f));
    frames(2);
    EXPECT_EQ(rect.anchorHi(), Vec2(0.5f)) << "same safe area: left alone";
    // The change is picked up within one frame, and the marker gives way to 2200 / 2400.
    engine::Device::setSafeArea({0, 0, 1080, 2200});
    frames(1);
    EXPECT_EQ(rect.anchorHi(), Vec2(1, 2200.0f / 2400));
}

}  // namespace
