// The debug menu's model: the pause and its menu, the option and tweakable buttons, the frame-rate
// read-out and the debug switches, present and absent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/debug/DebugButtons.h"
#include "core/debug/DebugManager.h"
#include "engine/scene/Handle.h"
#include "engine/time/Time.h"
#include "tests/support/WorldFixture.h"

namespace {

// The world is started first, so objects added by a test come alive in a running scene. The time
// scale is global and some tests set it to 0, so the destructor puts it back for whichever test
// runs next.
class DebugMenuTest : public test::WorldFixture {
  protected:
    DebugMenuTest() { world->start(); }
    ~DebugMenuTest() override { engine::Time::setScale(1.0f); }

    // Puts the button control and the tweakable manager on one object and links them, so that
    // tweakables synced later find their way into control.buttons. The options must be set before
    // the frame runs, as that is when they become buttons.
    Brisko_DebugButtonControl& Control(std::vector<DebugOption> options = {}) {
        auto& o = world->create("DebugMenu");
        auto& control = o.add<Brisko_DebugButtonControl>();
        control.debugList = std::move(options);
        o.add<TweakableManager>().debugController = control;
        frames(1);
        return control;
    }
};

TEST_F(DebugMenuTest, ThePauseFreezesTheClockAndShowsTheMenuAndASecondPressUndoesBoth) {
    auto& o = world->create("DebugMenu");
    auto& pause = o.add<Brisko_CrudePause>();
    auto& menu = o.add<Brisko_DebugMenu>();
    menu.pauseButton = pause;
    frames(1);
    // The label names what a press will do and not the present state: "Pause" while the clock
    // runs, "Play" while it stands.
    EXPECT_STREQ(pause.ButtonLabel(), "Pause");
    menu.OnClick();
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    EXPECT_TRUE(menu.isPaused);
    EXPECT_TRUE(menu.menuShown);
    EXPECT_STREQ(pause.ButtonLabel(), "Play");
    const float before = engine::Time::now();
    frames(10);
    EXPECT_EQ(engine::Time::now(), before) << "the game clock stands still";
    menu.OnClick();
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_FALSE(menu.isPaused);
    EXPECT_FALSE(menu.menuShown);
}

TEST_F(DebugMenuTest, OptionsBecomeButtonsInOrderAndAClickRunsItsActionThenFlipsTheToggle) {
    int restarts = 0, flips = 0;
    // The two flags tell whether the option is a toggle and whether it starts switched on. A
    // checkmark needs both.
    auto& control = Control({{"Restart", false, false, [&] { ++restarts; }},
                             {"Rush hour title", true, true, [&] { ++flips; }},
                             {"No action", true, false, {}}});
    ASSERT_EQ(control.buttons.size(), 3u);
    EXPECT_EQ(control.buttons[0].text, "Restart");
    EXPECT_FALSE(control.buttons[0].CheckmarkShown()) << "a plain button has no checkmark";
    EXPECT_TRUE(control.buttons[1].CheckmarkShown());
    EXPECT_EQ(control.buttons[1].Colour(), control.buttons[1].onColor);
    EXPECT_EQ(control.buttons[2].Colour(), control.buttons[2].offColor);
    control.buttons[0].OnClick();
    control.buttons[1].OnClick();
    control.buttons[2].OnClick();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(control.buttons[1].CheckmarkShown());
    EXPECT_TRUE(control.buttons[2].CheckmarkShown()) << "no action set: the toggle still flips";
}

// Syncing is repeatable: the second call for the same tweakable adds neither a list entry nor a
// button. An invisible one is listed all the same but gets no button.
TEST_F(DebugMenuTest, ATweakableGetsOneButtonHoweverOftenItSyncsAndAnInvisibleOneNone) {
    auto& control = Control();
    auto shown = std::make_shared<TweakableBool>("Show grid", true);
    auto hidden = std::make_shared<TweakableBool>("Secret", false);
    hidden->SetVisible(false);
    shown->SyncToList();
    shown->SyncToList();
    hidden->SyncToList();
    auto* manager = TweakableManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->_tweakableBoolList.size(), 2u) << "both are listed";
    ASSERT_EQ(control.buttons.size(), 1u);
    Brisko_DebugButton& b = control.buttons[0];
    EXPECT_EQ(b.text, "Show grid");
    EXPECT_TRUE(b.CheckmarkShown()) << "starts at the value";
    // The click goes through to the tweakable itself, so its value and the checkmark change
    // together.
    b.OnClick();
    EXPECT_FALSE(shown->GetValue());
    EXPECT_FALSE(b.CheckmarkShown());
    b.OnClick();
    EXPECT_TRUE(shown->GetValue());
    EXPECT_TRUE(shown->GetDefaultValue());
}

