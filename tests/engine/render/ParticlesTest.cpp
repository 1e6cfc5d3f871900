// Particle system states on scaled time: emission window, the finishing tail, stop, clear, time scale.
#include <gtest/gtest.h>

#include "engine/render/Particles.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Particles;
using engine::Time;

class ParticlesTest : public test::WorldFixture {
protected:
    // Settings are written before world->start(), so that a system playing on creation begins with
    // them. At 64 particles a second and frames of 1/64 s, about one is born per frame.
    Particles& system(bool loop, bool playOnCreate = true) {
        auto& p = world->create("Smoke").add<Particles>();
        auto& s = p.settings();
        s.loop = loop;
        s.duration = 1.0f;
        s.startLifetimeMin = 0.25f;
        s.startLifetimeMax = 0.5f;
        s.ratePerSecond = 64.0f;
        s.playOnCreate = playOnCreate;
        world->start();
        return p;
    }
    // Runs 1/64 s frames until the frame stamp reaches t.
    void until(double t) {
        while (Time::frameStamp() < t) frames(1);
    }
};

TEST_F(ParticlesTest, NonLoopingEmitsForItsDurationThenFinishesWithinTheLongestLifetime) {
    Particles& p = system(false);
    // The window includes its start and excludes its end: 63/64 still emits, 1.0 does not. A
    // particle born last may live 0.5 s, so playing ends at 1.5. All stamps are multiples of 1/64,
    // which floating point holds exactly.
    struct Step {
        double at;
        bool emitting;
        bool playing;
    } steps[] = {
        {0.0, true, true},  {0.5, true, true},       {1.0 - 1.0 / 64, true, true},
        {1.0, false, true}, {1.5 - 1.0 / 64, false, true}, {1.5, false, false},
        {3.0, false, false},
    };
    // One run serves all steps, so their times must rise: until() can only move forward.
    for (const Step& s : steps) {
        until(s.at);
        EXPECT_EQ(p.isEmitting(), s.emitting) << "at " << s.at;
        EXPECT_EQ(p.isPlaying(), s.playing) << "at " << s.at;
        if (s.at == 0.5) {
            // About 32 have been born by now, and the youngest 16 cannot have died yet, as no
            // lifetime is shorter than 0.25 s.
            EXPECT_GT(p.particleCount(), 20);
        }
    }
    EXPECT_EQ(p.particleCount(), 0) << "every particle lived out its lifetime";
}

TEST_F(ParticlesTest, StopEndsEmissionAtOnceAndLiveParticlesFinish) {
    Particles& p = system(true);
    // Four seconds is well past the duration of 1 s, which a looping system must ignore.
    until(4.0);
    EXPECT_TRUE(p.isEmitting()) << "a loop keeps going";
    const int alive = p.particleCount();
    EXPECT_GT(alive, 0);
    p.stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying());
    frames(1);
    EXPECT_LE(p.particleCount(), alive) << "no new particles";
    // The tail after stop() is the longest lifetime, 0.5 s from 4.0, so playing holds through the
    // frame before 4.5 and ends on 4.5.
    until(4.5 - 1.0 / 64);
    EXPECT_TRUE(p.isPlaying());
    until(4.5);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0);
    p.play();
    EXPECT_TRUE(p.isEmitting()) << "play starts it again";
}

TEST_F(ParticlesTest, TimeScaleZeroHoldsEverything) {
    Particles& p = system(false);
    until(0.5);
    Time::setScale(0.0f);
    frames(1);  // the scale applies from the next frame
    const int alive = p.particleCount();
    // At normal scale 200 frames are 3.125 s, long past the 1.5 s at which this system would have
    // finished.
    frames(200);
    EXPECT_TRUE(p.isEmitting());
    EXPECT_EQ(p.particleCount(), alive);
    Time::setScale(1.0f);
    // 40 frames are 0.625 s, enough to cover the half second of emission that was left.
    frames(40);
    EXPECT_FALSE(p.isEmitting()) << "the remaining half second ran on scaled time";
}

TEST_F(ParticlesTest, ClearDropsParticlesButNotTheState) {
    Particles& p = system(false);
    until(0.25);
    p.clear();
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isEmitting());
    // Only a quarter of the one-second window had passed at clear(), so these four frames still
    // fall inside it.
    frames(4);
    EXPECT_GT(p.particleCount(), 0) << "emission goes on";
}

TEST_F(ParticlesTest, WithoutPlayOnCreateItWaitsForPlayAndBurstsThen) {
    Particles& p = system(false, false);
    // The world has already started, but play() comes later and uses these values. With no steady
    // rate the burst is the only source, and equal lifetimes make all 12 vanish on the same frame.
    p.settings().burst = 12;
    p.settings().ratePerSecond = 0.0f;
    p.settings().startLifetimeMin = p.settings().startLifetimeMax = 0.25f;
    frames(10);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0);
    p.play();
    // The burst is there as soon as play() returns, before another frame runs.
    EXPECT_EQ(p.particleCount(), 12);
    const double started = Time::frameStamp();
    until(started + 0.25 - 1.0 / 64);
    EXPECT_EQ(p.particleCount(), 12);
    until(started + 0.25);
    EXPECT_EQ(p.particleCount(), 0);
}

}  // namespace
