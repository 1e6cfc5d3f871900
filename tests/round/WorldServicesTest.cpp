/*
 * Checks three services that run beside the round: the background ambience, slow motion and the
 * day cycle. The first two share a small world with a sound manager, a vehicle registry and a time
 * manager, because slow motion has to mute other sounds yet spare the ambience. The day cycle gets
 * a world of its own with just a sun and an ambient light. The tests trigger a change, step frames
 * of 1/64 s and compare sounds, time scale or light with worked-out values.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameMode_Base.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "round/AmbientSound.h"
#include "round/Nightcycle.h"
#include "round/SoundManager.h"
#include "round/WorldTimeManager.h"
#include "tests/core/SoundGroupFixture.h"
#include "traffic/VehicleManager.h"
#include "traffic/car/BriskoCar_Root.h"

namespace {

using BriskoTools::GameState;
using engine::Color;
using engine::SoundPlayer;

class WorldServicesTest : public test::SoundGroupFixture {
  protected:
    WorldServicesTest() {
        auto& managers = world->create("Managers");
        auto& ambienceObj = world->create("Ambience", &managers);
        ambience = &ambienceObj.add<AmbientSound>();
        birds = group({"Birds"}, 8.0);
        busy = group({"Traffic"}, 8.0);
        // Both groups loop, so a change of ambience in a test comes from the traffic and not from
        // a clip running out.
        birds->looping = busy->looping = true;
        ambience->ambientBirdSfx = birds;
        ambience->ambientBusySfx = busy;
        managers.add<SoundManager>().ambientSound = *ambience;
        registry = &world->create("VehicleManager").add<VehicleManager>();
        time = &world->create("WorldTime").add<WorldTimeManager>();
    }
    // Rounds to the nearest frame: 0.2 s is 12.8 frames and runs 13, 0.3 s is 19.2 and runs 19.
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
    // Sets the total rather than adding to it, as the list is emptied first; the ambience's choice
    // is tested against this count.
    void cars(int n) {
        registry->list.clear();
        for (int i = 0; i < n; ++i)
            registry->list.emplace_back(world->create("Car").add<BriskoTools::BriskoCar_Root>());
    }
    // Gives an empty name when there is no ambience or it has no clip, so a comparison fails
    // plainly instead of reading a null pointer.
    std::string playing() const {
        const SoundPlayer* p = ambience->GetAmbienceInstance();
        return p && p->clip() ? p->clip()->name() : "";
    }
    static void stateChange() {
        BriskoTools::GameMode_Base::onGameStateChangeDelegate.raise(GameState::GS_IDLE, GameState::GS_START);
    }

    AmbientSound* ambience = nullptr;
    std::shared_ptr<QvLib::SFXGroup> birds, busy;
    VehicleManager* registry = nullptr;
    WorldTimeManager* time = nullptr;
};

// ---- Ambience ----

TEST_F(WorldServicesTest, TheAmbienceStartsOnTheFirstUpdateAndFollowsTheTraffic) {
    // Called by hand to start the ambience, since it is not playing until this first-update hook
    // has run.
    SoundManager::OnPreFirstUpdate();
    ASSERT_NE(ambience->GetAmbienceInstance(), nullptr);
    EXPECT_EQ(ambience->GetAmbienceInstance()->object().name(), "Current Ambient SFX");
    EXPECT_EQ(ambience->GetAmbienceInstance()->object().parent(), &ambience->object());
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Play First Birds."));
    EXPECT_EQ(playing(), "Birds");
    struct Step {
        int cars;
        bool stateChange;
        const char* heard;
    };
    // Four cars still mean birds and five mean traffic, but the choice is made only on a state
    // change: the fifth car alone leaves the birds on, and dropping back to four leaves the
    // traffic on until the next change.
    for (const Step s : {Step{4, true, "Birds"}, Step{5, false, "Birds"}, Step{5, true, "Traffic"},
                         Step{9, true, "Traffic"}, Step{4, false, "Traffic"}, Step{4, true, "Birds"}}) {
        SCOPED_TRACE(std::to_string(s.cars) + " cars" + (s.stateChange ? ", state change" : ""));
        cars(s.cars);
        if (s.stateChange) stateChange();
        EXPECT_EQ(playing(), s.heard);
        EXPECT_EQ(ambience->object().findAllInChildren<SoundPlayer>().size(), 1u) << "one ambience at a time";
    }
    // Stop tells whether there was anything to stop, hence true and then false.
    EXPECT_TRUE(ambience->Stop());
    EXPECT_EQ(ambience->GetAmbienceInstance(), nullptr);
    EXPECT_FALSE(ambience->Stop());
    ambience->Restart();
    EXPECT_EQ(ambience->GetAmbienceInstance(), nullptr) << "a restart only brings back what played";
}

// ---- Slow motion ----

TEST_F(WorldServicesTest, SlowMotionMutesThenPlaysItsSoundsEasesOnRealTimeAndRestoresExactly) {
    SoundManager::OnPreFirstUpdate();
    auto slowIn = group({"SlowIn"}, 3.0), slowOut = group({"SlowOut"}, 3.0);
    time->slowMoInSFX = slowIn;
    time->slowMoOutSFX = slowOut;
    SoundPlayer& engineHum = makePlayer(10.0);
    engineHum.play();
    // Read before the slowing, so the end of the test can ask for exactly this step again.
    const float step = engine::Time::fixedStep();
    // Slows to a twentieth of normal speed and holds it for 1.66 real seconds; counted in slowed
    // time the hold would last many times longer.
    time->TriggerSlowMotion(1.66f, 0.05f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Playing Slow Mo Intro"));
    EXPECT_TRUE(engineHum.mute()) << "what played before is silenced";
    EXPECT_FALSE(ambience->GetAmbienceInstance()->mute()) << "the ambience plays on";
    int slowSounds = 0;
    for (const SoundPlayer* p : engine::Scene::findAll<SoundPlayer>()) {
        if (!p->clip() || (p->clip()->name() != "SlowIn" && p->clip()->name() != "SlowOut")) continue;
        ++slowSounds;
        EXPECT_FALSE(p->mute()) << p->clip()->name();
    }
    EXPECT_EQ(slowSounds, 2);
    frames(1);
    // The scale closes 5 times the gap per real second: 5/64 of 0.95 is about 0.074, so one frame
    // takes it from 1 to about 0.926.
    EXPECT_NEAR(engine::Time::scale(), 1.0f - 5.0f / 64 * 0.95f, 1e-4f) << "a real frame's share of the gap";
    // Frame 97 in all, about 1.52 s and so still inside the hold. Each frame keeps 59/64 of the
    // gap, which by now leaves less than 0.0004 of it.
    seconds(1.5);
    EXPECT_NEAR(engine::Time::scale(), 0.05f, 1e-3f);
    EXPECT_NEAR(engine::Time::fixedStep(), step * 0.05f, 1e-4f);
    EXPECT_TRUE(engineHum.mute());
    // Thirteen more frames make 110, about 1.72 s, just past the hold: the sounds are back while
    // the scale is still climbing.
    seconds(0.2);
    EXPECT_FALSE(engineHum.mute()) << "after 1.66 real seconds the sounds come back";
    EXPECT_TRUE(time->_returnToNormal);
    EXPECT_LT(engine::Time::scale(), 1.0f);
    seconds(0.3);
    // Exact on purpose: easing alone would only come near 1, so the return has to finish on the
    // normal scale and step.
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedStep(), step);
    EXPECT_FALSE(time->IsSlowed());
}

TEST_F(WorldServicesTest, AScreenshotShareHoldsTheSlowingButNotTheReturn) {
    time->TriggerSlowMotion(0.5f, 0.05f);
    WorldTimeManager::sharePaused = true;
    // Plays the part of the share, which stops time itself; the slowing must not write its own
    // scale over this zero.
    engine::Time::setScale(0.0f);
    seconds(0.25);
    EXPECT_EQ(engine::Time::scale(), 0.0f) << "the share's time scale stands";
    // Now 35 frames, about 0.55 s, have passed. The hold of 0.5 s ran out although the scale was
    // zero, so it is counted in real time even during a share.
    seconds(0.3);
    ASSERT_TRUE(time->_returnToNormal);
    frames(2);
    EXPECT_GT(engine::Time::scale(), 0.0f) << "the return eases on";
    // The flag is static and belongs to no single manager, so the test lowers it itself.
    WorldTimeManager::sharePaused = false;
    seconds(0.3);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
}

// ---- Day and night ----

class DayCycleTest : public test::WorldFixture {
  protected:
    DayCycleTest() {
        auto& sunObj = world->create("Sun");
        sun = &sunObj.add<engine::Light>(engine::LightType::Directional);
        ambient = &world->create("Ambient").add<engine::Light>(engine::LightType::Ambient);
        cycle = &sunObj.add<Nightcycle>();
        // The ambient light is linked before the world starts, so the cycle has both lights from
        // its first frame.
        cycle->ambientLight = *ambient;
        world->start();
    }
    engine::Light* sun = nullptr;
    engine::Light* ambient = nullptr;
    Nightcycle* cycle = nullptr;
};

// Alpha is not compared; only the three colour channels matter for the light.
void expectColour(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
}

TEST_F(DayCycleTest, TheLightFollowsTheHourAtATableOfTimes) {
    // Copies, so the expected values stay fixed while the cycle runs. The probes point at these
    // copies, and the night check below compares those addresses.
    const Timeframe dawn = cycle->_timeframes[0], day = cycle->_timeframes[1], dusk = cycle->_timeframes[2],
                    night = cycle->_timeframes[3];
    EXPECT_EQ(dawn.hour, 6);
    EXPECT_EQ(day.hour, 9);
    EXPECT_EQ(dusk.hour, 18);
    EXPECT_EQ(night.hour, 21);
    // Nine hours in 90 seconds makes ten seconds an hour, so a whole day takes 240 seconds.
    EXPECT_FLOAT_EQ(cycle->SecondsToNext(3), 90.0f) << "21 h wraps to 6 h over 9 hours";
    struct Probe {
        double at;  // seconds of game time, each long after the last keyframe switch
        const Timeframe* hour;
    };
    double now = 0;
    // Dawn holds from 0 to 30 s, day to 120, dusk to 150 and night to 240, so most probes fall a
    // second before a switch, when the light has settled. The last two repeat the first two a full
    // day later, which proves the wrap.
    for (const Probe p : {Probe{29, &dawn}, Probe{59, &day}, Probe{119, &day}, Probe{149, &dusk},
                          Probe{239, &night}, Probe{269, &dawn}, Probe{299, &day}}) {
        SCOPED_TRACE(std::to_string(p.at) + " s");
        // Probe times count from the start, so only the difference is run: from 29 to 59 s is 1920
        // frames.
        frames(static_cast<int>((p.at - now) * 64));
        now = p.at;
        EXPECT_EQ(cycle->Target().hour, p.hour->hour);
        EXPECT_LT(engine::math::angleDeg(sun->transform().localRotation(), engine::math::euler(p.hour->lightAngle)), 0.5f);
        expectColour(sun->color(), p.hour->sunColour);
        EXPECT_NEAR(sun->intensity(), p.hour->sunIntensity, 1e-3f);
        expectColour(ambient->color(), p.hour->ambientColour);
        // A positive y means the light shines upwards, which must hold at night and at no other
        // hour.
        EXPECT_EQ(sun->direction().y > 0, p.hour == &night) << "the night sun is below the ground";
    }
}

}  // namespace
