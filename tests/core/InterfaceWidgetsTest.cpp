/*
 * Runs the small animated interface widgets in a live world and checks where they are after a
 * known number of frames. Frames last 1/64 s, so durations turn into frame counts, and many checks
 * sit just before and just after a switch. The world starts in the fixture's constructor, so a
 * component added to an active object is live at once; where a widget needs its fields first, the
 * test deactivates the object, fills them in and activates it again. Sliding and pulsing widgets
 * run on tween components attached to the object, which is why several tests count those
 * components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/AlertBug.h"
#include "core/CentralUILocators.h"
#include "core/JiggleImage.h"
#include "core/NewAlert.h"
#include "core/PopupText.h"
#include "core/PulseImage.h"
#include "core/SpriteFlicker.h"
#include "core/TapIndicator.h"
#include "core/TapIndicator2D.h"
#include "core/Transitionable2DUI.h"
#include "core/TransitionableUI.h"
#include "core/TutorialTapIndicator.h"
#include "core/qvlib/QvTween.h"
#include "engine/ui/UiCanvas.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::UiImage;
using engine::ui::UiRect;
using QvLib::QvTween;
using Tween = QvLib::QvTween::QvTweenBehaviour;

class WidgetTest : public test::WorldFixture {
  protected:
    // Started before a test builds anything, so these widgets behave like ones created during
    // play.
    WidgetTest() { world->start(); }

    // Centred anchors and a zero position make (0, 0) the resting place that the slides return to.
    SceneObject& element(Vec2 size = Vec2(100), const std::string& name = "Element") {
        auto& o = world->create(name);
        o.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), size);
        return o;
    }
    // Rounds to the nearest whole frame: 0.5 s is 32 frames, and 0.4 s is 25.6, which becomes 26.
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
    // Dereferences the lookup without a check, so the object must already have a UiRect.
    static UiRect& rect(SceneObject& o) { return *o.get<UiRect>(); }
};

// ---- Sliding panels ----

struct SlideCase {
    const char* name;
    Vec2 size;
    // top selects a vertical slide, otherwise it is horizontal; invert flips the side it comes
    // from or leaves to.
    bool top, invert, slideIn;
    // The anchored position straight after the call, before any frame has run, and the one half a
    // second later.
    Vec2 from, to;
};

// The distance is the panel's size along the slide plus a tenth: a height of 400 gives 440 and a
// width of 300 gives 330, so the panel clears its place with a gap.
TEST_F(WidgetTest, PanelsSlideByTheirOwnSizeFromTheirSide) {
    const SlideCase cases[] = {
        {"top panel in", {300, 400}, true, false, true, {0, 440}, {0, 0}},
        {"top panel in, inverted", {300, 400}, true, true, true, {0, -440}, {0, 0}},
        {"side panel in", {300, 400}, false, false, true, {330, 0}, {0, 0}},
        {"side panel out, inverted", {300, 400}, false, true, false, {0, 0}, {-330, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& o = element(c.size, c.name);
        auto& panel = o.add<Transitionable2DUI>();
        panel.top = c.top;
        panel.invert = c.invert;
        if (c.slideIn) {
            // Starts inactive to show that TransitionIn activates the panel itself.
            o.setActive(false);
            panel.TransitionIn();
        } else {
            // Marks the panel as shown, as an earlier slide in would have done, before asking it
            // to leave.
            panel._uiVisible = true;
            panel.TransitionOut();
        }
        EXPECT_EQ(rect(o).anchoredPos(), c.from);
        EXPECT_TRUE(o.activeOwn());
        seconds(0.5);
        EXPECT_EQ(rect(o).anchoredPos(), c.to);
        EXPECT_EQ(o.activeOwn(), c.slideIn) << "a slide out deactivates the panel when it ends";
        EXPECT_EQ(panel._uiVisible, c.slideIn);
    }
}

TEST_F(WidgetTest, SlidingInTwiceStartsOneSlideAndAnInstantSlideOutHidesAfterItsDelay) {
    auto& o = element(Vec2(300, 400));
    auto& panel = o.add<Transitionable2DUI>();
    panel.TransitionIn();
    seconds(0.25);
    // Half way through the slide the second call must not add a tween or start over: the panel
    // still arrives 0.5 s after the first call.
    panel.TransitionIn();
    EXPECT_EQ(o.getAll<Tween>().size(), 1u);
    seconds(0.25);
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(0, 0));
    panel.TransitionOut(0.25f, true);
    // The delay of 0.25 s is 16 frames. After 15 the panel is still active, and the next frame
    // hides it and leaves it at its outside position.
    seconds(0.25 - 1.0 / 64);
    EXPECT_TRUE(o.activeOwn());
    frames(1);
    EXPECT_FALSE(o.activeOwn());
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(0, 440));
}

// The object is inactive before its components are added, so the panel has not been through its
// usual creation step when TransitionIn is called. The eases that follow from postInertia must be
// chosen by then all the same.
TEST_F(WidgetTest, APanelThatWaitedInactiveSinceTheSceneBuiltStillSlidesWithItsOwnEases) {
    auto& o = world->create("Hidden");
    o.setActive(false);
    o.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), Vec2(300, 400));
    auto& panel = o.add<Transitionable2DUI>();
    panel.postInertia = false;
    panel.TransitionIn();
    EXPECT_EQ(panel._easeInType, QvTween::EaseType::EaseIn);
    EXPECT_EQ(panel._easeOutType, QvTween::EaseType::EaseOut);
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(0, 440));
    seconds(0.5);
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(0, 0));
}

TEST_F(WidgetTest, ASlideClearsThePanelsOtherTweensUnlessItIgnoresAnimation) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        auto& o = element(Vec2(300, 400));
        auto& panel = o.add<Transitionable2DUI>();
        panel.ignoreAnimation = ignore;
        // A looping tween never ends by itself, so it is gone after TransitionIn only if the slide
        // removed it. One tween left means the slide alone, two mean that both run.
        QvTween::TweenScale(rect(o), QvTween::EaseType::EaseInOut, 0.4f, 1.2f, {.looping = true});
        panel.TransitionIn();
        EXPECT_EQ(o.getAll<Tween>().size(), ignore ? 2u : 1u);
    }
}

// ---- Texts gliding between anchors ----

class GlidingTextTest : public WidgetTest {
  protected:
    GlidingTextTest() {
        auto& locatorObj = world->create("Locators");
        // Kept inactive until the five nodes are assigned, because the component builds its
        // ordered list from those fields when it comes alive.
        locatorObj.setActive(false);
        auto& locators = locatorObj.add<CentralUILocators>();
        auto node = [&](const char* name, Vec3 at) {
            auto& n = world->create(name, &locatorObj);
            n.transform().setPosition(at);
            return engine::Handle<SceneObject>(n);
        };
        locators.centerLocator = node("Center", Vec3(0, 0, 0));
        locators.leftLocator = node("Left", Vec3(-16, 0, 0));
        locators.rightLocator = node("Right", Vec3(16, 0, 0));
        locators.upLocator = node("Up", Vec3(0, 16, 0));
        locators.downLocator = node("Down", Vec3(0, -16, 0));
        locatorObj.setActive(true);
    }
};

TEST_F(GlidingTextTest, LocatorsAreListedInOrderAndTheTextGlidesAFrameFractionTowardItsTarget) {
    using L = CentralUILocators::MainUILocator;
    auto* locators = world->findFirst<CentralUILocators>();
    // Asserted before Get is used, which looks a node up by its enum value.
    ASSERT_EQ(locators->_locators.size(), 5u);
    EXPECT_EQ(locators->Get(L::Down)->name(), "Down");
    auto& o = world->create("Score");
    auto& glide = o.add<TransitionableUI>();
    ASSERT_TRUE(glide._locators) << "found in the scene when created";
    glide.SetPosition(L::Left);
    EXPECT_EQ(o.transform().position(), Vec3(-16, 0, 0));
    glide.SetTarget(L::Right);
    frames(1);
    // Called by hand: the frame before it supplies the time step, and this call makes the move.
    // From -16 that is 32 / 16 = 2 units, so x becomes -14.
    glide.OnUpdate();
    // 1/64 s x speed 4 = a sixteenth of the 32 units.
    EXPECT_FLOAT_EQ(o.transform().position().x, -14.0f);
    glide.SetActive(false);
    EXPECT_FALSE(o.activeOwn());
}

// Without a label the setters return quietly and GetColor gives opaque white. Once the handle is
// assigned, the same calls reach the label.
TEST_F(GlidingTextTest, TextOperationsDoNothingWithoutAText) {
    auto& o = world->create("Bare");
    auto& glide = o.add<TransitionableUI>();
    glide.SetText("ignored");
    glide.SetColor(Color{1, 0, 0, 1});
    EXPECT_EQ(glide.GetColor(), (Color{1, 1, 1, 1}));
    auto& label = o.add<engine::ui::UiText>();
    glide.text = engine::Handle<engine::ui::UiText>(label);
    glide.SetText("x2");
    glide.SetColor(Color{0, 1, 0, 1});
    EXPECT_EQ(label.text(), "x2");
    EXPECT_EQ(glide.GetColor(), (Color{0, 1, 0, 1}));
}

// ---- Tap indicators ----

class TapIndicatorTest : public WidgetTest {
  protected:
    // Builds an indicator whose two looks differ in sprite, material and colour, with all three
    // kinds of blinking on. The object is activated last, so the component starts with its
    // renderers and looks in place.
    TapIndicator& indicator() {
        auto& o = world->create("Tap");
        o.setActive(false);
        auto& sprite = o.add<engine::SpriteVisual>();
        // The alpha of 0.5 differs from that of both look colours (1 and 0), so a blink that
        // copied alpha would be noticed.
        sprite.setColor(Color{1, 1, 1, 0.5f});
        auto& mesh = o.add<engine::MeshVisual>();
        auto& tap = o.add<TapIndicator>();
        tap.my_renderer = engine::Handle<engine::SpriteVisual>(sprite);
        tap.my_mesh_renderer = engine::Handle<engine::MeshVisual>(mesh);
        tap.default_sprite = std::make_shared<engine::Sprite>();
        tap.alternate_sprite = std::make_shared<engine::Sprite>();
        tap.default_material = engine::Material::create("Default");
        tap.alternate_material = engine::Material::create("Alternate");
        tap.default_color = Color{1, 1, 1, 1};
        tap.alternate_color = Color{1, 0, 0, 0};
        tap.should_alternate_sprites = tap.should_alternate_colours = tap.should_alternate_materials = true;
        o.setActive(true);
        return tap;
    }
};

TEST_F(TapIndicatorTest, StartsHiddenAndBlinksBetweenItsTwoLooksOncePerPeriod) {
    auto& tap = indicator();
    auto& sprite = *tap.my_renderer;
    EXPECT_FALSE(tap.IsEnabled());
    EXPECT_FALSE(sprite.enabled());
    EXPECT_FALSE(tap.my_mesh_renderer->enabled());
    tap.SetEnabled(true);
    tap.Reset();
    // The period is one second, 64 frames. The flip comes on the first frame past it, the 65th,
    // and the count then begins again, so later flips are 65 frames apart too.
    frames(64);
    EXPECT_EQ(sprite.sprite(), tap.default_sprite) << "a flip needs more than a whole period";
    frames(1);
    EXPECT_EQ(sprite.sprite(), tap.alternate_sprite);
    EXPECT_EQ(tap.my_mesh_renderer->material(), tap.alternate_material);
    EXPECT_EQ(sprite.color(), (Color{1, 0, 0, 0.5f})) << "colours change red, green and blue only";
    frames(65);
    EXPECT_EQ(sprite.sprite(), tap.default_sprite);
    EXPECT_EQ(sprite.color(), (Color{1, 1, 1, 0.5f}));
    tap.SetEnabled(false);
    frames(130);
    EXPECT_EQ(sprite.sprite(), tap.default_sprite) << "no blinking while hidden";
}

TEST_F(TapIndicatorTest, WithRandomPositionsItHopsOnItsFifthFlip) {
    // Default and alternate looks swap on each flip, so after four flips the indicator shows its
    // default look again. The fifth would bring the alternate one, but the hop resets it instead,
    // along with the counter.
    auto& tap = indicator();
    for (Vec3 at : {Vec3(5, 0, 0), Vec3(-5, 0, 0)}) {
        auto& spot = world->create("Spot");
        spot.transform().setPosition(at);
        tap.randomPositions.push_back(engine::Handle<SceneObject>(spot));
    }
    tap.randomizePosition = true;
    tap.SetEnabled(true);
    frames(4 * 65);
    EXPECT_EQ(tap.transform().position(), Vec3(0));
    EXPECT_EQ(tap.currentTimesShown, 4);
    frames(65);
    // The spot is chosen at random between x = 5 and x = -5, so the check takes the absolute
    // value. Five flips take 5 * 65 = 325 frames.
    EXPECT_FLOAT_EQ(std::abs(tap.transform().position().x), 5.0f) << "about 5 s after it was shown";
    EXPECT_EQ(tap.currentTimesShown, 0);
    EXPECT_EQ(tap.my_renderer->sprite(), tap.default_sprite) << "reset to the default look";
}

TEST_F(TapIndicatorTest, TutorialPromptShowsResetsAndHidesItsIndicator) {
    auto& tap = indicator();
    auto& prompt = world->create("Prompt").add<TutorialTapIndicator>();
    prompt.tapIndicator = engine::Handle<TapIndicator>(tap);
    // The alternate sprite and a timer close to its end make the reset visible: without it, Show
    // would keep the wrong look and flip almost at once.
    tap.SetRenderSprite(tap.alternate_sprite);
    tap.timer = 0.9f;
    prompt.Show();
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Show Indicator"));
    EXPECT_TRUE(prompt.IsEnabled());
    EXPECT_EQ(tap.my_renderer->sprite(), tap.default_sprite);
    EXPECT_EQ(tap.timer, 0.0f);
    prompt.Hide();
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Hide Indicator"));
    EXPECT_FALSE(prompt.IsEnabled());
    EXPECT_FALSE(tap.my_renderer->enabled());
}

TEST_F(WidgetTest, InterfaceTapHintShowsFlipsAndHides) {
    engine::ui::SpriteFrame up{"up"}, down{"down"};
    auto& o = element();
    o.setActive(false);
    o.add<UiImage>();
    auto& hint = o.add<TapIndicator2D>();
    hint.pressedSprite = engine::ui::Sprite(&down);
    hint.unpressedSprite = engine::ui::Sprite(&up);
    // Show activates the object, which was left inactive while its sprites were assigned, and
    // begins with the unpressed sprite.
    hint.Show();
    EXPECT_TRUE(o.activeOwn());
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "ShowTapUI"));
    auto& image = *o.get<UiImage>();
    EXPECT_EQ(image.sprite().name(), "up");
    frames(65);
    EXPECT_EQ(image.sprite().name(), "down");
    hint.Reset();
    EXPECT_EQ(image.sprite().name(), "up");
    hint.Hide();
    EXPECT_FALSE(o.activeOwn());
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "HiddenTapUI"));
}

TEST_F(WidgetTest, SpriteFlickerFlipsOnItsOwn) {
    engine::ui::SpriteFrame up{"up"}, down{"down"};
    auto& o = element();
    o.setActive(false);
    auto& image = o.add<UiImage>();
    auto& flicker = o.add<SpriteFlicker>();
    flicker.pressedSprite = engine::ui::Sprite(&down);
    flicker.unpressedSprite = engine::ui::Sprite(&up);
    // Half a second is 32 frames, so the sprite flips on the 33rd and again 33 frames later.
    // Nothing but activation is needed to start it.
    flicker.maxTimer = 0.5f;
    o.setActive(true);
    frames(33);
    EXPECT_EQ(image.sprite().name(), "down");
    frames(33);
    EXPECT_EQ(image.sprite().name(), "up");
}

// ---- Badges ----

TEST_F(WidgetTest, NewAlertPulsesEndlesslyWhileShown) {
    // The badge is a separate object from the button that holds the NewAlert, so hiding the alert
    // deactivates the badge and not the button.
    auto& badge = element(Vec2(40), "Badge");
    auto& image = badge.add<UiImage>();
    auto& alert = element(Vec2(200), "Button").add<NewAlert>();
    alert._image = engine::Handle<UiImage>(image);
    alert.ShowAlertNotification(true);
    // One leg of the pulse, run for 26 frames. That is slightly over 0.4 s, yet the scale must be
    // exactly 1.4, so a leg stops on its target instead of overshooting. The next leg returns to
    // 1.0.
    seconds(0.4);
    EXPECT_FLOAT_EQ(rect(badge).scale().x, 1.4f);
    seconds(0.4);
    EXPECT_FLOAT_EQ(rect(badge).scale().x, 1.0f);
    // Several more pulses pass and the tween is still there; it goes away when the alert is
    // hidden.
    seconds(4);
    EXPECT_TRUE(QvTween::HasActiveTweens(badge));
    alert.ShowAlertNotification(false);
    EXPECT_FALSE(badge.activeOwn());
    EXPECT_FALSE(QvTween::HasActiveTweens(badge));
}

TEST_F(WidgetTest, AlertBugStartsHiddenAndItsPulseShowsIt) {
    auto& o = element(Vec2(40), "Bug");
    o.setActive(false);
    o.add<UiImage>();
    auto& bug = o.add<AlertBug>();
    o.setActive(true);
    EXPECT_FALSE(o.activeOwn()) << "hides itself when created";
    // A leftover scale, which SetAlertNotification must put back to 1.0 before pulsing. Otherwise
    // the pulse up to 1.2 would start from the wrong size.
    o.transform().setLocalScale(Vec3(1.1f));
    bug.SetAlertNotification(true);
    EXPECT_TRUE(o.activeOwn());
    EXPECT_EQ(o.transform().localScale(), Vec3(1.0f));
    seconds(0.4);
    EXPECT_FLOAT_EQ(rect(o).scale().x, 1.2f);
    bug.SetAlertNotification(false);
    EXPECT_FALSE(o.activeOwn());
    EXPECT_EQ(o.transform().localScale(), Vec3(1.0f));
    EXPECT_FALSE(QvTween::HasActiveTweens(o));
}

TEST_F(WidgetTest, PulseImageBreathesWhileShownAndRestartsWhenShownAgain) {
    auto& o = element();
    o.setActive(false);
    o.add<UiImage>();
    o.add<PulseImage>();
    o.setActive(true);
    seconds(0.4);
    EXPECT_FLOAT_EQ(rect(o).scale().x, 0.8f);
    o.setActive(false);
    // Enabling again replaces the old pulse. Two tweens on the same scale would work against each
    // other.
    o.setActive(true);
    EXPECT_EQ(o.getAll<Tween>().size(), 1u);
}

// Hiding a badge mid-pulse and showing it again must pulse between the same two sizes as before.
TEST_F(WidgetTest, BadgePulsesKeepTheirRangeOverRepeatedShows) {
    auto& newBadge = element(Vec2(40), "NewBadge");
    auto& newImage = newBadge.add<UiImage>();
    auto& alert = element(Vec2(200), "Button").add<NewAlert>();
    alert._image = engine::Handle<UiImage>(newImage);
    auto& pulse = element(Vec2(40), "Pulse");
    pulse.add<UiImage>();
    pulse.add<PulseImage>();
    for (int show = 0; show < 4; ++show) {
        SCOPED_TRACE("show " + std::to_string(show));
        alert.ShowAlertNotification(true);
        pulse.setActive(true);
        // Read before any frame runs, so it shows the size from which the pulse starts. On later
        // passes this fails if the size left by the cut-off pulse is taken as the new base.
        EXPECT_FLOAT_EQ(rect(newBadge).scale().x, 1.0f);
        EXPECT_FLOAT_EQ(rect(pulse).scale().x, 1.0f);
        seconds(0.4);
        EXPECT_FLOAT_EQ(rect(newBadge).scale().x, 1.4f);
        EXPECT_FLOAT_EQ(rect(pulse).scale().x, 0.8f);
        // Thirteen frames of a 26-frame leg, so both scales lie between their limits when the
        // widgets are hidden.
        seconds(0.2);  // cut off half way back
        alert.ShowAlertNotification(false);
        pulse.setActive(false);
    }
}

// ---- Jiggle ----

TEST_F(WidgetTest, JiggleRestsAndWigglesByTurnsOrOnlyWhenTriggered) {
    auto& o = element();
    auto& jiggle = o.add<JiggleImage>();
    jiggle.itemToJiggle = engine::Handle<UiRect>(rect(o));
    struct Probe {
        double at;
        bool jiggling;
    };
    double now = 0;
    // Probes on either side of each switch: rest for about 2 s, wiggle for about 2 s, rest again,
    // and so on.
    for (Probe p : {Probe{1.9, false}, {2.1, true}, {3.9, true}, {4.1, false}, {6.0, false}, {6.2, true}}) {
        // Advances by the difference from the last probe, since the times in the list are
        // absolute.
        seconds(p.at - now);
        now = p.at;
        EXPECT_EQ(jiggle._jiggling, p.jiggling) << p.at;
    }
    // The quaternion is the identity, w first, so the angle is the tilt away from upright. At 6.2
    // s a wiggle is under way.
    EXPECT_GT(engine::math::angleDeg(o.transform().localRotation(), engine::Quat(1, 0, 0, 0)), 1.0f);

    auto& held = element(Vec2(100), "Held");
    auto& onCue = held.add<JiggleImage>();
    onCue.itemToJiggle = engine::Handle<UiRect>(rect(held));
    onCue.triggerOnly = true;
    // Longer than the 2 s rest after which the first widget began to wiggle, so triggerOnly is
    // what holds this one still.
    seconds(5);
    EXPECT_FALSE(onCue._jiggling);
    onCue.TriggerJiggle();
    seconds(1);
    EXPECT_TRUE(onCue._jiggling);
    // Brings the time since the trigger to 2.1 s, just past the length of one wiggle.
    seconds(1.1);
    EXPECT_FALSE(onCue._jiggling);
    seconds(3);
    EXPECT_LT(engine::math::angleDeg(held.transform().localRotation(), engine::Quat(1, 0, 0, 0)), 0.1f)
        << "settles upright between wiggles";
}

// ---- Floating texts ----

TEST_F(WidgetTest, PopupTextFloatsFromTheScreenPointGrowsAndIsGoneAfterItsLifetime) {
    auto& canvas = world->create("Canvas");
    canvas.add<engine::ui::UiCanvas>();
    // The template carries a rect, a text and the popup component; InitText makes a copy of it
    // under the canvas.
    auto& templ = world->registerTemplate("Popup", [](SceneObject& o) {
        o.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), Vec2(200, 80));
        o.add<engine::ui::UiText>();
        o.add<PopupTextObject>();
    });
    PopupTextObject* popup = PopupText::InitText(templ, canvas, Vec2(300, 500), "+5", 1.0f, Vec3(0, 64, 0),
                                                 Vec3(0.5f), Vec3(1.0f), Color{1, 0, 0, 1});
    ASSERT_TRUE(popup);
    // A handle can be tested after its object is destroyed, as the last check does. The raw popup
    // pointer must not be used by then.
    engine::Handle<SceneObject> copy(popup->object());
    EXPECT_EQ(copy->parent(), &canvas);
    EXPECT_EQ(popup->textField->text(), "+5");
    EXPECT_EQ(popup->textField->color(), (Color{1, 0, 0, 1}));
    // Runs the layout explicitly, because it could otherwise move the copy back to where its
    // anchors place it.
    rect(*copy).applyLayout();
    EXPECT_EQ(copy->transform().position(), Vec3(300, 500, 0)) << "the layout keeps it where it was put";
    seconds(0.5);
    rect(*copy).applyLayout();
    // Rising 64 units a second for half a second: 500 + 32 = 532.
    EXPECT_NEAR(copy->transform().position().y, 532.0f, 1e-3f);
    // A sixty-fourth of the way to the new scale each frame.
    EXPECT_NEAR(copy->transform().localScale().x, 1.0f - 0.5f * std::pow(63.0f / 64, 32), 1e-4f);
    // Completes 64 frames, the whole lifetime of 1 s, after which the popup has removed itself.
    seconds(0.5);
    EXPECT_FALSE(copy);
}

TEST_F(WidgetTest, PopupTextFromATemplateWithoutItsComponentLogsAndMakesNothing) {
    auto& canvas = world->create("Canvas");
    canvas.add<engine::ui::UiCanvas>();
    auto& templ = world->registerTemplate("Plain", [](SceneObject& o) { o.add<UiRect>(); });
    EXPECT_EQ(PopupText::InitText(templ, canvas, Vec2(0), "x", 1, Vec3(0), Vec3(1), Vec3(1), Color{}),
              nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "has no PopupTextObject"));
    // Finishes pending removals before the children are counted, so a copy discarded on failure
    // does not show up under the canvas.
    world->sweep();
    EXPECT_EQ(canvas.childCount(), 0);
}

}  // namespace
