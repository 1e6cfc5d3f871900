// The prize vendor's playable box on its own: it pops in and wobbles once by itself, taps wobble it
// (never a tap on a button), a quick tap sounds, a sideways drag spins it and it keeps turning the
// drag's way, and a bought box takes no more taps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "tests/support/WorldFixture.h"
#include "wardrobe/PlayableGiftSystem.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

class PlayableGift : public test::WorldFixture {
  protected:
    void SetUp() override {
        // The box is built before the world starts, so it goes through the same start as the other
        // objects in it.
        engine::SceneObject& holder = world->create("Holder");
        gift = PlayableGiftSystem::Build(*world, holder);
        world->start();
    }
    PlayableGiftSystem& g() const { return *gift; }
    // Runs one frame after each injected phase, so that a press and its release reach the box in
    // separate frames.
    void touch(TouchPhase phase, const Vec2& at) {
        engine::Input::injectTouch(0, phase, at);
        frames(1);
    }
    void tap(const Vec2& at = Vec2(540.0f, 1200.0f)) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    // Degrees turned over one frame, the short way round, signed.
    float TurnOverOneFrame() {
        // Angles wrap at 360: going from 359 to 1 gives -358, which becomes +2. This holds as long
        // as one frame turns the box by less than 180 degrees.
        const float a = g().GetGiftYRotation();
        frames(1);
        float d = g().GetGiftYRotation() - a;
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        return d;
    }
    float BoxScale() const { return g().playableObject->transform().localScale().x; }

    engine::Handle<PlayableGiftSystem> gift;
};

// The tests count 64 frames to a second. The checks at 60 and 68 frames sit four frames either
// side of the one-second mark, so the wobble may come neither early nor late.
TEST_F(PlayableGift, ItPopsInAndWobblesOnceByItselfASecondLater) {
    g().Show();
    EXPECT_TRUE(g().playableObject->activeOwn());
    frames(60);
    EXPECT_EQ(g()._timesPressed, 0);
    EXPECT_LT(BoxScale(), 1.01f);
    frames(8);
    EXPECT_EQ(g()._timesPressed, 1) << "the automatic first wobble";
    // Four frames catch the box while it is still enlarged; three seconds later it is back at its
    // normal size.
    frames(4);
    EXPECT_GT(BoxScale(), 1.05f) << "a wobble pops the box up";
    frames(3 * 64);
    EXPECT_NEAR(BoxScale(), 1.0f, 0.01f) << "and lets it settle";
}

TEST_F(PlayableGift, AQuickTapWobblesTheBoxAndSoundsButATapOnAButtonDoesNeither) {
    engine::SceneObject& canvasObj = world->create("Canvas");
    canvasObj.add<engine::ui::UiCanvas>().setReferenceResolution(Vec2(1080.0f, 1920.0f));
    engine::SceneObject& b = world->create("Buy", &canvasObj);
    b.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.0f), Vec2(0.0f, 250.0f), Vec2(560.0f, 190.0f));
    b.add<engine::ui::UiImage>();
    b.add<engine::ui::UiButton>();
    g().Show();
    // Two seconds let the automatic wobble pass, so from here on only taps can change the count.
    frames(2 * 64);
    const int before = g()._timesPressed;
    tap(Vec2(540.0f, 250.0f));
    EXPECT_EQ(g()._timesPressed, before) << "the buy button's press";
    // Must be checked before the tap on the box, which writes this same line to the log.
    EXPECT_FALSE(log.has(engine::LogLevel::Info, "Tapped box, playing SFX."));
    tap();
    EXPECT_EQ(g()._timesPressed, before + 1);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Tapped box, playing SFX."));
}

TEST_F(PlayableGift, ASidewaysDragSpinsItAndItKeepsTurningThatWaySlowly) {
    struct Case {
        float dragPixels;
        float sign;
    };
    const float w = static_cast<float>(engine::Screen::width());
    for (const Case c : {Case{0.05f * w, 1.0f}, Case{-0.05f * w, -1.0f}}) {
        g().Show();
        frames(2 * 64);
        touch(TouchPhase::Began, Vec2(540.0f, 1000.0f));
        // Covers five percent of the screen's width in one frame, which makes the drag fast enough
        // for the swipe sound.
        touch(TouchPhase::Moved, Vec2(540.0f + c.dragPixels, 1000.0f));
        EXPECT_FALSE(g()._allowSwipeSFX) << "a fast drag plays the swipe once";
        touch(TouchPhase::Ended, Vec2(540.0f + c.dragPixels, 1000.0f));
        EXPECT_FALSE(log.has(engine::LogLevel::Info, "Tapped box, playing SFX.")) << "a drag is no tap";
        // Gives the spin of the drag time to die down to the idle turn.
        frames(3 * 64);
        // The signs are opposite: a drag to the right turns the box by a negative angle around Y,
        // and a drag to the left by a positive one.
        EXPECT_NEAR(TurnOverOneFrame(), -c.sign * g().idleRotationSpeed, 0.02f)
            << "a degree a frame, the way of the drag";
        g().Hide();
        EXPECT_FLOAT_EQ(g().GetGiftYRotation(), 0.0f) << "a reset puts the turn back";
    }
}

TEST_F(PlayableGift, ABoughtBoxWobblesOnceMoreAndThenTakesNoTaps) {
    g().Show();
    frames(2 * 64);
    const int before = g()._timesPressed;
    // Counts as a press like a tap, but afterwards the box ignores touches until it is shown
    // again.
    g().ForceTouch();
    EXPECT_EQ(g()._timesPressed, before + 1);
    tap();
    EXPECT_EQ(g()._timesPressed, before + 1);
    g().ExitTranslation();
    frames(64);
    EXPECT_LT(g().giftCamera->transform().localPosition().y, -400.0f) << "the camera slides the box out of view";
    g().Hide();
    g().Show();
    tap();
    // Showing the box starts the count from zero. The tap comes within the first few frames, well
    // before the automatic wobble, so the one press is the tap's.
    EXPECT_EQ(g()._timesPressed, 1) << "taps again after the next show";
}

}  // namespace
