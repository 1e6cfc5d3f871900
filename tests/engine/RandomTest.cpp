/*
 * Pins the seeded generator to exact outputs, checks the bounds of its range calls, and checks how
 * many raw draws several of them consume. Draw counts matter as much as values, because one extra
 * or missing draw shifts every later result for the same seed. The last tests cover the
 * replaceable shared and shuffle slots in Random and the scripted source that can stand in for
 * them. Those slots are global state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "tests/support/ScriptedRandom.h"

namespace engine {
namespace {

// Resetting on both sides means a test neither inherits a replaced slot or an advanced generator
// nor leaves one behind.
class RandomTest : public testing::Test {
  protected:
    void SetUp() override { resetStatics(); }
    void TearDown() override { resetStatics(); }
};

// True when a has made exactly `draws` more draws than a fresh generator with the same seed.
bool drewExactly(Rng& a, std::int64_t seed, int draws) {
    Rng b(seed);
    for (int i = 0; i < draws; ++i) b.next64();
    // Comparing the next outputs spends one draw of a, so call this last on a generator.
    return a.next64() == b.next64();
}

TEST_F(RandomTest, FirstOutputsForASeed) {
    Rng r(0);
    EXPECT_EQ(r.next64(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(r.next64(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(r.next64(), 0x06C45D188009454Full);

    Rng s(42);
    // Each next32 here is the high half of a next64 output. The expectations below reuse these two
    // numbers: value01 keeps the top 24 bits, 3184996902 / 256 = 12441394, and rangeI scales by
    // the span, 3184996902 * 10 / 2^32 = 7.4, so -5 + 7 = 2.
    EXPECT_EQ(s.next32(), 3184996902u);
    EXPECT_EQ(s.next32(), 686809907u);
    Rng v(42);
    EXPECT_EQ(v.value01(), 12441394.0f / 16777216.0f);
    Rng k(42);
    EXPECT_EQ(k.rangeI(-5, 5), 2);
    EXPECT_EQ(k.rangeI(-5, 5), -4);
    EXPECT_EQ(k.rangeI(-5, 5), -3);
}

TEST_F(RandomTest, SeedUsesOnlyTheLow32Bits) {
    // In 64 bits -1 has the low word 0xFFFFFFFF, and 0x100000005 keeps just 5, so each pair must
    // share a sequence.
    Rng a(-1), b(0xFFFFFFFFll), c(0x100000005ll), d(5);
    EXPECT_EQ(a.next64(), b.next64());
    EXPECT_EQ(c.next64(), d.next64());
    // Reseeding after a draw must restart the sequence completely, with nothing carried over.
    a.seed(5);
    EXPECT_TRUE(drewExactly(a, 5, 0));
}

TEST_F(RandomTest, UnitAndRangeEnds) {
    // Seeds whose first draw has all 24 used bits set, or none.
    const std::int64_t top = 3747935, bottom = 5618432;
    Rng a(top);
    EXPECT_EQ(a.value01(), 1.0f - 1.0f / 16777216.0f);
    Rng b(bottom);
    EXPECT_EQ(b.value01(), 0.0f);

    // A top draw must land exactly on hi and a bottom draw on lo, even when lo is greater, so
    // rangeF includes both ends although value01 stays below 1.
    struct Case {
        std::int64_t seed;
        float lo, hi, out;
    } cases[] = {
        {top, 2.0f, 5.0f, 5.0f},
        {bottom, 2.0f, 5.0f, 2.0f},
        {top, 5.0f, 2.0f, 2.0f},
        {bottom, 5.0f, 2.0f, 5.0f},
        // Blending 0.1 with itself at seed 4's fraction would give 0.099999994.
        {4, 0.1f, 0.1f, 0.1f},
    };
    for (const auto& c : cases) {
        Rng r(c.seed);
        EXPECT_EQ(r.rangeF(c.lo, c.hi), c.out) << c.seed << " " << c.lo << ".." << c.hi;
        // One draw is spent even when lo equals hi, unlike an empty rangeI, which spends none.
        EXPECT_TRUE(drewExactly(r, c.seed, 1));
    }
}

TEST_F(RandomTest, RangeFStaysInsideReversedBounds) {
    Rng r(9);
    for (int i = 0; i < 1000; ++i) {
        float f = r.rangeF(3.0f, -1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 3.0f);
    }
}

TEST_F(RandomTest, BelowRejectsShortBuckets) {
    // For n = 2^30 + 1 the first draw of seed 0 lands in the rejected zone, so a second is used.
    const int n = (1 << 30) + 1;
    Rng r(0);
    // The result comes from the second output's high half, 0x6E789E6A: 1853398634 * n / 2^32
    // rounds down to 463349658.
    EXPECT_EQ(r.below(n), 463349658);
    EXPECT_TRUE(drewExactly(r, 0, 2));

    Rng one(3);
    EXPECT_EQ(one.below(1), 0);
    // A bound of 1 leaves a single possible answer yet still costs a draw, while zero and negative
    // bounds return 0 without touching the state.
    EXPECT_TRUE(drewExactly(one, 3, 1));
    for (int bad : {0, -4}) {
        Rng z(3);
        EXPECT_EQ(z.below(bad), 0);
        EXPECT_TRUE(drewExactly(z, 3, 0));
    }
}

TEST_F(RandomTest, BelowIsUniform) {
    Rng r(1234);
    int counts[6] = {};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[r.below(6)];
    // Each bucket expects 10000 hits and may miss by 500; the fixed seed makes the outcome
    // repeatable.
    for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 6 / 20);
}

TEST_F(RandomTest, RangeIExcludesMaxAndSkipsEmptyRanges) {
    Rng r(77);
    bool sawMin = false, sawLast = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.rangeI(-5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LT(v, 5);
        sawMin |= v == -5;
        sawLast |= v == 4;
    }
    EXPECT_TRUE(sawMin && sawLast);

    for (auto [lo, hi] : {std::pair{4, 4}, std::pair{9, 2}}) {
        Rng e(8);
        EXPECT_EQ(e.rangeI(lo, hi), lo);
        EXPECT_TRUE(drewExactly(e, 8, 0));
    }
    Rng wide(5);
    // The span here is 2^32 - 1, which does not fit in an int, so the width has to be computed in
    // a wider or unsigned type.
    for (int i = 0; i < 100; ++i) EXPECT_LT(wide.rangeI(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, InsideSphereAndRotation) {
    // The point is the first (x, y, z) triple of rangeF(-1, 1) draws that falls inside.
    for (std::int64_t seed = 0; seed < 50; ++seed) {
        Rng r(seed), ref(seed);
        Vec3 p = r.insideSphere();
        Vec3 expected;
        // Braces guarantee left-to-right evaluation, so x, y and z take their draws in that order;
        // ordinary function arguments would not. Points exactly on the surface are kept.
        do expected = {ref.rangeF(-1, 1), ref.rangeF(-1, 1), ref.rangeF(-1, 1)};
        while (glm::dot(expected, expected) > 1.0f);
        EXPECT_EQ(p, expected);
        EXPECT_NEAR(glm::length(r.rotation()), 1.0f, 1e-5f);
    }
}

TEST_F(RandomTest, SlotsStartReseededAndAcceptReplacements) {
    EXPECT_EQ(&Random::shared(), &Random::sharedRng());
    EXPECT_EQ(&Random::shuffle(), &Random::shuffleRng());
    Rng shared(0), shuffle(0x9E3779B9ll);
    EXPECT_EQ(Random::sharedRng().next64(), shared.next64());
    EXPECT_EQ(Random::shuffleRng().next64(), shuffle.next64());

    ScriptedRandom scripted;
    Random::setShared(&scripted);
    Random::setShuffle(&scripted);
    EXPECT_EQ(&Random::shared(), &scripted);
    // Null puts the built-in generator back. The shuffle slot still points at scripted until the
    // reset below.
    Random::setShared(nullptr);
    EXPECT_EQ(&Random::shared(), &Random::sharedRng());
    resetStatics();
    EXPECT_EQ(&Random::shuffle(), &Random::shuffleRng());
}

TEST_F(RandomTest, ScriptedRandomAnswersInOrderAndRecordsCalls) {
    ScriptedRandom s;
    s.pushFloat(0.25f).pushFloat(7.5f).pushInt(3).pushVec3({1, 2, 3});
    // The slot holds the address of a local, so it must be reset before later code draws from it;
    // TearDown does that.
    Random::setShared(&s);
    RandomSource& r = Random::shared();
    // value01 and rangeF take from the same float queue, so push order must follow call order
    // across both.
    EXPECT_EQ(r.value01(), 0.25f);
    EXPECT_EQ(r.rangeF(5, 10), 7.5f);
    EXPECT_EQ(r.below(4), 3);
    EXPECT_EQ(r.insideSphere(), Vec3(1, 2, 3));
    // Empty queues answer with the lowest legal value.
    EXPECT_EQ(r.rangeI(2, 9), 2);
    EXPECT_EQ(r.rangeF(-1, 1), -1.0f);
    EXPECT_EQ(r.rotation(), Quat(1, 0, 0, 0));
    r.seed(11);

    using Call = ScriptedRandom::Call;
    std::vector<Call> expected = {{"value01", {}},      {"rangeF", {5, 10}}, {"below", {4}},
                                  {"insideSphere", {}}, {"rangeI", {2, 9}},  {"rangeF", {-1, 1}},
                                  {"rotation", {}},     {"seed", {11}}};
    EXPECT_EQ(s.calls(), expected);
    EXPECT_EQ(s.count("rangeF"), 2);
}

}  // namespace
}  // namespace engine
