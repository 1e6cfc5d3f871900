/*
 * Fixes the conventions of the math helpers: axis directions, rotation order, units, rounding,
 * clamping and what happens on zero, infinite or NaN input. Rotations are mostly checked by
 * turning a known axis and comparing the vector, because two different quaternions can mean the
 * same rotation. Tolerant comparisons go through small shared helpers, while results that must be
 * exact use EXPECT_EQ. Code that relies on these conventions breaks quietly if a sign or unit
 * changes, so the expected values serve as the specification.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace engine {
namespace {

using namespace engine::math;

const Vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
constexpr float kEps = 1e-5f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares component by component; passing 0 for eps demands an exact match.
void expectNear(const Vec3& actual, const Vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Same rotation, either sign of the quaternion.
void expectSameRotation(const Quat& actual, const Quat& expected) {
    // For unit quaternions the dot product is 1 when they are equal and -1 when one is the
    // negative of the other, and both mean the same rotation.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Degrees compared around the circle, so 359.9999 matches 0.
float circleDiff(float a, float b) {
    // For 359.9999 and 0 the plain difference is 359.9999, and the smaller of that and the rest of
    // the circle is 0.0001.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST(MathTest, RotationFrameIsLeftHandedYUp) {
    EXPECT_EQ(glm::cross(kX, kY), kZ);  // cross(right, up) = forward
    // The euler rows repeat the axisAngle rows, so both ways of building a rotation must agree on
    // signs and on degrees.
    struct Case {
        const char* what;
        Quat q;
        Vec3 in, out;
    } cases[] = {
        {"yaw +90 turns forward to right", axisAngle(90, kY), kZ, kX},
        {"pitch +90 turns forward to down", axisAngle(90, kX), kZ, -kY},
        {"roll +90 turns right to up", axisAngle(90, kZ), kX, kY},
        {"euler yaw", euler({0, 90, 0}), kZ, kX},
        {"euler pitch", euler({90, 0, 0}), kZ, -kY},
        {"euler roll", euler({0, 0, 90}), kX, kY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectNear(c.q * c.in, c.out);
    }
}

TEST(MathTest, EulerAppliesRollThenPitchThenYaw) {
    // Three unequal components and three unequal angles make a swapped rotation order show up in
    // the result.
    Vec3 v(0.3f, -0.7f, 1.1f);
    // The innermost product acts first: roll of 50 about z, then pitch of 30 about x, then yaw of
    // 40 about y.
    Vec3 stepwise = axisAngle(40, kY) * (axisAngle(30, kX) * (axisAngle(50, kZ) * v));
    expectNear(euler({30, 40, 50}) * v, stepwise);
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
    // Angles come back wrapped, so -30 reads 330 and 370 reads 10. At pitch 90 yaw and roll turn
    // about the same line and just their combination survives: 30 - 20 = 10 when looking down, 30
    // + 20 = 50 when looking up.
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, 0}, {10, 10, 0}},
        // Past straight down the same pose reads back with yaw and roll flipped.
        {{120, 0, 0}, {60, 180, 180}},
        // Gimbal lock: roll folds into yaw.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vec3 e = eulerAngles(euler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Compared around the circle because an angle of 0 may read back as 359.9999; the two
            // range checks above still forbid 360 itself.
            EXPECT_LT(circleDiff(e[i], c.out[i]), 1e-2f) << "axis " << i << " read " << e[i];
        }
    }
}

TEST(MathTest, ScalarHelpers) {
    // Zero counts as positive, also with a minus sign, so the result is never 0.
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(-2.0f), -1.0f);
    EXPECT_EQ(clamp01(-1.0f), 0.0f);
    EXPECT_EQ(clamp01(2.0f), 1.0f);
    EXPECT_EQ(lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(lerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal ends give 0 where the plain formula would divide zero by zero.
    EXPECT_EQ(inverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // The step of 3 is longer than the way left, so the move stops on the target and does not
    // overshoot.
    EXPECT_EQ(moveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    // remainder keeps the sign of a; wrap always lands in [0, len).
    EXPECT_EQ(remainder(-7.0f, 3.0f), -1.0f);
    // -7 leaves a remainder of -1, and adding the length 3 gives 2.
    EXPECT_EQ(wrap(-7.0f, 3.0f), 2.0f);
    EXPECT_EQ(wrap(7.0f, 3.0f), 1.0f);
    // -1e-8 + 1 rounds to exactly 1.0f in float, so simply adding the length would return the
    // excluded upper end.
    float tiny = wrap(-1e-8f, 1.0f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 1.0f);
}

TEST(MathTest, FloatToIntRounding) {
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2. 2147483520 is the
    // largest float below 2^31. NaN, infinities and values outside the int range give INT_MIN,
    // which is also the proper result for -2147483648, so INT_MIN alone does not tell failure from
    // success.
    struct Case {
        float in;
        int halfEven, ceil, floor;
    } cases[] = {
        {0.5f, 0, 1, 0},
        {1.5f, 2, 2, 1},
        {2.5f, 2, 3, 2},
        {-0.5f, 0, 0, -1},
        {-1.5f, -2, -1, -2},
        {2.6f, 3, 3, 2},
        {-1.2f, -1, -1, -2},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
        {3e9f, INT_MIN, INT_MIN, INT_MIN},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},
        {kNaN, INT_MIN, INT_MIN, INT_MIN},
        {kInf, INT_MIN, INT_MIN, INT_MIN},
        {-kInf, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundHalfEven(c.in), c.halfEven);
        EXPECT_EQ(roundToInt(c.in), c.halfEven);
        EXPECT_EQ(ceilToInt(c.in), c.ceil);
        EXPECT_EQ(floorToInt(c.in), c.floor);
    }
}

TEST(MathTest, NormalizedIsZeroAtOrBelowThreshold) {
    // The two lengths sit on either side of 1e-5. Below it the result must be exactly zero, hence
    // the tolerance of 0.
    expectNear(normalized({0.9e-5f, 0, 0}), {0, 0, 0}, 0.0f);
    expectNear(normalized({1.1e-5f, 0, 0}), kX);
    expectNear(normalized({3, 4, 0}), {0.6f, 0.8f, 0});
}

TEST(MathTest, Angles) {
    EXPECT_NEAR(angleDeg(kX, kY), 90.0f, 1e-4f);
    EXPECT_NEAR(angleDeg(kX, -kX * 5.0f), 180.0f, 1e-4f);
    EXPECT_EQ(angleDeg(kX, Vec3(0)), 0.0f);
    // The directions are at right angles, but the vectors are too short to trust, so the angle is
    // 0 and not 90.
    EXPECT_EQ(angleDeg(Vec3(1e-8f, 0, 0), Vec3(0, 1e-8f, 0)), 0.0f);
    // Clockwise seen from above (+z towards +x) is positive about +y.
    EXPECT_NEAR(signedAngleDeg(kZ, kX, kY), 90.0f, 1e-4f);
    EXPECT_NEAR(signedAngleDeg(kZ, -kX, kY), -90.0f, 1e-4f);
    // Turning the axis round flips the sign of the same pair.
    EXPECT_NEAR(signedAngleDeg(kZ, kX, -kY), -90.0f, 1e-4f);
}

TEST(MathTest, VectorMotion) {
    expectNear(moveTowards(Vec3(0), Vec3(10, 0, 0), 3.0f), {3, 0, 0});
    expectNear(moveTowards(Vec3(0), Vec3(1, 0, 0), 3.0f), {1, 0, 0});
    EXPECT_EQ(distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    expectNear(project({3, 4, 0}, {2, 0, 0}), {3, 0, 0});
    // Projecting onto a zero vector gives zero where the formula would divide by its squared
    // length.
    expectNear(project({3, 4, 0}, Vec3(0)), Vec3(0));
    expectNear(lerp(Vec3(0), Vec3(2), 5.0f), Vec3(2));

    // The sine and cosine of 45 degrees, used for directions halfway between two axes.
    const float r = std::sqrt(0.5f);
    // Direction by angle, length linearly.
    expectNear(slerp(kX, kZ * 3.0f, 0.5f), Vec3(r, 0, r) * 2.0f);
    expectNear(slerp(kX, kZ * 3.0f, 7.0f), kZ * 3.0f);
    // Opposite vectors have no single plane to turn in, so only the length and the right angle to
    // the start are fixed, not the side taken.
    Vec3 across = slerp(kX, -kX, 0.5f);
    EXPECT_NEAR(glm::length(across), 1.0f, kEps);
    EXPECT_NEAR(glm::dot(across, kX), 0.0f, kEps);

    // The vector version takes its step in radians, plus a separate limit on the change in length.
    expectNear(rotateTowards(kX, kZ, kPi / 4, 0.0f), {r, 0, r});
    // 10 radians is more than enough to reach +z, while the length may grow by 1 from 1 towards 3
    // and so ends at 2.
    expectNear(rotateTowards(kX, kZ * 3.0f, 10.0f, 1.0f), {0, 0, 2});
}

TEST(MathTest, FromToAndLooking) {
    expectNear(fromTo(kX, kY * 4.0f) * kX, kY);
    expectNear(fromTo(kX, Vec3(1, 1, 0)) * kX, normalized({1, 1, 0}));
    // Opposite vectors turn half way round about cross(a, +x), or cross(a, +y) when that is zero.
    Quat zBack = fromTo(kZ, -kZ);
    expectNear(zBack * kZ, -kZ);
    // cross(+z, +x) is +y, so the half turn is about y and that component is 1 or -1. For +x the
    // first cross product is zero, and cross(+x, +y) gives the z axis checked below.
    EXPECT_NEAR(std::fabs(zBack.y), 1.0f, kEps);
    Quat xBack = fromTo(kX, -kX);
    expectNear(xBack * kX, -kX);
    EXPECT_NEAR(std::fabs(xBack.z), 1.0f, kEps);
    // Quat takes w first, so this is the identity: a zero vector has no direction to turn from.
    expectSameRotation(fromTo(Vec3(0), kX), Quat(1, 0, 0, 0));

    Quat toRight = looking(kX);
    expectNear(toRight * kZ, kX);
    expectNear(toRight * kY, kY);
    Quat diagonal = looking({1, 0, 1});
    expectNear(diagonal * kZ, normalized({1, 0, 1}));
    expectNear(diagonal * kY, kY);
    expectSameRotation(looking(Vec3(0)), Quat(1, 0, 0, 0));
    // The forward is parallel to the default up, so no sideways axis can be derived and the
    // shortest turn from +z is used.
    expectSameRotation(looking(kY * 2.0f), fromTo(kZ, kY));
}

TEST(MathTest, QuaternionInterpolation) {
    const Quat id(1, 0, 0, 0);
    const Quat yaw90 = axisAngle(90, kY);
    expectSameRotation(slerp(id, yaw90, 0.5f), axisAngle(45, kY));
    // slerp stops at its end for t above 1, while slerpUnclamped below carries on to 2 x 90 = 180
    // degrees.
    expectSameRotation(slerp(id, yaw90, 3.0f), yaw90);
    expectSameRotation(slerpUnclamped(id, yaw90, 2.0f), axisAngle(180, kY));
    // -q is the same rotation: both must take the short way.
    expectSameRotation(slerp(id, -yaw90, 0.5f), axisAngle(45, kY));
    Quat mid = lerp(id, -yaw90, 0.5f);
    // A straight blend of these two is shorter than 1, about 0.92, so the result has to be
    // normalized to stay a rotation.
    EXPECT_NEAR(glm::length(mid), 1.0f, kEps);
    expectSameRotation(mid, axisAngle(45, kY));
    expectSameRotation(lerp(id, yaw90, -1.0f), id);

    // The quaternion version takes its step in degrees, unlike the one for vectors.
    EXPECT_NEAR(angleDeg(rotateTowards(id, yaw90, 30.0f), id), 30.0f, 1e-2f);
    expectSameRotation(rotateTowards(id, yaw90, 200.0f), yaw90);
}

TEST(MathTest, QuaternionAngle) {
    const Quat id(1, 0, 0, 0);
    EXPECT_NEAR(angleDeg(id, axisAngle(90, kY)), 90.0f, 1e-3f);
    EXPECT_EQ(angleDeg(id, -id), 0.0f);
    EXPECT_NEAR(angleDeg(id, axisAngle(1, kY)), 1.0f, 1e-2f);
    // Within the 1e-6 dot margin the angle snaps to 0.
    EXPECT_EQ(angleDeg(id, axisAngle(0.1f, kY)), 0.0f);
}

TEST(MathTest, ColorLerpClampsTOnly) {
    // Channels outside 0 to 1 are deliberate: they must pass through untouched while t is held in
    // range.
    Color a{0, 0, 0, 0}, b{2, 4, -2, 1};
    EXPECT_EQ(Color::lerp(a, b, 0.5f), (Color{1, 2, -1, 0.5f}));
    EXPECT_EQ(Color::lerp(a, b, 1.5f), b);
    EXPECT_EQ(Color::lerp(a, b, -1.0f), a);
}

}  // namespace
}  // namespace engine

// The fraction is cut off before the range counts, so -0.5 becomes 0 and fits an unsigned byte,
// while -2.9 becomes -2 and does not. In the table -1 stands for the fallback. 2147483648 is one
// past int32 but fine for int64, and 9.3e18 is past both.
TEST(MathChecked, FloatToIntegerGivesTheFallbackOutsideTheRange) {
    struct Case {
        double in;
        std::int64_t asInt32, asInt64, asUint8;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {2.9, 2, 2, 2},
        {-2.9, -2, -2, -1},
        {-0.5, 0, 0, 0},
        {2147483647.0, 2147483647, 2147483647, -1},
        {2147483648.0, -1, 2147483648, -1},
        {-2147483648.0, -2147483648LL, -2147483648LL, -1},
        {9.3e18, -1, -1, -1},
        {255.0, 255, 255, 255},
        {256.0, 256, 256, -1},
        {nan, -1, -1, -1},
        {inf, -1, -1, -1},
        {-inf, -1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::math::checkedCast<std::int32_t>(c.in, -1), c.asInt32) << c.in;
        EXPECT_EQ(engine::math::checkedCast<std::int64_t>(c.in, -1), c.asInt64) << c.in;
        // A byte cannot hold -1, so 0xEE serves as the fallback and is mapped to -1 for the
        // comparison. No row converts to 238, so the two cannot be confused.
        const std::uint8_t u = engine::math::checkedCast<std::uint8_t>(c.in, 0xEE);
        EXPECT_EQ(u == 0xEE ? -1 : static_cast<std::int64_t>(u), c.asUint8) << c.in;
    }
}

namespace engine {
namespace {

// Building a frame from forward and up fails when they are parallel, zero or not finite. The
// result must still be a unit quaternion, and where the forward is usable it must also point +z
// along it.
TEST(MathTest, LookingAlongItsUpAxisOrAtBrokenVectorsNeverYieldsNaN) {
    struct Case {
        const char* what;
        Vec3 forward, up;
        bool keepsForward;  // the rotation's +z is the forward asked for
    };
    const Case cases[] = {
        {"straight down, as a camera above", {0, -5, 0}, kY, true},
        {"straight up", {0, 3, 0}, kY, true},
        {"all but straight down", {1e-6f, -1, 0}, kY, true},
        {"just off the threshold", {2e-5f, -1, 1e-5f}, kY, true},
        {"along a custom up", {0, 0, -2}, kZ, true},
        {"up of no length", {1, 0, 0}, Vec3(0), true},
        {"up far from unit length", {1, -1, 0}, kY * 1e6f, true},
        {"zero forward", Vec3(0), kY, false},
        {"infinite forward", {kInf, 0, 0}, kY, false},
        {"NaN forward", {kNaN, 0, 1}, kY, false},
        {"NaN up", {0, 0, 1}, {0, kNaN, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quat q = looking(c.forward, c.up);
        EXPECT_FALSE(glm::any(glm::isnan(glm::vec4(q.x, q.y, q.z, q.w))));
        EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.0f, kEps);
        // Rows without a usable forward or up skip this, since their direction is left open.
        if (c.keepsForward) expectNear(q * kZ, normalized(c.forward));
    }
}

}  // namespace
}  // namespace engine
