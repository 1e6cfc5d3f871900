/*
 * Checks the easing equations, the scaled game clock and the integer coordinate type against
 * values worked out by hand. A table of expected results drives one loop over the tween types, and
 * a second test samples curve assets against the same equations, so the table and the assets are
 * both held to FloatTween::Interpolate. The clock tests need the world fixture, because they step
 * frames and then count a sleep down by hand. The coordinate tests use plain values and need no
 * world.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/qvlib/Coord.h"
#include "core/qvlib/FloatTween.h"
#include "core/qvlib/QvTime.h"
#include "core/qvlib/TweenCurve.h"
#include "engine/anim/Curve.h"
#include "engine/platform/Resources.h"
#include "engine/time/Time.h"
#include "tests/support/WorldFixture.h"

namespace {

using QvLib::Coord;
using QvLib::FloatTween;
using QvLib::QvTime;
using T = QvLib::FloatTweenType;

// 2^-10: the exponential curves have no special case at their ends.
constexpr float kE = 0.0009765625f;

// One row per curve: the enum value goes to Interpolate, and the name labels a failure through
// SCOPED_TRACE. A new tween type is checked here once it has a row.
struct EaseCase {
    T type;
    const char* name;
    // Expected results at 0, 0.5 and 1 of the duration. ExponentialIn, for example, is
    // 2^(10(t-1)): 2^-10 at the start, 2^-5 = 0.03125 half way, 1 at the end. ExponentialOutIn
    // holds 0.5 + kE/2 in the middle because t = 0.5 already belongs to its second half, which
    // starts kE/2 above 0.5.
    float at0, atHalf, at1;
};

// Values from 0 to 1 over a duration of 1, worked out from each curve's closed form.
const EaseCase kEases[] = {
    {T::Linear, "Linear", 0, 0.5f, 1},
    {T::BackIn, "BackIn", 0, -0.0876975f, 1},
    {T::BackOut, "BackOut", 0, 1.0876975f, 1},
    {T::BackInOut, "BackInOut", 0, 0.5f, 1},
    {T::BackOutIn, "BackOutIn", 0, 0.5f, 1},
    {T::BounceIn, "BounceIn", 0, 0.234375f, 1},
    {T::BounceOut, "BounceOut", 0, 0.765625f, 1},
    {T::BounceInOut, "BounceInOut", 0, 0.5f, 1},
    {T::BounceOutIn, "BounceOutIn", 0, 0.5f, 1},
    {T::CircularIn, "CircularIn", 0, 0.1339746f, 1},
    {T::CircularOut, "CircularOut", 0, 0.8660254f, 1},
    {T::CircularInOut, "CircularInOut", 0, 0.5f, 1},
    {T::CircularOutIn, "CircularOutIn", 0, 0.5f, 1},
    {T::CubicIn, "CubicIn", 0, 0.125f, 1},
    {T::CubicOut, "CubicOut", 0, 0.875f, 1},
    {T::CubicInOut, "CubicInOut", 0, 0.5f, 1},
    {T::CubicOutIn, "CubicOutIn", 0, 0.5f, 1},
    {T::ElasticIn, "ElasticIn", 0, -0.015625f, 1},
    {T::ElasticOut, "ElasticOut", 0, 1.015625f, 1},
    {T::ElasticInOut, "ElasticInOut", 0, 0.5f, 1},
    {T::ElasticOutIn, "ElasticOutIn", 0, 0.5f, 1},
    {T::ExponentialIn, "ExponentialIn", kE, 0.03125f, 1},
    {T::ExponentialOut, "ExponentialOut", 0, 0.96875f, 1 - kE},
    {T::ExponentialInOut, "ExponentialInOut", kE / 2, 0.5f, 1 - kE / 2},
    {T::ExponentialOutIn, "ExponentialOutIn", 0, 0.5f + kE / 2, 1},
    {T::QuadraticIn, "QuadraticIn", 0, 0.25f, 1},
    {T::QuadraticOut, "QuadraticOut", 0, 0.75f, 1},
    {T::QuadraticInOut, "QuadraticInOut", 0, 0.5f, 1},
    {T::QuadraticOutIn, "QuadraticOutIn", 0, 0.5f, 1},
    {T::QuarticIn, "QuarticIn", 0, 0.0625f, 1},
    {T::QuarticOut, "QuarticOut", 0, 0.9375f, 1},
    {T::QuarticInOut, "QuarticInOut", 0, 0.5f, 1},
    {T::QuarticOutIn, "QuarticOutIn", 0, 0.5f, 1},
    {T::QuinticIn, "QuinticIn", 0, 0.03125f, 1},
    {T::QuinticOut, "QuinticOut", 0, 0.96875f, 1},
    {T::QuinticInOut, "QuinticInOut", 0, 0.5f, 1},
    {T::QuinticOutIn, "QuinticOutIn", 0, 0.5f, 1},
    {T::SinusoidalIn, "SinusoidalIn", 0, 0.2928932f, 1},
    {T::SinusoidalOut, "SinusoidalOut", 0, 0.7071068f, 1},
    {T::SinusoidalInOut, "SinusoidalInOut", 0, 0.5f, 1},
    {T::SinusoidalOutIn, "SinusoidalOutIn", 0, 0.5f, 1},
    {T::Spring, "Spring", 0, 1.0510158f, 1},
};

TEST(EasingTest, EveryEquationMeetsItsClosedFormAtTheStartMiddleAndEnd) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The arguments are start, end, elapsed time and duration. The tolerance of 1e-5 is far
        // below kE/2 (about 0.0005), so an exponential curve that snapped to exactly 0 or 1 at its
        // ends would fail.
        EXPECT_NEAR(FloatTween::Interpolate(c.type, 0, 1, 0, 1), c.at0, 1e-5f);
        EXPECT_NEAR(FloatTween::Interpolate(c.type, 0, 1, 0.5f, 1), c.atHalf, 1e-5f);
        EXPECT_NEAR(FloatTween::Interpolate(c.type, 0, 1, 1, 1), c.at1, 1e-5f);
        // Start, change and duration scale the same shape.
        EXPECT_NEAR(FloatTween::Interpolate(c.type, 10, 6, 1, 2), 10 - 4 * c.atHalf, 1e-4f);
    }
}

// Inputs outside the table: an enum value with no curve, a change of zero, a time past the
// duration, and the punch helper. The underscored functions are called directly and take the time
// before the start value, unlike Interpolate.
TEST(EasingTest, EdgeValuesOfTheCurves) {
    EXPECT_FLOAT_EQ(FloatTween::Interpolate(T::BounceOut, 0, 1, 1, 1), 1);
    EXPECT_LT(FloatTween::Interpolate(T::BackIn, 0, 1, 0.5f, 1), 0) << "the back curve dips before it rises";
    // A quarter of the way from 2 to 4 in a straight line is 2 + 2 * 0.25 = 2.5.
    EXPECT_FLOAT_EQ(FloatTween::Interpolate(static_cast<T>(99), 2, 4, 0.25f, 1), 2.5f) << "unknown is linear";
    EXPECT_FLOAT_EQ(FloatTween::_ElasticOut(0.3f, 5, 0, 1), 5) << "no change, no wobble";
    EXPECT_FLOAT_EQ(FloatTween::_Spring(3, 0, 1, 1), 1) << "the spring clamps its time";
    // The punch begins and ends at zero whatever its amplitude, so the value it is added to is not
    // left displaced.
    EXPECT_FLOAT_EQ(FloatTween::_Punch(2, 0), 0);
    EXPECT_FLOAT_EQ(FloatTween::_Punch(2, 1), 0);
    EXPECT_NEAR(FloatTween::_Punch(2, 0.075f), 2 * 0.59460356f, 1e-5f);  // 2^-0.75 at the first crest
}

// The tween curve assets are the designers' shapes; where one is drawn as a closed-form curve, the
// two must not drift apart.
TEST(EasingTest, TweenCurveAssetsAgreeWithTheirEquations) {
    // This is a plain TEST with no fixture, so it resets the engine's static state itself before
    // loading assets.
    engine::resetStatics();
    const std::pair<const char*, T> pairs[] = {
        {"Linear", T::Linear},         {"EaseIn", T::QuadraticIn},       {"EaseOut", T::QuadraticOut},
        {"EaseInBack", T::BackIn},     {"EaseOutBack", T::BackOut},      {"EaseInOutBack", T::BackInOut},
        {"EaseInBounce", T::BounceIn}, {"EaseOutBounce", T::BounceOut},
    };
    for (const auto& [asset, type] : pairs) {
        SCOPED_TRACE(asset);
        auto curve = engine::Resources::loadAsset<QvLib::TweenCurve>(std::string("Curves/Tweens/") + asset);
        // Stops here on a failed load, since the loop below dereferences the curve.
        ASSERT_TRUE(curve);
        for (int i = 0; i <= 64; ++i) {
            // Sixty-five samples, both ends included. Steps of 1/64 are exact in a float, so t
            // adds no rounding error of its own.
            const float t = i / 64.0f;
            EXPECT_NEAR(curve->curve.evaluate(t), FloatTween::Interpolate(type, 0, 1, t, 1), 2e-4f) << t;
        }
    }
}

class QvTimeTest : public test::WorldFixture {};

// A frame lasts 1/64 s, so a sleep of 2 takes 128 calls of UpdateSleep. It counts unscaled time:
// at half speed, scaled time would need 256 calls.
TEST_F(QvTimeTest, ATimedSpeedHoldsUntilItsSleepIsCountedDown) {
    world->start();
    QvTime::SetTimeSpeed(QvTime::TimeSpeed::Half, 2);
    for (int i = 0; i < 128; ++i) {
        frames(1);
        ASSERT_FLOAT_EQ(QvTime::deltaTime(), engine::Time::delta() / 2) << "frame " << i;
        // Called after the check, so the last pass still sees half speed and its call then ends
        // the sleep.
        QvTime::UpdateSleep();
    }
    frames(1);
    EXPECT_FLOAT_EQ(QvTime::deltaTime(), engine::Time::delta());
    EXPECT_EQ(QvTime::_speedMultiplier, QvTime::TimeSpeed::Normal);
    // With no sleep argument the speed stays until it is set again, and UpdateSleep leaves it
    // alone.
    QvTime::SetTimeSpeed(QvTime::TimeSpeed::Eiegth);
    EXPECT_FLOAT_EQ(QvTime::fixedDeltaTime(), engine::Time::fixedStep() / 8);
    QvTime::UpdateSleep();
    EXPECT_EQ(QvTime::_speedMultiplier, QvTime::TimeSpeed::Eiegth) << "no sleep, no return";
}

// Ties go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. Rounding half
// up would give 3 for the first.
TEST(CoordTest, FloatsRoundHalfToEvenAndDistancesFollow) {
    EXPECT_EQ(Coord(2.5f, 3.5f, -2.5f), Coord(2, 4, -2));
    EXPECT_EQ(Coord(engine::Vec2(0.5f, 1.5f)), Coord(0, 2, 0));
    // Division rounds too rather than truncating: 3 / 2 gives 2 here, where integer division would
    // give 1.
    EXPECT_EQ(Coord(5, 3, 1) / 2, Coord(2, 2, 0)) << "2.5, 1.5, 0.5 to even";
    EXPECT_EQ(Coord(1, 2, 3) + Coord(1, 1, 1) - Coord(0, 0, 5), Coord(2, 3, -1));
    // The straight distance is the square root of 2, about 1.41, which rounds to 1; Distancef
    // keeps the fraction.
    EXPECT_EQ(Coord::Distance(Coord::Zero, Coord(1, 1, 0)), 1);
    EXPECT_EQ(Coord::ManhattanDistance(Coord::Zero, Coord(1, -1, 0)), 2);
    EXPECT_FLOAT_EQ(Coord::Distancef(Coord::Zero, Coord(3, 4, 0)), 5);
    EXPECT_EQ(Coord(1, 2, 3).GetHashCode(), static_cast<std::size_t>(1 ^ 2 ^ 3));
}

}  // namespace