// A sync with no manager in the scene leaves the tweakable uninitialised, so the same call can be
// made again later and then succeeds.
TEST_F(DebugMenuTest, ATweakableWithoutAManagerWaitsAndASecondManagerRemovesItself) {
    auto early = std::make_shared<TweakableBool>("Early", false);
    early->SyncToList();
    EXPECT_FALSE(early->GetInitialized()) << "nothing to register with yet";
    auto& control = Control();
    // A handle gives nullptr once its component is gone, where a plain pointer would be left
    // dangling. The single button at the end shows that the first manager is still the one in use.
    const engine::Handle<TweakableManager> second(&world->create("Second").add<TweakableManager>());
    frames(1);
    EXPECT_EQ(second.get(), nullptr);
    early->SyncToList();
    EXPECT_TRUE(early->GetInitialized());
    EXPECT_EQ(control.buttons.size(), 1u);
}

// The switch for the read-out is itself a tweakable, so adding the display puts one button in the
// menu.
TEST_F(DebugMenuTest, TheFrameRateReadoutShowsTheSmoothedRateFromRedToGreen) {
    auto& control = Control();
    auto& fps = world->create("Fps").add<FPSDisplay>();
    frames(1);
    ASSERT_EQ(control.buttons.size(), 1u) << "its toggle is in the menu";
    EXPECT_EQ(control.buttons[0].text, "Show FPS");
    EXPECT_FALSE(fps.Read(540, 960).shown) << "off by default";
    fps.showFPS->SetValue(true);
    struct Case {
        float deltaTime;
        const char* text;
        float red, green;
    };
    // Green is the rate divided by 60, held at 1 from 60 up, and red is the rest: 30 gives half of
    // each. At 14.6 the text is rounded to 15 while the colour uses the exact rate. A frame time
    // of 0 must read as 0 and not divide by zero.
    const Case cases[] = {
        {1.0f / 30.0f, "FPS - 30", 0.5f, 0.5f},
        {1.0f / 60.0f, "FPS - 60", 0.0f, 1.0f},
        {1.0f / 144.0f, "FPS - 144", 0.0f, 1.0f},
        {1.0f / 14.6f, "FPS - 15", 1.0f - 14.6f / 60.0f, 14.6f / 60.0f},
        {0.0f, "FPS - 0", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set by hand, with no frame run before the read, so that smoothing cannot move the value.
        fps.deltaTime = c.deltaTime;
        const FPSDisplay::Readout r = fps.Read(540, 961);
        EXPECT_TRUE(r.shown);
        EXPECT_EQ(r.text, c.text);
        EXPECT_NEAR(r.colour.r, c.red, 1e-5f);
        EXPECT_NEAR(r.colour.g, c.green, 1e-5f);
        EXPECT_EQ(r.colour.b, 0.0f);
        EXPECT_EQ(r.width, 540);
        EXPECT_EQ(r.height, 19) << "whole-number division";
        EXPECT_EQ(r.fontSize, 38);
    }
}

// With the scale at 0 the game's own frame time is 0 as well, so the value can only settle at 1/32
// if the smoothing works on unscaled time. It moves in steps, and 200 frames bring it within the
// tolerance.
TEST_F(DebugMenuTest, TheFrameTimeIsSmoothedTowardTheRealFrameTimeEvenWhilePaused) {
    auto& fps = world->create("Fps").add<FPSDisplay>();
    engine::Time::setScale(0.0f);
    frames(200, 1.0 / 32);
    EXPECT_NEAR(fps.deltaTime, 1.0f / 32.0f, 1e-5f);
}

// The title is reported as hidden only when debugging is enabled and the switch is set, while the
// coin spawner follows the enabled flag alone.
TEST_F(DebugMenuTest, TheRushHourSwitchHidesTheTitleOnlyWhileDebuggingIsOn) {
    // Asked before any manager exists: both questions have to answer false without one.
    EXPECT_FALSE(DebugManager::IsRushHourUIDebugDisabled()) << "no debug layer: the title shows";
    EXPECT_FALSE(DebugManager::IsCoinSpawnerEnabled());
    struct Case {
        bool enabled, hidden, answer;
    };
    auto& d = world->create("Debug").add<DebugManager>();
    EXPECT_EQ(d.debugRushHourText, DebugManager::kTextVisible);
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                         Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.hidden));
        d.isDebugEnabled = c.enabled;
        // Set to the opposite of what is wanted, because the button press on the next line flips
        // it. Going through the button also updates the text that is checked below.
        d.isRushHourUIDisabled = !c.hidden;
        d.OnRushHourUIButton();
        EXPECT_EQ(d.isRushHourUIDisabled, c.hidden);
        EXPECT_EQ(d.debugRushHourText, c.hidden ? DebugManager::kTextHidden : DebugManager::kTextVisible);
        EXPECT_EQ(DebugManager::IsRushHourUIDebugDisabled(), c.answer);
        EXPECT_EQ(DebugManager::IsCoinSpawnerEnabled(), c.enabled);
    }
    // The first manager is still in the scene, so this one has to remove itself within a frame.
    const engine::Handle<DebugManager> later(&world->create("Later").add<DebugManager>());
    frames(1);
    EXPECT_EQ(later.get(), nullptr) << "one per scene";
}

}  // namespace
