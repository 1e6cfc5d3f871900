/*
 * Checks how loud a player is and from where it is heard. The gain is the volume times a mix
 * between 1 and the distance roll-off, chosen by the spatial blend, times the master volume, or 0
 * when muted. The later tests move the listener and read what reaches the null device's mixer
 * after a frame. Master volume is static, so tests that depend on a particular value set it
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

class SoundPlayerGainTest : public test::AudioFixture {};

struct RollOffCase {
    const char* what;
    RollOff mode;
    float minD, maxD, distance, expected;
};

TEST_F(SoundPlayerGainTest, RollOffByModeAndDistance) {
    // Distance is first clamped. Logarithmic is min / d, so min 2 at 4 gives 0.5; linear is (max -
    // d) / (max - min), so 50 / 100 at 60. A max below min leaves no range to fade over and gives
    // 1.
    const RollOffCase cases[] = {
        {"log inside min clamps to 1", RollOff::Logarithmic, 1, 500, 0.25f, 1.0f},
        {"log at min", RollOff::Logarithmic, 1, 500, 1, 1.0f},
        {"log halves at twice min", RollOff::Logarithmic, 2, 500, 4, 0.5f},
        {"log at max", RollOff::Logarithmic, 1, 500, 500, 1.0f / 500},
        {"log beyond max holds", RollOff::Logarithmic, 1, 500, 9000, 1.0f / 500},
        {"linear inside min", RollOff::Linear, 10, 110, 3, 1.0f},
        {"linear midway", RollOff::Linear, 10, 110, 60, 0.5f},
        {"linear at max", RollOff::Linear, 10, 110, 110, 0.0f},
        {"linear beyond max", RollOff::Linear, 10, 110, 400, 0.0f},
        {"linear with max below min", RollOff::Linear, 10, 5, 7, 1.0f},
        {"custom reads d / max", RollOff::Custom, 1, 100, 25, 0.75f},
        {"custom clamps d to min first", RollOff::Custom, 20, 100, 5, 0.8f},
        {"custom clamps its result", RollOff::Custom, 1, 100, 100, 0.0f},
    };
    auto& p = makePlayer();
    // Falls from 1 to 0 and drops to -5 at t = 1, so the last case shows the result clamped to 0.
    // With min 20 and max 100, distance 5 is read as 20 / 100 and gives 0.8.
    p.setCustomCurve([](float t) { return 1.0f - t - (t >= 1.0f ? 5.0f : 0.0f); });
    for (const auto& c : cases) {
        p.setRollOff(c.mode);
        p.setMinDistance(c.minD);
        p.setMaxDistance(c.maxD);
        EXPECT_NEAR(p.distanceGain(c.distance), c.expected, 1e-6f) << c.what;
    }
}

struct GainCase {
    const char* what;
    float volume, blend, distance, master;
    bool mute;
    float expected;
};

TEST_F(SoundPlayerGainTest, GainMixesVolumeRollOffBlendMuteAndMaster) {
    // Logarithmic, min 1: g = 1 / d.
    const GainCase cases[] = {
        {"2-D ignores distance", 0.8f, 0, 4, 1, false, 0.8f},
        {"3-D takes the roll-off", 0.8f, 1, 4, 1, false, 0.2f},
        {"half blend is halfway", 1.0f, 0.5f, 4, 1, false, 0.625f},
        {"master scales everything", 0.8f, 1, 4, 0.5f, false, 0.1f},
        {"mute silences", 0.8f, 0, 1, 1, true, 0.0f},
        {"master 0 silences", 1.0f, 0, 1, 0, false, 0.0f},
    };
    for (const auto& c : cases) {
        auto& p = makePlayer(0.5, Vec3(0, 0, c.distance));
        p.setVolume(c.volume);
        p.setSpatialBlend(c.blend);
        p.setMute(c.mute);
        Audio::setMasterVolume(c.master);
        EXPECT_NEAR(p.gain(), c.expected, 1e-6f) << c.what;
    }
}

TEST_F(SoundPlayerGainTest, DistanceIsMeasuredFromTheListenerObject) {
    auto& p = makePlayer(0.5, Vec3(10, 0, 0));
    p.setSpatialBlend(1);
    auto& ear = world->create("Ear");
    audio().setListener(ear);
    ear.transform().setPosition(Vec3(8, 0, 0));
    // The distance is 10 - 8 = 2, so the gain is 1 / 2; moving the ear to 6 makes it 1 / 4.
    EXPECT_NEAR(p.gain(), 0.5f, 1e-6f);
    ear.transform().setPosition(Vec3(6, 0, 0));
    EXPECT_NEAR(p.gain(), 0.25f, 1e-6f);
    world->destroy(ear);
    // From (0, 0, 5) to (10, 0, 0) the squared distance is 100 + 25 = 125.
    audio().setListenerPose(Vec3(0, 0, 5), Quat(1, 0, 0, 0));
    EXPECT_NEAR(p.gain(), 1.0f / std::sqrt(125.0f), 1e-6f) << "without the object the fixed pose counts";
}

TEST_F(SoundPlayerGainTest, SettersKeepValuesInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pitch must stay above zero: 0, negatives and NaN become 0.01, yet a small positive 0.005 is
    // kept and 1.5 is not cut. NaN needs its own care, since it fails every comparison and would
    // slip through a plain clamp.
    struct Case {
        float in, pitch, volume, blend;
    } cases[] = {
        {1.5f, 1.5f, 1.0f, 1.0f},         {0.0f, 0.01f, 0.0f, 0.0f}, {-2.0f, 0.01f, 0.0f, 0.0f},
        {0.005f, 0.005f, 0.005f, 0.005f}, {nan, 0.01f, 0.0f, 0.0f},
    };
    auto& p = makePlayer();
    for (const auto& c : cases) {
        p.setPitch(c.in);
        p.setVolume(c.in);
        p.setSpatialBlend(c.in);
        EXPECT_FLOAT_EQ(p.pitch(), c.pitch) << c.in;
        EXPECT_FLOAT_EQ(p.volume(), c.volume) << c.in;
        EXPECT_FLOAT_EQ(p.spatialBlend(), c.blend) << c.in;
    }
}

TEST_F(SoundPlayerGainTest, TheMixerReceivesGainsAndDirections) {
    auto& ear = world->create("Ear");
    ear.transform().setRotation(math::euler(Vec3(0, 90, 0)));  // facing +x
    audio().setListener(ear);
    auto& p = makePlayer(0.5, Vec3(0, 0, 2));  // on the listener's left
    p.setSpatialBlend(1);
    p.setVolume(0.5f);
    // Looping keeps the voice alive across both frames.
    p.setLoop(true);
    Audio::setMasterVolume(0.5f);
    p.play();
    frames(1);
    // Stops the test here if no voice sounds, since begin() below would then have nothing to point
    // at.
    ASSERT_EQ(mixer().soundingCount(), 1);
    const auto& v = mixer().voices().begin()->second;
    // Volume 0.5 times the roll-off 1 / 2 at distance 2. Unlike gain(), this value leaves out the
    // master volume, which would otherwise be applied twice.
    EXPECT_NEAR(v.params.gain, 0.25f, 1e-6f) << "the source gain leaves master to the listener";
    EXPECT_FLOAT_EQ(mixer().listenerGain(), 0.5f);
    // Directions are in the listener's own space: world +z is its left, so x is -1.
    EXPECT_NEAR(v.params.direction.x, -1.0f, 1e-5f);
    EXPECT_NEAR(v.params.direction.z, 0.0f, 1e-5f);
    p.setSpatialBlend(0);
    p.setMute(true);
    // The new blend and mute reach the mixer with the next frame; the muted sound keeps its voice
    // at gain 0.
    frames(1);
    EXPECT_EQ(mixer().voices().begin()->second.params.direction, Vec3(0.0f)) << "2-D sounds are centred";
    EXPECT_EQ(mixer().voices().begin()->second.params.gain, 0.0f);
}

}  // namespace
