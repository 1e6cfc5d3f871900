/*
 * Checks the tween curves as assets and then runs whole tweens on a headless world that advances
 * in frames of 1/64 s. The curve tests load the asset behind an ease and sample it finely for its
 * end points, range and turns. The world tests build an element, start a tween on it, run a
 * counted number of frames and read the element back. A running tween is a component on the object
 * it moves, so a missing component means that it has ended. Many durations are whole numbers of
 * frames, which lets a test name the exact frame where a value must appear.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/qvlib/QvTween.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Resources.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Color;
using engine::Quat;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::UiRect;
using QvLib::QvTween;
using Ease = QvLib::QvTween::EaseType;
using Tween = QvLib::QvTween::QvTweenBehaviour;

// ---- Curve assets ----

struct CurveShape {
    Ease ease;
    // Set when the lowest sample is under -0.01; a smaller dip counts as rounding. The flag below
    // works the same way above 1.01.
    bool dipsBelowZero;
    bool risesAboveOne;
    int turns;  // changes of direction between t = 0 and t = 1
};

// Compares neighbouring samples over 1024 steps and counts each switch between rising and falling.
// Steps smaller than 1e-6 count as flat and leave the last direction in place, so up, flat, down
// is one turn and up, flat, up is none.
int directionChanges(const engine::Curve& c) {
    int turns = 0, last = 0;
    for (int i = 1; i <= 1024; ++i) {
        const float d = c.evaluate(i / 1024.0f) - c.evaluate((i - 1) / 1024.0f);
        const int dir = d > 1e-6f ? 1 : (d < -1e-6f ? -1 : 0);
        if (dir != 0 && last != 0 && dir != last) ++turns;
        if (dir != 0) last = dir;
    }
    return turns;
}

TEST(TweenCurves, EveryEaseHasAWellShapedCurveFromZeroToOne) {
    // Statics are reset before the log capture starts, so the error count at the end covers the
    // loads made by this test.
    engine::resetStatics();
    engine::LogCapture log;
    const CurveShape shapes[] = {
        {Ease::Linear, false, false, 0},
        {Ease::EaseOut, false, false, 0},
        {Ease::EaseIn, false, false, 0},
        {Ease::EaseInOut, false, false, 0},
        {Ease::EaseInBack, true, false, 1},
        {Ease::EaseInTightBack, true, false, 1},
        {Ease::EaseInLargeBack, true, false, 1},
        {Ease::EaseOutBack, false, true, 1},
        {Ease::EaseInOutBack, true, true, 2},
        {Ease::EaseInBounce, false, false, 6},
        {Ease::EaseInSingleBounce, false, false, 2},
        {Ease::EaseOutBounce, false, false, 6},
        {Ease::EaseInSmallBounce, false, false, 6},
        {Ease::EaseInShudder, true, false, 8},
    };
    for (const auto& s : shapes) {
        const std::string name = QvTween::EaseName(s.ease);
        SCOPED_TRACE(name);
        auto asset = engine::Resources::loadAsset<QvLib::TweenCurve>(QvTween::kCurveFolder + name);
        ASSERT_TRUE(asset);
        const engine::Curve& c = asset->curve;
        EXPECT_FLOAT_EQ(c.evaluate(0), 0);
        EXPECT_FLOAT_EQ(c.evaluate(1), 1);
        EXPECT_FLOAT_EQ(c.evaluate(1.7f), 1) << "past the end it holds the target";
        // Starting from 0 and 1 means that a curve which stays in range leaves both limits where
        // they are and sets neither flag.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1024; ++i) {
            lo = std::min(lo, c.evaluate(i / 1024.0f));
            hi = std::max(hi, c.evaluate(i / 1024.0f));
        }
        EXPECT_EQ(lo < -0.01f, s.dipsBelowZero) << lo;
        EXPECT_EQ(hi > 1.01f, s.risesAboveOne) << hi;
        // These bounds apply to every shape, so even a curve that is meant to dip or overshoot may
        // not leave the range by much.
        EXPECT_GT(lo, -0.3f);
        EXPECT_LT(hi, 1.2f);
        EXPECT_EQ(directionChanges(c), s.turns);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST(TweenCurves, InAndOutLieOnTheirSidesOfTheDiagonalAndBacksDipByTheirSize) {
    engine::resetStatics();
    auto curve = [](Ease e) {
        return engine::Resources::loadAsset<QvLib::TweenCurve>(QvTween::kCurveFolder + QvTween::EaseName(e))
            ->curve;
    };
    // Both ends of a curve are fixed at 0 and 1, so these inner points are what tells an ease-in,
    // below the diagonal, from an ease-out, above it.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        EXPECT_FLOAT_EQ(curve(Ease::Linear).evaluate(t), t);
        EXPECT_LT(curve(Ease::EaseIn).evaluate(t), t);
        EXPECT_GT(curve(Ease::EaseOut).evaluate(t), t);
    }
    EXPECT_LT(curve(Ease::EaseInOut).evaluate(0.25f), 0.25f);
    EXPECT_GT(curve(Ease::EaseInOut).evaluate(0.75f), 0.75f);
    // Returns the lowest of 257 samples, or 0 for a curve that never goes negative. A deeper dip
    // is a smaller number, so the comparisons below read from the largest back to the tightest.
    auto deepest = [&](Ease e) {
        float lo = 0;
        for (int i = 0; i <= 256; ++i) lo = std::min(lo, curve(e).evaluate(i / 256.0f));
        return lo;
    };
    EXPECT_LT(deepest(Ease::EaseInLargeBack), deepest(Ease::EaseInBack));
    EXPECT_LT(deepest(Ease::EaseInBack), deepest(Ease::EaseInTightBack));
    EXPECT_EQ(QvTween::EaseName(static_cast<Ease>(14)), "");
}

// ---- Tweens on a headless world ----

class QvTweenTest : public test::WorldFixture {
  protected:
    // The world is already running when a test creates its elements, so the frames that follow
    // drive the tweens at once.
    QvTweenTest() { world->start(); }

    // Each element starts at anchored position (0, 0) with a size of 100 by 100. Tests rely on
    // this: a linear move to x = 64 is expected at 32 halfway.
    SceneObject& element(const std::string& name = "Element") {
        auto& o = world->create(name);
        o.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), Vec2(100.0f));
        return o;
    }
    // Dereferences without a check, so pass only objects that carry a UiRect, such as those from
    // element().
    static UiRect& rect(SceneObject& o) { return *o.get<UiRect>(); }
    // Gives null when the object has no tween, which is how tests tell a finished tween from a
    // running one.
    static Tween* tween(SceneObject& o) { return o.get<Tween>(); }
    // Frames of 1/64 s for this many seconds.
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
};

// Half a second is 32 frames. The loop covers the first 31, where the scale may overshoot, and the
// single frame after it must land on the target without rounding error.
TEST_F(QvTweenTest, ScalePopOnAnOvershootingCurvePassesAboveOneAndEndsAtExactlyOne) {
    auto& o = element();
    rect(o).setScale(Vec3(0.0f));
    QvTween::TweenScale(rect(o), Ease::EaseOutBack, 0.5f, 1.0f);
    float highest = 0;
    for (int i = 0; i < 31; ++i) {
        frames(1);
        highest = std::max(highest, rect(o).scale().x);
        // The element was set to zero scale on all axes, yet z reads 1 from the first frame: a
        // uniform scale on a UI rect drives x and y only.
        EXPECT_FLOAT_EQ(rect(o).scale().z, 1.0f);
    }
    EXPECT_GT(highest, 1.05f);
    ASSERT_TRUE(tween(o));
    frames(1);
    EXPECT_EQ(rect(o).scale(), Vec3(1.0f));
    EXPECT_FALSE(QvTween::HasActiveTweens(o));
}

// A curve value outside 0 to 1 must not reach the colour. Unlimited, a value of 1.1 would take red
// from 0.2 past its target of 1.0 to 0.2 + 0.8 * 1.1 = 1.08.
TEST_F(QvTweenTest, ColourStaysBetweenOriginalAndTargetOnCurvesThatLeaveZeroToOne) {
    const Color from{0.2f, 0.4f, 0.6f, 1.0f}, to{1.0f, 0.0f, 0.5f, 0.5f};
    for (Ease ease : {Ease::EaseOutBack, Ease::EaseInLargeBack, Ease::EaseInShudder}) {
        SCOPED_TRACE(QvTween::EaseName(ease));
        auto& o = element();
        auto& image = o.add<engine::ui::UiImage>();
        image.setColor(from);
        QvTween::TweenColor(image, ease, 0.5f, to);
        // The bounds are sorted first because some channels rise and others fall: red goes from
        // 0.2 to 1.0, green from 0.4 to 0.
        auto within = [](float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); };
        for (int i = 0; i < 32; ++i) {
            frames(1);
            const Color c = image.color();
            EXPECT_TRUE(within(c.r, from.r, to.r) && within(c.g, from.g, to.g) && within(c.b, from.b, to.b) &&
                        within(c.a, from.a, to.a))
                << i;
        }
        EXPECT_EQ(image.color(), to);
    }
}

TEST_F(QvTweenTest, DelayLeavesTheElementAloneThenStartsFromWhereItIsThen) {
    auto& o = element();
    QvTween::TweenPosition(rect(o), Ease::Linear, 0.5f, Vec2(100, 0), {.delay = 0.75f});
    // The element is moved 16 frames into the delay. The 32 frames after that complete the 48
    // frames of waiting, so the next frame is the first step of the tween.
    seconds(0.25);
    rect(o).setAnchoredPos(Vec2(-200, 0));
    seconds(0.5);
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(-200, 0)) << "untouched for 0.75 s";
    frames(1);
    // The distance is taken from the position at the end of the delay: 100 - (-200) = 300, and one
    // of 32 linear steps covers 9.375 of it.
    EXPECT_FLOAT_EQ(rect(o).anchoredPos().x, -200.0f + 300.0f / 32) << "from -200, not from the start value";
    seconds(0.5 - 1.0 / 64);
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(100, 0));
    EXPECT_FALSE(tween(o));
}

// Two equal tweens differ only in how they finish. One runs out, takes its final position and
// hides its element; the other is removed at half time, so neither its target nor its setActive
// value is applied.
TEST_F(QvTweenTest, SetActiveFalseHidesAtTheEndButDestroyTweensLeavesItShownMidway) {
    auto& ends = element("Ends");
    auto& cut = element("Cut");
    QvTween::TweenPosition(rect(ends), Ease::Linear, 0.5f, Vec2(64, 0), {.setActive = false});
    QvTween::TweenPosition(rect(cut), Ease::Linear, 0.5f, Vec2(64, 0), {.setActive = false});
    seconds(0.25);
    EXPECT_TRUE(ends.activeOwn()) << "visible while it runs";
    QvTween::DestroyTweens(rect(cut));
    // Checked before another frame runs, so removal has to show at once.
    EXPECT_FALSE(QvTween::HasActiveTweens(cut));
    seconds(0.5);
    EXPECT_FALSE(ends.activeOwn());
    EXPECT_EQ(rect(ends).anchoredPos(), Vec2(64, 0));
    EXPECT_TRUE(cut.activeOwn());
    EXPECT_EQ(rect(cut).anchoredPos(), Vec2(32, 0)) << "no final value after removal";
}

// Tweens on different properties do not replace each other; each one adds its own component to the
// object.
TEST_F(QvTweenTest, TwoTweensOnOneElementBothRunUntilDestroyTweensClearsThem) {
    auto& o = element();
    QvTween::TweenScale(rect(o), Ease::Linear, 1.0f, 2.0f);
    QvTween::TweenPosition(rect(o), Ease::Linear, 1.0f, Vec2(64, 0));
    seconds(0.5);
    EXPECT_EQ(o.getAll<Tween>().size(), 2u);
    EXPECT_FLOAT_EQ(rect(o).scale().x, 1.5f);
    EXPECT_FLOAT_EQ(rect(o).anchoredPos().x, 32.0f);
    QvTween::DestroyTweens(o);
    // The new tween starts from the 1.5 reached so far and goes down to 1. Had the old position
    // tween survived, x would have moved on to 48 in this quarter second instead of staying at 32.
    QvTween::TweenScale(rect(o), Ease::Linear, 0.25f, 1.0f);
    seconds(0.25);
    EXPECT_FLOAT_EQ(rect(o).scale().x, 1.0f);
    EXPECT_FLOAT_EQ(rect(o).anchoredPos().x, 32.0f);
    EXPECT_FALSE(QvTween::HasActiveTweens(o));
}

TEST_F(QvTweenTest, LoopingPingPongsForeverFlippingLoopedAtEveryTurn) {
    auto& o = element();
    QvTween::TweenScale(rect(o), Ease::EaseInOut, 0.25f, 1.4f, {.looping = true});
    std::vector<float> atTurns;
    // Each leg lasts 16 frames. Odd legs end at 1.4 with looped() true, even legs end at 1.0 with
    // it false, and the leg's clock is back at zero on the frame of the turn.
    for (int leg = 1; leg <= 12; ++leg) {
        seconds(0.25);
        ASSERT_TRUE(tween(o));
        EXPECT_EQ(tween(o)->looped(), leg % 2 == 1) << leg;
        EXPECT_FLOAT_EQ(tween(o)->currentTime(), 0.0f);
        atTurns.push_back(rect(o).scale().x);
    }
    // Index 0 holds the end of leg 1, so even indices are the far ends of the swing.
    for (size_t i = 0; i < atTurns.size(); ++i) EXPECT_FLOAT_EQ(atTurns[i], i % 2 == 0 ? 1.4f : 1.0f) << i;
    // Twelve legs leave the scale at 1.0. Half a leg later the symmetrical curve is at its middle,
    // 1.0 + 0.4 * 0.5 = 1.2.
    seconds(0.125);
    EXPECT_FLOAT_EQ(rect(o).scale().x, 1.2f) << "midway on the way back up";
}

TEST_F(QvTweenTest, LoopTimeEndsTheTurnsAndTheLastLegStaysOnTheElement) {
    auto& o = element();
    QvTween::TweenScale(rect(o), Ease::Linear, 0.25f, 2.0f, {.looping = true, .loopTime = 0.6f});
    seconds(3);
    // Unlike a plain tween, one whose loop time has run out keeps its component, even long after
    // the last leg.
    ASSERT_TRUE(tween(o));
    EXPECT_FALSE(tween(o)->looping());
    // Turns at 0.25, 0.5 and 0.75 s (the last one was due before the limit ran out), then no more.
    EXPECT_TRUE(tween(o)->looped());
    // The third turn happened at 2.0, so the leg that follows it runs back to 1.0 and the scale
    // rests there.
    EXPECT_FLOAT_EQ(rect(o).scale().x, 1.0f);
}

TEST_F(QvTweenTest, MissingCurveLogsStaysStillAndSnapsAtTheScheduledEnd) {
    // The process id in the folder name keeps test runs in parallel from sharing it and deleting
    // it under one another.
    const auto empty =
        std::filesystem::temp_directory_path() / ("zorvik-nocurves-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    // The folder must be switched before the tween is created, because the curve is looked up
    // during that call: the error is expected before any frame has run.
    engine::DataPaths::setAssetsDir(empty);
    auto& o = element();
    QvTween::TweenPosition(rect(o), Ease::EaseOut, 0.5f, Vec2(100, 0), {.delay = 0.25f, .looping = true, .loopDelay = 0.125f});
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Curve not found: Curves/Tweens/EaseOut"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    // The scheduled end is 0.875 s, or 56 frames. After 55 of them nothing has moved, and the last
    // one sets the target in a single step.
    frames(55);
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(0, 0));
    frames(1);
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(100, 0)) << "snaps at 0.5 + 0.25 + 0.125 s, looping or not";
    EXPECT_FALSE(tween(o));
    std::filesystem::remove_all(empty);
}

// Two clocks are at work. Progress along the curve follows real time, while finishing, which
// removes the tween and hides the element, follows the scaled game clock.
TEST_F(QvTweenTest, AtTimeScaleZeroProgressRunsButTheEndWaitsForTheClock) {
    auto& o = element();
    engine::Time::setScale(0);
    QvTween::TweenPosition(rect(o), Ease::Linear, 0.5f, Vec2(64, 0), {.setActive = false});
    seconds(1);
    ASSERT_TRUE(tween(o));
    // The leg's clock runs on past its 0.5 s duration while the position holds at the target.
    EXPECT_GT(tween(o)->currentTime(), 1.0f);
    EXPECT_EQ(rect(o).anchoredPos(), Vec2(64, 0));
    EXPECT_TRUE(o.activeOwn()) << "hiding waits for the game clock";
    engine::Time::setScale(1);
    // The game clock stood still for the whole first second, so the full 0.5 s still has to pass
    // before the tween can end.
    seconds(0.5);
    EXPECT_FALSE(tween(o));
    EXPECT_FALSE(o.activeOwn());
}

TEST_F(QvTweenTest, StopRemovesWithoutFinalValueAndCancelsTheTurn) {
    auto& o = element();
    QvTween::TweenScale(rect(o), Ease::Linear, 0.5f, 3.0f, {.setActive = false, .looping = true});
    // Halfway from 1 to 3 the scale is 2. The second that follows would hold both the turn and
    // further legs, so an unchanged 2 shows that nothing pending survived the stop.
    seconds(0.25);
    QvTween::StopTweens(rect(o));
    EXPECT_FALSE(QvTween::HasActiveTweens(rect(o)));
    seconds(1);
    EXPECT_FLOAT_EQ(rect(o).scale().x, 2.0f);
    EXPECT_TRUE(o.activeOwn());
}

// The options are left out here, so this is the default behaviour: the element is shown by the
// call itself, before any frame runs.
TEST_F(QvTweenTest, SetActiveTrueShowsAHiddenElementAtTheCall) {
    auto& o = element();
    o.setActive(false);
    QvTween::TweenScale(rect(o), Ease::Linear, 0.25f, 2.0f);
    EXPECT_TRUE(o.activeOwn());
    seconds(0.25);
    EXPECT_FLOAT_EQ(rect(o).scale().x, 2.0f);
}

TEST_F(QvTweenTest, SynchronisedTweensOfOnePeriodSwingTogetherAndNeverEnd) {
    auto& a = element("A");
    auto& b = element("B");
    QvTween::TweenScale(rect(a), Ease::Linear, 0.5f, 2.0f, {.looping = true, .syncTime = true});
    // 40 frames put the first tween 0.125 s into its second leg. Without syncTime the second tween
    // would start at zero on an outward leg, and the two would differ in both time and direction.
    seconds(0.625);
    QvTween::TweenScale(rect(b), Ease::Linear, 0.5f, 2.0f, {.looping = true, .syncTime = true});
    // Four seconds cover eight legs of 0.5 s, so the pair is compared across turns in both
    // directions.
    for (int i = 0; i < 4 * 64; ++i) {
        frames(1);
        ASSERT_TRUE(tween(a) && tween(b));
        EXPECT_EQ(tween(a)->looped(), tween(b)->looped()) << i;
        EXPECT_FLOAT_EQ(tween(a)->currentTime(), tween(b)->currentTime()) << i;
    }
    EXPECT_FLOAT_EQ(rect(a).scale().x, rect(b).scale().x);
}

// Every operation reaches its exact value on its own property when it ends.
struct FormCase {
    const char* name;
    // Gets a fresh element, adds any component the form needs and launches a tween of 0.5 s; the
    // loop at the end of the test runs exactly that long before it calls ended.
    std::function<void(SceneObject&)> start;
    std::function<void(SceneObject&)> ended;
};

TEST_F(QvTweenTest, EachFormDrivesItsPropertyAndEndsExactlyOnTheTarget) {
    using namespace engine;
    using namespace engine::ui;
    // Rotations are compared by the angle between them, since interpolating quaternions leaves
    // rounding error and two quaternions of opposite sign stand for the same rotation.
    const Quat turned = math::euler(Vec3(0, 0, 90));
    const Color red{1, 0, 0, 1};
    const FormCase cases[] = {
        {"element position",
         [](SceneObject& o) { QvTween::TweenPosition(rect(o), Ease::EaseOut, 0.5f, Vec2(7, 9)); },
         [](SceneObject& o) { EXPECT_EQ(rect(o).anchoredPos(), Vec2(7, 9)); }},
        {"node position",
         [](SceneObject& o) { QvTween::TweenPosition(o.transform(), Ease::EaseOut, 0.5f, Vec3(1, 2, 3)); },
         [](SceneObject& o) { EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3)); }},
        {"image colour",
         [&](SceneObject& o) { QvTween::TweenColor(o.add<UiImage>(), Ease::EaseIn, 0.5f, red); },
         [&](SceneObject& o) { EXPECT_EQ(o.get<UiImage>()->color(), red); }},
        {"raw image colour",
         [&](SceneObject& o) { QvTween::TweenColor(o.add<UiRawImage>(), Ease::EaseIn, 0.5f, red); },
         [&](SceneObject& o) { EXPECT_EQ(o.get<UiRawImage>()->color(), red); }},
        {"plain label colour",
         [&](SceneObject& o) {
             auto& label = o.add<UiText>();
             // Rich text is switched off here because the next case relies on a new label having
             // it on.
             label.setRich(false);
             QvTween::TweenColor(label, Ease::EaseIn, 0.5f, red);
         },
         [&](SceneObject& o) { EXPECT_EQ(o.get<UiText>()->color(), red); }},
        {"rich label colour",
         [&](SceneObject& o) { QvTween::TweenColor(o.add<UiText>(), Ease::EaseIn, 0.5f, red); },
         [&](SceneObject& o) { EXPECT_EQ(o.get<UiText>()->color(), red); }},
        {"renderer colour",
         [&](SceneObject& o) {
             // The material may be used by other objects, so the tween has to colour this renderer
             // alone: the effective colour turns red while the material stays blue.
             auto& mesh = o.add<MeshVisual>(nullptr, Material::create("Shared", Color{0, 0, 1, 1}));
             QvTween::TweenColor(mesh, Ease::EaseIn, 0.5f, red);
         },
         [&](SceneObject& o) {
             EXPECT_EQ(o.get<MeshVisual>()->effectiveColor(), red);
             EXPECT_EQ(o.get<MeshVisual>()->material()->color(), (Color{0, 0, 1, 1}))
                 << "shared material kept";
         }},
        {"sprite colour",
         [&](SceneObject& o) { QvTween::TweenColor(o.add<SpriteVisual>(), Ease::EaseIn, 0.5f, red); },
         [&](SceneObject& o) { EXPECT_EQ(o.get<SpriteVisual>()->color(), red); }},
        {"element scale", [](SceneObject& o) { QvTween::TweenScale(rect(o), Ease::EaseOut, 0.5f, 3.0f); },
         [](SceneObject& o) { EXPECT_EQ(rect(o).scale(), Vec3(3, 3, 1)); }},
        {"element scale 2-D",
         [](SceneObject& o) { QvTween::TweenScale(rect(o), Ease::EaseOut, 0.5f, Vec2(2, 4)); },
         [](SceneObject& o) { EXPECT_EQ(rect(o).scale(), Vec3(2, 4, 1)); }},
        {"node scale", [](SceneObject& o) { QvTween::TweenScale(o.transform(), Ease::EaseOut, 0.5f, 3.0f); },
         [](SceneObject& o) { EXPECT_EQ(o.transform().localScale(), Vec3(3)); }},
        {"node scale 3-D",
         [](SceneObject& o) { QvTween::TweenScale(o.transform(), Ease::EaseOut, 0.5f, Vec3(1, 2, 3)); },
         [](SceneObject& o) { EXPECT_EQ(o.transform().localScale(), Vec3(1, 2, 3)); }},
        {"element size", [](SceneObject& o) { QvTween::TweenSize(rect(o), Ease::EaseOut, 0.5f, 40.0f); },
         [](SceneObject& o) { EXPECT_EQ(rect(o).size(), Vec2(40)); }},
        {"element size 2-D",
         [](SceneObject& o) { QvTween::TweenSize(rect(o), Ease::EaseOut, 0.5f, Vec2(30, 60)); },
         [](SceneObject& o) { EXPECT_EQ(rect(o).size(), Vec2(30, 60)); }},
        {"font size, half to even",
         [](SceneObject& o) { QvTween::TweenSize(o.add<UiText>(), Ease::EaseOut, 0.5f, 20.5f); },
         [](SceneObject& o) {
             // 20.5 lies midway between two whole sizes and goes to the even one, 20; rounding
             // half up would give 21.
             EXPECT_EQ(o.get<UiText>()->size(), 20);
             EXPECT_EQ(rect(o).size(), Vec2(100)) << "the rect keeps its size";
         }},
        {"element rotation",
         [&](SceneObject& o) { QvTween::TweenRotation(rect(o), Ease::EaseOut, 0.5f, turned); },
         [&](SceneObject& o) { EXPECT_LT(math::angleDeg(o.transform().rotation(), turned), 0.01f); }},
        {"node rotation",
         [&](SceneObject& o) { QvTween::TweenRotation(o.transform(), Ease::EaseOut, 0.5f, turned); },
         [&](SceneObject& o) { EXPECT_LT(math::angleDeg(o.transform().rotation(), turned), 0.01f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& o = element(c.name);
        c.start(o);
        seconds(0.5);
        c.ended(o);
        EXPECT_FALSE(tween(o));
    }
}

TEST_F(QvTweenTest, FontSizeStepsInWholePointsRoundedHalfToEven) {
    auto& o = element();
    auto& label = o.add<engine::ui::UiText>();
    label.setSize(10);
    QvTween::TweenSize(label, Ease::Linear, 1.0f, 14.0f);
    std::vector<int> sizes;
    // Each step of 0.125 s adds half a point, so the exact sizes are 10.5, 11, 11.5, 12, 12.5, 13,
    // 13.5 and 14. The repeated 12 comes from 11.5 going up and 12.5 going down.
    for (int i = 0; i < 8; ++i) {
        seconds(0.125);
        sizes.push_back(label.size());
    }
    // 10.5 and 12.5 go to the even point.
    EXPECT_EQ(sizes, (std::vector<int>{10, 11, 12, 12, 12, 13, 14, 14}));
}

TEST_F(QvTweenTest, TextTweenReplacesTheTextOnlyAtTheEnd) {
    auto& o = element();
    auto& label = o.add<engine::ui::UiText>();
    label.setText("before");
    QvTween::TweenText(label, Ease::Linear, 0.5f, "after");
    // Stops one frame short of the end, after 31 of 32 frames, to show that no partial text
    // appears on the way.
    seconds(0.5 - 1.0 / 64);
    EXPECT_EQ(label.text(), "before");
    frames(1);
    EXPECT_EQ(label.text(), "after");
}

TEST_F(QvTweenTest, InstanceFormSetsUpAnExistingComponent) {
    auto& o = element();
    // The call returns the component it was made on. Its getters are read before any frame runs,
    // because a tween that has finished is removed from its object and the reference would dangle.
    auto& t = o.add<Tween>().pTweenScale(rect(o), Ease::Linear, 0.5f, 2.0f, {.delay = 0.25f});
    EXPECT_EQ(t.tweenType(), Tween::TweenType::Scale);
    EXPECT_FLOAT_EQ(t.time(), 0.5f);
    EXPECT_FLOAT_EQ(t.delay(), 0.25f);
    EXPECT_FALSE(t.looping());
    seconds(0.75);
    EXPECT_FLOAT_EQ(rect(o).scale().x, 2.0f);
}

}  // namespace
