// The costume screen's banners on a bare canvas: the share banner's snapshot and how the screen is
// given back whatever the share sheet answers, the try button's swing into the ad colour, the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ColourPalette.h"
#include "engine/platform/ScriptedShare.h"
#include "engine/platform/Share.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/ScreenWidgets.h"
#include "tests/support/WorldFixture.h"
#include "wardrobe/OpportunityBanner_CostumeShowOff.h"
#include "wardrobe/OpportunityBanner_CostumeTimer.h"
#include "wardrobe/OpportunityButton_TryCostume.h"

namespace {

class CostumeBanners : public test::WorldFixture {
  protected:
    // Also called by hand from the share test for each new world, so it must renew everything that
    // pointed into the old one: the share service, the palette and the canvas.
    void SetUp() override {
        auto scripted = std::make_unique<engine::ScriptedShare>();
        // The service is owned by Share after the install; this plain pointer is for scripting its
        // answers and reading its requests, and is good until the next install.
        share = scripted.get();
        engine::Share::install(std::move(scripted));
        palette = &world->create("Palette").add<ColourPalette>();
        // The two colours are far apart in blue, 0.4 against 0.9, which is the channel the swing
        // is measured on.
        palette->DEFAULT_CORE_BUTTON_UI_COLOUR = engine::Color{0.2f, 0.7f, 0.4f, 1.0f};
        palette->ACTION_AD_BANNER_UI_COLOUR = engine::Color{0.6f, 0.3f, 0.9f, 1.0f};
        canvas = &ScreenWidgets::Canvas(*world, "Canvas", 1);
        // The renderer opens the finished frame to capture.
        world->system<engine::Renderer>();
    }
    // Takes the scripted service out again, so that it doesn't outlive the test that set it up.
    ~CostumeBanners() override { engine::Share::install(nullptr); }

    engine::SceneObject& Strip(const char* name) {
        engine::SceneObject& o = world->create(name, canvas);
        auto& rect = o.add<engine::ui::UiRect>();
        // Stretches across the whole width of the canvas at half its height.
        rect.setAnchors(engine::Vec2(0.0f, 0.5f), engine::Vec2(1.0f, 0.5f));
        o.add<engine::ui::UiImage>();
        return o;
    }

    engine::ScriptedShare* share = nullptr;
    ColourPalette* palette = nullptr;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(CostumeBanners, TheShareBannerSharesOnePictureAndGivesTheScreenBackWhateverTheAnswer) {
    for (engine::ShareResult result :
         {engine::ShareResult::Completed, engine::ShareResult::Cancelled, engine::ShareResult::Failed}) {
        // Each answer gets a world and a share service of its own, so the request count below is 1
        // every time. gtest runs SetUp once per test, hence the call here, and the result is set
        // after it because the service is new.
        world.reset();
        world = std::make_unique<engine::World>();
        SetUp();
        share->setResult(result);
        engine::SceneObject& o = Strip("Share");
        auto& banner = o.add<OpportunityBanner_CostumeShowOff>();
        banner.startOffscreen = false;
        engine::SceneObject& extra = world->create("PictureOnly", canvas);
        extra.add<engine::ui::UiRect>();
        // Hidden beforehand: the banner has to show what _showUI lists for the picture and hide it
        // again afterwards.
        extra.setActive(false);
        banner._showUI.emplace_back(&extra);
        std::vector<std::string> screen;
        banner.freezeScreen = [&](bool frozen) { screen.push_back(frozen ? "frozen" : "thawed"); };
        banner.pose = [&] { screen.push_back("pose"); };
        world->start();
        frames(2);
        EXPECT_TRUE(banner.object().activeOwn()) << "it slides itself in";
        // The click comes while the game's time stands still. The banner must still get through
        // its picture and leave the scale at 1, whichever answer the share gives.
        engine::Time::setScale(0.0f);
        banner.OnClick();
        frames(1);
        EXPECT_TRUE(extra.activeOwn()) << "shown for the picture";
        frames(3);
        ASSERT_EQ(share->requests().size(), 1u);
        EXPECT_EQ(share->requests()[0].fileName, "Zorvik.jpeg");
        // The order matters as much as the calls: the screen is frozen before the pose is struck
        // and thawed last, once each, also when the share fails or is cancelled.
        EXPECT_EQ(screen, (std::vector<std::string>{"frozen", "pose", "thawed"}));
        EXPECT_FALSE(extra.activeOwn());
        EXPECT_FLOAT_EQ(engine::Time::scale(), 1.0f);
    }
}

TEST_F(CostumeBanners, TheTryButtonSwingsFromTheButtonColourToTheAdColourAndBack) {
    engine::SceneObject& o = world->create("Try", canvas);
    o.add<engine::ui::UiRect>();
    auto& bg = o.add<engine::ui::UiImage>();
    // Inactive while the world starts, so the swing begins at the activation below, where the
    // colour must already be exactly the button's.
    o.setActive(false);
    auto& button = o.add<OpportunityButton_TryCostume>();
    button.background = bg;
    world->start();
    o.setActive(true);
    EXPECT_EQ(bg.color(), palette->DEFAULT_CORE_BUTTON_UI_COLOUR);
    frames(48);  // 0.75 s
    EXPECT_NEAR(bg.color().b, palette->ACTION_AD_BANNER_UI_COLOUR.b, 0.03f);
    // Blue goes from 0.4 up to 0.9 in 48 frames and back in the next 48, so a full swing takes 96
    // frames, or 1.5 s.
    frames(48);
    EXPECT_NEAR(bg.color().b, palette->DEFAULT_CORE_BUTTON_UI_COLOUR.b, 0.03f) << "it loops back";
}

TEST_F(CostumeBanners, TheTimerLabelWritesItsFixedText) {
    engine::SceneObject& o = Strip("Timer");
    auto& timer = o.add<OpportunityBanner_CostumeTimer>();
    engine::SceneObject& t = world->create("Label", &o);
    t.add<engine::ui::UiRect>();
    timer._label = t.add<engine::ui::UiText>();
    world->start();
    // No clock or date is set up for this: the text, its remaining time included, is the same on
    // each call.
    timer.SetTimerLabel();
    EXPECT_EQ(timer._label->text(), "New <sprite=13> in <sprite=14> 6d 23h");
}

}  // namespace
