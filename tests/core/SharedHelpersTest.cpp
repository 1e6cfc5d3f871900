/*
 * Tests small shared helpers: shuffling, weighted pools, rounded random numbers, a wait in real
 * time, and a two-axis spring. The random tests use seeded sources, so they can check the exact
 * order or the number of draws as well as the result. The wait tests need a running world, because
 * a routine moves on only as frames pass.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "core/Extensions.h"
#include "core/FloatSpring.h"
#include "engine/scene/Routine.h"
#include "tests/support/WorldFixture.h"

namespace {

TEST(Shuffle, EmptyAndSingleListsDrawNothing) {
    engine::Rng rng(7);
    engine::Rng untouched(7);
    std::vector<int> none, one{42};
    Extensions::Shuffle(none, rng);
    Extensions::Shuffle(one, rng);
    EXPECT_EQ(one, std::vector<int>{42});
    // Both sources began with the same seed, so equal next values prove that neither shuffle used
    // up a draw.
    EXPECT_EQ(rng.next64(), untouched.next64());
}

TEST(Shuffle, SeededSourceGivesTheSameOrderInEveryBuild) {
    std::vector<std::string> a{"a", "b", "c", "d", "e"};
    auto b = a;
    engine::Rng r1(20261226), r2(20261226);
    Extensions::Shuffle(a, r1);
    Extensions::Shuffle(b, r2);
    EXPECT_EQ(a, b);
    // Pinned once: a change here means saved daily picks would change.
    EXPECT_EQ(a, (std::vector<std::string>{"b", "c", "a", "e", "d"}));
}

TEST(Shuffle, IsAPermutationAndDrawsFromTheLargestRangeDown) {
    struct Recorder : engine::Rng {
        std::vector<int> ranges;
        // Notes the size of each requested range and then draws as usual, so the shuffle under
        // test still gets real values.
        int below(int n) override {
            ranges.push_back(n);
            return engine::Rng::below(n);
        }
    } rec;
    std::vector<int> v(6);
    std::iota(v.begin(), v.end(), 0);
    Extensions::Shuffle(v, rec);
    // Six items take five draws. The range shrinks by one each time, and the last item needs no
    // draw because only one place is left.
    EXPECT_EQ(rec.ranges, (std::vector<int>{6, 5, 4, 3, 2}));
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(AddWithWeight, AppendsTheItemWeightTimesAndNothingForZeroOrLess) {
    std::vector<int> pool;
    Extensions::AddWithWeight(pool, 7, 3);
    Extensions::AddWithWeight(pool, 8, 0);
    Extensions::AddWithWeight(pool, 9, -2);
    EXPECT_EQ(pool, (std::vector<int>{7, 7, 7}));
}

TEST(RandomRoundedInt, RoundsTowardZeroToTheMultipleAndZeroMultipleGivesZero) {
    engine::Random::sharedRng().seed(3);
    for (int i = 0; i < 50; ++i) {
        int v = Extensions::RandomRoundedIntWithinRange(-100, 100, 25);
        EXPECT_EQ(v % 25, 0);
        // The sign is dropped after the division, so a draw of -60 becomes 2 * 25 = 50.
        EXPECT_GE(v, 0) << "|r / multiple| is never negative";
    }
    // A multiple of zero is answered with 0 instead of being used as a divisor.
    EXPECT_EQ(Extensions::RandomRoundedIntWithinRange(0, 10, 0), 0);
}

struct RealWaiter : engine::Component {
    // Stays at -1 until the wait is over, so a value of 0 or more shows that the routine got past
    // it.
    double endedAt = -1;
    engine::Routine run(float t) {
        co_await Extensions::WaitForRealSeconds(t);
        endedAt = engine::Time::realPrecise();
    }
};

class RealWait : public test::WorldFixture {};

TEST_F(RealWait, SlowMotionDoesNotStretchIt) {
    auto& w = world->create("w").add<RealWaiter>();
    world->start();
    // On the game clock at this scale the wait would take 1.66 / 0.05 = 33.2 s, far longer than
    // the frames run below.
    engine::Time::setScale(0.05f);
    frames(1);
    w.startRoutine(w.run(1.66f));
    double start = engine::Time::realPrecise();
    frames(120);  // 1.875 s of real time
    ASSERT_GE(w.endedAt, 0);
    // Counting starts at its first poll, one frame after the wait began.
    EXPECT_NEAR(w.endedAt - start, 1.66 + 1.0 / 64, 1.0 / 64 + 1e-9);
}

TEST_F(RealWait, ZeroOrLessEndsAtTheFirstPoll) {
    auto& w = world->create("w").add<RealWaiter>();
    world->start();
    w.startRoutine(w.run(0));
    frames(1);
    EXPECT_GE(w.endedAt, 0);
}

TEST(FloatSpring, OneStepFromUnitEnergy) {
    FloatSpring s(0.1f, 1.0f, 0.9f);
    s.setEnergy({1, 0});
    // Setting the energy puts the spring on hold, so it has to be released before Update can move
    // it.
    s.setKinematic(false);
    s.setVelocity({0, 0});
    s.Update(0.02f);
    // The pull of -1 over a mass of 0.1 for 0.02 s gives -0.2, and the factor 0.9 leaves -0.18.
    // The energy then changes by the whole velocity, 1 - 0.18 = 0.82.
    EXPECT_NEAR(s.velocity().x, -0.18f, 1e-6f);
    EXPECT_NEAR(s.energy().x, 0.82f, 1e-6f);
    EXPECT_EQ(s.velocity().y, 0.0f);
}

TEST(FloatSpring, SettingEnergyHoldsItUntilKinematicIsCleared) {
    FloatSpring s;
    s.setEnergy({0.5f, 0.25f});
    s.ApplyForce({3, 3});
    s.Update(0.02f);
    s.Update(0.02f);
    EXPECT_EQ(s.energy(), (engine::Vec2{0.5f, 0.25f}));
    s.setKinematic(false);
    s.Update(0.02f);
    EXPECT_NE(s.energy(), (engine::Vec2{0.5f, 0.25f})) << "the held force was cleared, the spring moves again";
}

TEST(FloatSpring, MassAtOrBelowOneIsIgnored) {
    FloatSpring s;
    s.setMass(0.5f);
    // The rejected value leaves the default of 0.1 in place, although 0.1 itself could not be set
    // this way. The constructor applies the same limit.
    EXPECT_FLOAT_EQ(s.mass(), 0.1f);
    s.setMass(2.0f);
    EXPECT_FLOAT_EQ(s.mass(), 2.0f);
    EXPECT_FLOAT_EQ(FloatSpring(0.5f).mass(), 0.1f);
    // The axes swap and the old x changes sign, so (1, 2) becomes (2, -1).
    EXPECT_EQ(FloatSpring::SpringEnergyToRotationalAxes({1, 2}), (engine::Vec2{2, -1}));
}

}  // namespace
