/*
 * Checks the cubic and quadratic Bezier formulas, then the spline component built on them, against
 * positions worked out by hand. Most cases build a spline from one of two straight point lists,
 * where x can be read straight off t, and then read it, edit it or move its object. Timed reads
 * through GetPoint(t) are cached by hundredths of t, so the order of reads and edits matters in
 * those tests: the first read of a key fixes its answer. The overload that also returns an index
 * bypasses that cache and serves as the comparison.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"
#include "traffic/crossroad/Bezier.h"
#include "traffic/crossroad/BezierSpline.h"

using engine::Vec3;

namespace {

// The tolerance holds for each component on its own, not for the distance between the points.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Straight along x, one unit per point: t maps to x = 3t on the single curve.
const std::vector<Vec3> kLine = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0)};
// Two curves, the second twice as long as the first.
const std::vector<Vec3> kTwoCurves = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0),
                                      Vec3(5, 0, 0), Vec3(7, 0, 0), Vec3(9, 0, 0)};

class BezierSplineTest : public test::WorldFixture {
protected:
    BezierSplineTest() { world->start(); }
    // Each call creates a new object, so a test may hold several splines at once. The world owns
    // them, and the reference is good while that object lives. The mode list is passed empty,
    // leaving the spline to supply its own modes.
    BezierSpline& make(std::vector<Vec3> points, bool loop = false) {
        auto& obj = world->create("Spline");
        return obj.add<BezierSpline>(std::move(points), std::vector<BezierControlPointMode>{}, loop);
    }
};

TEST(BezierMaths, CubicClampsTimeAndQuadraticDerivativeDoesNot) {
    const Vec3 a(0, 0, 0), b(0, 0, 1), c(1, 0, 1), d(1, 0, 0);
    expectNear(Bezier::GetPoint(a, b, c, d, -2.0f), a);
    expectNear(Bezier::GetPoint(a, b, c, d, 3.0f), d);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8. With c and d at x = 1 that gives x =
    // 3/8 + 1/8 = 0.5, and with b and c at z = 1 it gives z = 3/4.
    expectNear(Bezier::GetPoint(a, b, c, d, 0.5f), Vec3(0.5f, 0, 0.75f));
    expectNear(Bezier::GetFirstDerivative(a, b, c, d, 0.0f), 3.0f * (b - a));
    expectNear(Bezier::GetFirstDerivative(a, b, c, d, 5.0f), 3.0f * (d - c));
    expectNear(Bezier::GetPoint(a, b, c, 2.0f), c);
    // Unclamped: the derivative keeps growing past the end.
    expectNear(Bezier::GetFirstDerivative(a, b, c, 2.0f), -2.0f * (b - a) + 4.0f * (c - b));
}

// The key is 100t rounded up: 0.001 gives 0.1 and 0.004 gives 0.4, both key 1, while 0.011 gives
// 1.1, key 2. The second read therefore returns x = 0.003 where a fresh computation would give
// 0.012.
TEST_F(BezierSplineTest, PointsInTheSameHundredthShareTheFirstAnswer) {
    auto& s = make(kLine);
    expectNear(s.GetPoint(0.001f), Vec3(0.003f, 0, 0));
    expectNear(s.GetPoint(0.004f), Vec3(0.003f, 0, 0));  // key 1 again
    expectNear(s.GetPoint(0.011f), Vec3(0.033f, 0, 0));  // key 2: computed
}

TEST_F(BezierSplineTest, CacheKeyIsWorkedOutInFloat) {
    auto& s = make(kLine);
    // 100 * 0.05f is exactly 5 in float but 5.0000000745 in double: a double key would be 6.
    EXPECT_EQ(BezierSpline::CacheKey(0.05f), 5);
    // 0.045 gives 4.5 and so fills key 5 with x = 0.135. The read at 0.05 must return that instead
    // of its own 0.15; 0.055 rounds up to key 6 and is computed afresh.
    const Vec3 first = s.GetPoint(0.045f);
    expectNear(s.GetPoint(0.05f), first);
    expectNear(s.GetPoint(0.055f), Vec3(0.165f, 0, 0));
}

// Time is clamped for the position but not for the key, so 1.0 and 2.5 store the same point under
// 100 and 250. The y of 2 shows that cached points are in world space.
TEST_F(BezierSplineTest, EndAndBeyondGiveTheLastPointUnderTheirOwnKeys) {
    auto& s = make(kTwoCurves);
    s.transform().setPosition(Vec3(0, 2, 0));
    expectNear(s.GetPoint(1.0f), Vec3(9, 2, 0));
    expectNear(s.GetPoint(2.5f), Vec3(9, 2, 0));
    EXPECT_EQ(s.PointDictionary().count(100), 1u);
    EXPECT_EQ(s.PointDictionary().count(250), 1u);
    // An infinite time has the smallest key and still reads the end.
    expectNear(s.GetPoint(std::numeric_limits<float>::infinity()), Vec3(9, 2, 0));
    EXPECT_EQ(s.PointDictionary().count(INT_MIN), 1u);
}

TEST_F(BezierSplineTest, EditsAndMovesAfterAReadAreNeverSeenByTheCache) {
    auto& s = make(kLine);
    // This read fills key 50 before anything changes; without it the later reads would see the
    // edited curve.
    const Vec3 before = s.GetPoint(0.5f);
    const std::vector<float> multipliers = s.PointTimeMultipliers();
    s.SetControlPoint(3, Vec3(3, 0, 6));  // a junction: handle 2 moves along, z(t) = 6t^2 (3 - 2t)
    s.transform().setPosition(Vec3(0, 0, 100));

    // Times 0.5 and 0.499 both have key 50, so they still give the point from before the edit and
    // the move. The time multipliers likewise keep the values of the old shape.
    expectNear(s.GetPoint(0.5f), before);
    expectNear(s.GetPoint(0.499f), before);  // same hundredth
    EXPECT_EQ(s.PointTimeMultipliers(), multipliers);
    // The uncached views and a new hundredth see the edit and the move.
    int index = -1;
    // The edit alone gives z = 6 * 0.25 * (3 - 1) = 3 at t = 0.5, and the object's move adds 100.
    // The local-space read below leaves that 100 out.
    expectNear(s.GetPoint(0.5f, index), Vec3(1.5f, 0, 103.0f), 1e-4f);
    EXPECT_EQ(index, 0);
    expectNear(s.GetLocalSpacePoint(0.5f), Vec3(1.5f, 0, 3.0f), 1e-5f);
    // 51.1 rounds up to key 52, which no earlier read has filled.
    const float t = 0.511f;
    EXPECT_NEAR(s.GetPoint(t).z, 100.0f + 6.0f * t * t * (3.0f - 2.0f * t), 1e-4f);
}

// With two curves t is doubled: the whole part picks the curve and the rest is the time within it.
// For t = 0.75 that is 1.5, so the second curve at 0.5, x = 6. The index is the curve's first
// control point, 0 or 3. From t = 1 on it stays 3, since no curve starts at point 6.
TEST_F(BezierSplineTest, TimePicksTheCurveAndItsLocalTime) {
    auto& s = make(kTwoCurves);
    struct Row {
        float t;
        int index;
        float x;
    };
    const Row rows[] = {
        {-1.0f, 0, 0.0f}, {0.0f, 0, 0.0f},  {0.25f, 0, 1.5f}, {0.5f, 3, 3.0f},
        {0.75f, 3, 6.0f}, {1.0f, 3, 9.0f},  {7.0f, 3, 9.0f},
    };
    for (const Row& r : rows) {
        int index = -1;
        expectNear(s.GetPoint(r.t, index), Vec3(r.x, 0, 0));
        EXPECT_EQ(index, r.index) << "t " << r.t;
        EXPECT_EQ(s.GetPointIndex(r.t), r.index) << "t " << r.t;
    }
    EXPECT_EQ(make(kLine).GetPointIndex(1.0f), 0);
}

TEST_F(BezierSplineTest, VelocityAndDirectionAreWorldVectorsWithoutTheTranslation) {
    auto& s = make(kLine);
    s.transform().setLocalPose(Vec3(10, 0, 5), engine::math::euler(Vec3(0, 90, 0)));
    s.transform().setLocalScale(Vec3(2.0f));
    // Local +x is world -z after a yaw of 90; the scale of 2 doubles the derivative of 3.
    expectNear(s.GetVelocity(0.3f), Vec3(0, 0, -6), 1e-4f);
    expectNear(s.GetDirection(0.3f), Vec3(0, 0, -1), 1e-5f);
    // Unlike the two vectors, a point does take the translation: local x = 1.5 is scaled to 3,
    // turned to z = -3 and added to z = 5, which makes 2.
    expectNear(s.GetPoint(0.5f), Vec3(10, 0, 2), 1e-4f);
}

// The time is the point's index over the last index, 6. Index 9 wraps round the seven points to 2,
// hence 2/6. The object's z of 50 must not appear in the returned point.
TEST_F(BezierSplineTest, NextPointReturnsTheControlPointTimeUntransformed) {
    auto& s = make(kTwoCurves);
    s.transform().setPosition(Vec3(0, 0, 50));
    Vec3 point, direction;
    EXPECT_FLOAT_EQ(s.GetNextPoint(4, point, direction), 4.0f / 6.0f);
    expectNear(point, Vec3(5, 0, 0));
    expectNear(direction, Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(s.GetNextPoint(9, point, direction), 2.0f / 6.0f);
    expectNear(point, Vec3(2, 0, 0));
}

// With all points equal the derivative has length zero, and plain normalising would divide by it
// and give NaN.
TEST_F(BezierSplineTest, DirectionOfADegenerateSplineIsZero) {
    auto& s = make({Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(1, 1, 1)});
    expectNear(s.GetDirection(0.5f), Vec3(0.0f));
}

TEST_F(BezierSplineTest, TimeMultipliersIncludeTheWrapTermAndSitOnCurveStarts) {
    struct Row {
        const char* name;
        std::vector<Vec3> points;
        std::vector<float> expected;
    };
    // Lengths from point i to point (i + 3) mod N; the last term runs back to point 2.
    // One curve: 3 and |p3 - p2| = 1, total 4, multiplier (3/4) / (length/4).
    // Two curves: 3, 6 and |p6 - p2| = 7, total 16, multiplier (3/7) / (length/16).
    const Row rows[] = {
        {"one curve", kLine, {1.0f, 0, 0, 3.0f}},
        {"two curves", kTwoCurves, {16.0f / 7.0f, 0, 0, 8.0f / 7.0f, 0, 0, 48.0f / 49.0f}},
    };
    // Entries that start no curve hold 0, yet the last point has one for the wrap term: with seven
    // points, 6 + 3 = 9 wraps to 2. Its value is (3/7) / (7/16) = 48/49.
    for (const Row& r : rows) {
        auto& s = make(r.points);
        ASSERT_EQ(s.PointTimeMultipliers().size(), r.expected.size()) << r.name;
        for (size_t i = 0; i < r.expected.size(); ++i)
            EXPECT_NEAR(s.GetPointTimeMultiplier(static_cast<int>(i)), r.expected[i], 1e-5f) << r.name << " " << i;
    }
}

TEST_F(BezierSplineTest, JunctionEditsCarryTheirHandlesAndModesAreEnforced) {
    auto& s = make(kTwoCurves);
    // The junction moves by one along z, and both neighbouring handles take the same shift.
    s.SetControlPoint(3, Vec3(3, 0, 1));
    expectNear(s.GetControlPoint(2), Vec3(2, 0, 1));
    expectNear(s.GetControlPoint(4), Vec3(5, 0, 1));

    // Set through the handle after the junction: that handle stays, the one before follows.
    s.SetControlPointMode(4, BezierControlPointMode::Mirrored);
    expectNear(s.GetControlPoint(4), Vec3(5, 0, 1));
    // Mirroring (5, 0, 1) through the junction at (3, 0, 1) gives x = 2 * 3 - 5 = 1.
    expectNear(s.GetControlPoint(2), Vec3(1, 0, 1));
    s.SetControlPoint(2, Vec3(2, 0, 0));
    // Now handle 2 is the one being set, so handle 4 follows: 2 * (3, 0, 1) - (2, 0, 0) = (4, 0,
    // 2).
    expectNear(s.GetControlPoint(4), Vec3(4, 0, 2));

    // The two handles already lie on one line through the junction, so the change of mode moves
    // neither. Handle 4 is (1, 0, 1) away from the junction, which is the length of sqrt(2)
    // expected after the next edit.
    s.SetControlPointMode(3, BezierControlPointMode::Aligned);
    s.SetControlPoint(2, Vec3(1, 0, 1));  // Aligned keeps the far handle's length
    const Vec3 away = s.GetControlPoint(4) - s.GetControlPoint(3);
    EXPECT_NEAR(glm::length(away), std::sqrt(2.0f), 1e-5f);
    expectNear(glm::normalize(away), Vec3(1, 0, 0));
    // An open spline's end junctions are never enforced.
    s.SetControlPointMode(0, BezierControlPointMode::Mirrored);
    expectNear(s.GetControlPoint(1), Vec3(1, 0, 0));
}

TEST_F(BezierSplineTest, LoopTiesTheEndsAndAddCurveExtendsAlongX) {
    auto& s = make(kTwoCurves);
    // Closing the loop pulls the last point onto the first. From then on they act as one junction:
    // moving point 0 by z = 2 also moves point 6 and the handles on both sides, 1 and 5.
    s.Loop(true);
    expectNear(s.GetControlPoint(6), Vec3(0, 0, 0));
    s.SetControlPoint(0, Vec3(0, 0, 2));
    expectNear(s.GetControlPoint(6), Vec3(0, 0, 2));
    expectNear(s.GetControlPoint(1), Vec3(1, 0, 2));
    expectNear(s.GetControlPoint(5), Vec3(7, 0, 2));

    auto& open = make(kLine);
    open.SetControlPointMode(3, BezierControlPointMode::Mirrored);
    // Three points are added, each one unit of x past the one before: 4, 5 and 6. The new end
    // takes over the mode of the old end, which is why point 3 was set to Mirrored first.
    open.AddCurve();
    ASSERT_EQ(open.ControlPointCount(), 7);
    expectNear(open.GetControlPoint(4), Vec3(4, 0, 0));
    expectNear(open.GetControlPoint(6), Vec3(6, 0, 0));
    EXPECT_EQ(open.GetControlPointMode(6), BezierControlPointMode::Mirrored);

    // Reset goes back to one curve whose points start at x = 1, not 0, and drops the Mirrored
    // mode.
    open.Reset();
    EXPECT_EQ(open.GetPoints(), (std::vector<Vec3>{Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0), Vec3(4, 0, 0)}));
    EXPECT_EQ(open.GetControlPointMode(0), BezierControlPointMode::Free);
    open.SetHasBeenAdjusted(2, true);
    EXPECT_TRUE(open.IsPointAjusted(2));
    EXPECT_FALSE(open.IsPointAjusted(1));
}

// One cubic needs four points. With two, each read falls back to the object's position, the index
// is overwritten with 0, and the direction is zero. Three reads are made but one error is logged,
// so a spline read every frame does not flood the log.
TEST_F(BezierSplineTest, TooFewPointsLogOnceAndReadTheObjectPosition) {
    auto& s = make({Vec3(1, 0, 0), Vec3(2, 0, 0)});
    s.transform().setPosition(Vec3(4, 0, 4));
    expectNear(s.GetPoint(0.5f), Vec3(4, 0, 4));
    int index = 7;
    expectNear(s.GetPoint(0.2f, index), Vec3(4, 0, 4));
    EXPECT_EQ(index, 0);
    expectNear(s.GetDirection(0.2f), Vec3(0.0f));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "at least 4"));
}

}  // namespace
