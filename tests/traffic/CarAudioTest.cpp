// The car's sounds on the null device: the horn and its cut-offs, the engine loop riding on a moving
// car, named sounds on scene objects and their release, each kind's sound kit, and a car without them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Sound.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Random.h"
#include "tests/traffic/CarFixture.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_LightIndicators.h"
#include "traffic/content/CarSounds.h"

using namespace BriskoTools;
using engine::AudioEvent;
using engine::LogLevel;
using engine::Vec3;

namespace {

// Tests tell clips apart by the name given here, in the recorder as well as in the names of
// temporary objects.
std::shared_ptr<const engine::SoundClip> clip(const std::string& name, float seconds) {
    return engine::SoundClip::silent(name, seconds, 1000);
}

// A length of 0 leaves the clip unset, which makes a sound that can be found by its identifier but
// not played. Otherwise the clip is named after the sound, so "Beep" plays "BeepClip".
std::shared_ptr<const Sound> sound(const std::string& id, float seconds, bool looping = false) {
    auto s = std::make_shared<Sound>();
    s->identifier = id;
    if (seconds > 0.0f) s->clip = clip(id + "Clip", seconds);
    s->looping = looping;
    return s;
}

// Drives straight on along world z at full throttle.
struct Throttle : Base_InputController {
    void UpdateFunction(float) override {
        x_input = 0.0f;
        y_input = 1.0f;
    }
    engine::Vec3 GetTargetDirection() override { return engine::Vec3(0.0f, 0.0f, 1.0f); }
};

// Cars here come from the templates, so a test changes a template before spawning to change what
// the car gets. The recorder lives as long as the test and counts sounds from every car in it;
// tests that need counts per car clear it themselves.
class CarAudio : public test::CarFixture {
  protected:
    CarAudio() {
        // Horn clips are drawn at random, and a fixed seed makes the draws repeat from run to run.
        engine::Random::shared().seed(7);
        world->start();
    }

    // Three horns of different lengths, so a test can tell which one a car drew.
    static std::shared_ptr<QvLib::SFXGroup> horns() {
        auto g = std::make_shared<QvLib::SFXGroup>();
        for (const char* n : {"HornA", "HornB", "HornC"}) g->Clips.push_back(clip(n, 0.5f));
        return g;
    }

    // The group goes on the red car's template before the spawn, because a car draws its clip
    // during set-up. It stays there, so later red cars use it too until the next call replaces it.
    BriskoCar_Root& honker(std::shared_ptr<const QvLib::SFXGroup> group) {
        CarTemplates::Find(*world, VehicleTypeFlag::VTF_RedCar)->audio->horn_sfx = std::move(group);
        return spawn();
    }

    // Adds the controller to the car's own object, so it goes when the car is destroyed. It has to
    // be initialised with the car after being assigned.
    void drive(BriskoCar_Root& car) {
        auto& t = car.object().add<Throttle>();
        car.inputController = t;
        t.InitializeComponent(car);
    }

    // Looks at root objects alone, so an engine loop parented to its car is not counted. Destroyed
    // objects that are still listed are skipped.
    int tempObjects(const std::string& clipName) const {
        int n = 0;
        for (const auto& r : world->roots())
            if (r->alive() && r->name() == "TempAudio (" + clipName + ")") ++n;
        return n;
    }

    engine::AudioRecorder rec;
};

// The horn lasts 0.5 s and the second honk comes after 4 frames, about 0.06 s, so the first is
// still sounding and has to be stopped. Two starts, one stop and one remaining temporary object
// show that honks replace each other instead of piling up.
TEST_F(CarAudio, EachHonkCutsTheLastOneShortWithTheCarsOwnClip) {
    BriskoCar_Root& car = honker(horns());
    BriskoCar_Audio& audio = *car.audio;
    ASSERT_NE(audio.my_horn_sfx_clip, nullptr) << "drawn at set-up";
    const std::string mine = audio.my_horn_sfx_clip->name();
    EXPECT_EQ(rec.count(AudioEvent::Start), 0) << "set-up does not honk";

    audio.TriggerHorn();
    frames(4);
    audio.TriggerHorn();
    frames(1);
    EXPECT_EQ(rec.count(AudioEvent::Start, mine), 2);
    EXPECT_EQ(rec.count(AudioEvent::Start), 2) << "always the same clip";
    EXPECT_EQ(rec.count(AudioEvent::Stop, mine), 1) << "the first horn was cut";
    EXPECT_EQ(tempObjects(mine), 1);
    ASSERT_TRUE(audio.myHornSource);
    EXPECT_EQ(audio.myHornSource->spatialBlend(), 1.0f);
}

TEST_F(CarAudio, TheTemplatesHornClipIsKeptAndCarsWithoutAHornStaySilent) {
    auto group = horns();
    BriskoCar_Audio& templ = *CarTemplates::Find(*world, VehicleTypeFlag::VTF_RedCar)->audio;
    // A clip already set on the template wins over the random draw, so the car must get HornC
    // whatever the seed gives.
    templ.my_horn_sfx_clip = group->Clips[2];
    BriskoCar_Root& chosen = honker(group);
    EXPECT_EQ(chosen.audio->my_horn_sfx_clip->name(), "HornC");

    // Cleared so that the next cars do not inherit HornC. They cover the two ways to have no horn:
    // no group at all, and a group without clips, from which nothing can be drawn.
    templ.my_horn_sfx_clip.reset();
    BriskoCar_Root& mute = honker(nullptr);
    mute.audio->TriggerHorn();
    BriskoCar_Root& empty = honker(std::make_shared<QvLib::SFXGroup>());
    empty.audio->TriggerHorn();
    frames(1);
    EXPECT_EQ(mute.audio->my_horn_sfx_clip, nullptr);
    EXPECT_FALSE(empty.audio->myHornSource);
    EXPECT_EQ(rec.count(AudioEvent::Start), 0);
}

TEST_F(CarAudio, GameOverSilencesEveryHornStillSounding) {
    BriskoCar_Root& a = honker(horns());
    BriskoCar_Root& b = honker(horns());
    // This car never honks, so game over also meets a car with no horn source.
    BriskoCar_Root& quiet = honker(horns());
    a.audio->TriggerHorn();
    b.audio->TriggerHorn();
    frames(2);
    registry->OnGameOver();
    frames(1);
    EXPECT_EQ(rec.count(AudioEvent::Stop), 2);
    // Three frames are far less than the 0.5 s of a horn. No End event may appear, since the horns
    // were cut and did not run out.
    EXPECT_EQ(rec.count(AudioEvent::End), 0);
    for (BriskoCar_Root* car : {&a, &b, &quiet}) EXPECT_FALSE(car->audio->myHornSource);
    for (const char* n : {"HornA", "HornB", "HornC"}) EXPECT_EQ(tempObjects(n), 0) << n;
}

TEST_F(CarAudio, TheEngineLoopStartsOnceTheCarMovesRidesOnItAndStopsAtDeath) {
    struct Case {
        VehicleTypeFlag kind;
        const char* engine;  // nullptr: no engine at all
    };
    for (Case c :
         {Case{VehicleTypeFlag::VTF_RedCar, "EngineCar"}, Case{VehicleTypeFlag::VTF_Bus, "EngineBus"},
          Case{VehicleTypeFlag::VTF_Monster, "EngineMonster"}, Case{VehicleTypeFlag::VTF_Ghost, nullptr}}) {
        SCOPED_TRACE(std::string(ToString(c.kind)));
        // The recorder spans the whole test, so each kind needs its counts to start from zero.
        rec.clear();
        BriskoCar_Root& car = spawn(c.kind, Vec3(0.0f));
        steps(2);
        EXPECT_FALSE(car.motion->engineNoiseInstance) << "a standing car is silent";
        drive(car);
        steps(96);
        // A kind without an engine sound must stay silent even after the same drive, and its car
        // must go before the next one spawns at the same spot.
        if (!c.engine) {
            EXPECT_FALSE(car.motion->engineNoiseInstance);
            EXPECT_EQ(rec.count(AudioEvent::Start), 0);
            engine::destroy(car.object());
            continue;
        }
        ASSERT_GE(car.rbVariables.Velocity.z, 1.0f) << "the car got going";
        ASSERT_TRUE(car.motion->engineNoiseInstance);
        engine::SoundPlayer& engine = *car.motion->engineNoiseInstance;
        EXPECT_EQ(rec.count(AudioEvent::Start, c.engine), 1);
        EXPECT_TRUE(engine.loop());
        // Being a child of the car is what makes the sound ride along; the distance check then
        // shows it sits at the car's own position.
        EXPECT_EQ(engine.object().parent(), &car.object());
        EXPECT_NEAR(glm::distance(engine.transform().position(), car.transform().position()), 0.0f, 1e-4f);
        const auto group = QvLib::SFXGroup::Load(std::string("Audio/Groups/") + c.engine);
        // Volume is drawn from the group's range, x to y, and scaled by 0.4. The exact draw is not
        // known here, so just the bounds are checked.
        EXPECT_GE(engine.volume(), 0.4f * group->volume.x - 1e-6f);
        EXPECT_LE(engine.volume(), 0.4f * group->volume.y + 1e-6f);
        const Vec3 local = car.rbVariables.localVelocity;
        // Pitch follows how straight the car moves, not how fast: it is the forward share of the
        // normalised local velocity plus 0.2. Straight on that is 1 + 0.2 = 1.2, and a sideways
        // slide lowers it.
        EXPECT_NEAR(engine.pitch(), std::fabs(engine::math::normalized(local).z) + 0.2f, 1e-4f);
        EXPECT_NEAR(engine.pitch(), 1.2f, 0.05f) << "straight on";

        car.OnCarDeath(nullptr, false);
        steps(2);
        EXPECT_FALSE(car.motion->engineNoiseInstance);
        EXPECT_EQ(rec.count(AudioEvent::Stop, c.engine), 1);
        // The loop's object could be left behind in two places, among the world's roots or under
        // the car, so both are searched.
        EXPECT_EQ(tempObjects(c.engine), 0);
        EXPECT_EQ(car.object().find("TempAudio (" + std::string(c.engine) + ")"), nullptr);
        engine::destroy(car.object());
    }
}

TEST_F(CarAudio, SoundsOnAnObjectAreAddedOnceReusedAndReleasedWhenFinished) {
    BriskoCar_Root& car = spawn();
    BriskoCar_Audio& audio = *car.audio;
    // The empty entry comes first on purpose: a lookup has to step over it to reach Beep and Hum.
    audio.soundClips = {nullptr, sound("Beep", 0.25f), sound("Hum", 0.25f, true)};
    auto& mast = world->create("Mast");

    audio.PlaySoundFromTransform("Beep", mast.transform());
    EXPECT_TRUE(log.has(LogLevel::Debug, "<b>Added</b> AudioSource to <i>'Mast'</i>."));
    // Four frames are about 0.06 s of Beep's 0.25 s, so its source is still on the mast when Hum
    // arrives and is reused, not joined by a second.
    frames(4);
    audio.PlaySoundFromTransform("Hum", mast.transform());
    EXPECT_TRUE(log.has(LogLevel::Debug, "<b>Reused</b> AudioSource on <i>'Mast'</i>."));
    ASSERT_EQ(mast.getAll<engine::SoundPlayer>().size(), 1u);
    engine::SoundPlayer& source = *mast.get<engine::SoundPlayer>();
    EXPECT_EQ(source.clip()->name(), "HumClip");
    EXPECT_EQ(source.rollOff(), engine::RollOff::Linear);
    EXPECT_EQ(source.volume(), 0.8f);
    EXPECT_EQ(source.maxDistance(), 500.0f);
    EXPECT_EQ(audio.ongoingSources.size(), 1u);

    // One second is four times Hum's length, so a source released by clip length alone would be
    // gone by now.
    frames(64);
    EXPECT_EQ(audio.ongoingSources.size(), 1u) << "a loop keeps its source";
    // Beep takes the looping source over and must switch looping off, or the source would never
    // finish. After 24 frames, 0.375 s, Beep's 0.25 s are over and the player is removed from the
    // mast, which itself stays.
    audio.PlaySoundFromTransform("Beep", mast.transform());
    frames(24);
    EXPECT_TRUE(audio.ongoingSources.empty());
    EXPECT_EQ(mast.get<engine::SoundPlayer>(), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Debug, "<b>Removed</b> AudioSource on <i>'Mast'</i>."));
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// Three sources end in three ways: A's object is destroyed, B's sound finishes after 0.25 s, and
// C's loops on. The two to be dropped are neighbours in the list, so removing one must not make
// the walk skip the next.
TEST_F(CarAudio, SourcesOnSeveralObjectsAndOnesWhoseObjectWentAreReleasedInTurn) {
    BriskoCar_Root& car = spawn();
    BriskoCar_Audio& audio = *car.audio;
    audio.soundClips = {sound("Beep", 0.25f), sound("Hum", 0.25f, true)};
    auto& a = world->create("A");
    auto& b = world->create("B");
    auto& c = world->create("C");
    audio.PlaySoundFromTransform("Hum", a.transform());
    audio.PlaySoundFromTransform("Beep", b.transform());
    audio.PlaySoundFromTransform("Hum", c.transform());
    engine::destroy(a);
    frames(24);
    ASSERT_EQ(audio.ongoingSources.size(), 1u);
    EXPECT_EQ(&audio.ongoingSources[0]->object(), &c);
    EXPECT_EQ(b.get<engine::SoundPlayer>(), nullptr);
    EXPECT_EQ(rec.count(AudioEvent::End, "BeepClip"), 1);
}

// A sound without a clip is reported differently by the two calls: playing at a point says it was
// found without audio, while playing on an object says it was not found. Neither may leave a
// player behind.
TEST_F(CarAudio, MissingSoundsAndUnfitTargetsAreReportedAndPlayNothing) {
    BriskoCar_Root& car = spawn();
    BriskoCar_Audio& audio = *car.audio;
    audio.soundClips = {sound("Silent", 0.0f), sound("Beep", 0.25f)};
    auto& target = world->create("Post");
    struct Case {
        const char* id;
        bool atPoint;
        LogLevel level;
        std::string line;
    };
    const Case cases[] = {
        {"Nope", true, LogLevel::Warning, "Couldn't find sound 'Nope'."},
        {"Silent", true, LogLevel::Warning, "Sound found for 'Silent' but no audio found."},
        {"Nope", false, LogLevel::Warning, "Couldn't find sound 'Nope'."},
        {"Silent", false, LogLevel::Warning, "Couldn't find sound 'Silent'."},
    };
    for (const Case& c : cases) {
        // A capture of its own for each case, so that the check for exactly one record sees this
        // call's output and nothing from earlier cases.
        engine::LogCapture lines;
        if (c.atPoint)
            audio.PlaySoundAtPoint(c.id, Vec3(1.0f, 0.0f, 2.0f));
        else
            audio.PlaySoundFromTransform(c.id, target.transform());
        ASSERT_EQ(lines.records().size(), 1u) << c.line;
        EXPECT_TRUE(lines.has(c.level, c.line)) << lines.records()[0].message;
    }
    EXPECT_EQ(rec.count(AudioEvent::Start), 0);
    EXPECT_EQ(target.get<engine::SoundPlayer>(), nullptr);

    auto& doomed = world->create("Doomed");
    // Destroyed right before the call with no frame in between, so the object can still be named
    // in the error but takes no new player.
    engine::destroy(doomed);
    audio.PlaySoundFromTransform("Beep", doomed.transform());
    EXPECT_TRUE(log.has(LogLevel::Error, "Couldn't add AudioSource to 'Doomed'."));
    EXPECT_TRUE(audio.ongoingSources.empty());
}

TEST_F(CarAudio, ASoundAtAPointPlaysOnceThereAndIsNotKept) {
    BriskoCar_Root& car = spawn();
    car.audio->soundClips = {sound("Beep", 0.25f)};
    car.audio->PlaySoundAtPoint("Beep", Vec3(3.0f, 0.0f, -2.0f));
    EXPECT_TRUE(log.has(LogLevel::Debug, "Started Playing : 'Beep'."));
    frames(1);
    const engine::AudioRecord* start = rec.last(AudioEvent::Start);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->clip, "BeepClip");
    EXPECT_EQ(start->position, Vec3(3.0f, 0.0f, -2.0f));
    EXPECT_FALSE(start->loop);
    // Sounds at a point are not tracked by the car; their temporary object has to clean up after
    // itself.
    EXPECT_TRUE(car.audio->ongoingSources.empty());
    // With the frame before, 71 frames make about 1.1 s. The object outlives its 0.25 s clip, so a
    // shorter wait could still find it.
    frames(70);
    EXPECT_EQ(tempObjects("BeepClip"), 0) << "the temporary object is gone after a second";
}

TEST_F(CarAudio, EveryKindGetsItsHornEngineAndSkidGroupsAndTheNamedSounds) {
    std::set<std::string> ids;
    for (const CarCatalog::Entry& entry : CarCatalog::All()) {
        SCOPED_TRACE(entry.templateName);
        const CarSounds::Kit* kit = CarSounds::Find(entry.flag);
        ASSERT_NE(kit, nullptr);
        BriskoCar_Root& car = spawn(entry.flag, Vec3(0.0f, 0.0f, 40.0f));
        ASSERT_TRUE(car.audio->horn_sfx);
        EXPECT_EQ(car.audio->horn_sfx->name, kit->horn);
        EXPECT_FALSE(car.audio->horn_sfx->Clips.empty());
        ASSERT_NE(car.audio->my_horn_sfx_clip, nullptr);
        // Compared as booleans so that it fails both ways: a kit's engine missing from the car,
        // and an engine on a car whose kit has none.
        EXPECT_EQ(static_cast<bool>(car.motion->engineNoise), kit->engine != nullptr);
        if (kit->engine) {
            EXPECT_TRUE(car.motion->engineNoise->looping) << kit->engine;
        }
        EXPECT_EQ(static_cast<bool>(car.motion->skidNoise), kit->skid != nullptr);
        for (const char* id : CarSounds::NamedSounds()) {
            const Sound* s = car.audio->GetSound(id);
            ASSERT_NE(s, nullptr) << id;
            EXPECT_NE(s->clip, nullptr) << id;
            ids.insert(s->identifier);
        }
        // Each car is spawned at the same place, so the last one is removed first.
        engine::destroy(car.object());
    }
    // The set is shared by all kinds and drops repeats. Equal sizes mean that each named sound has
    // an identifier of its own and that no kind brings in a further one.
    EXPECT_EQ(ids.size(), CarSounds::NamedSounds().size());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(CarAudio, ACarWithoutSoundOrLightPartsStillDrivesDiesAndEndsTheRound) {
    // The parts are taken off the template, so the car never has them at any point of its life,
    // set-up included.
    BriskoCar_Root& templ = *CarTemplates::Find(*world, VehicleTypeFlag::VTF_RedCar);
    templ.audio.reset();
    templ.lightIndicators.reset();
    templ.brakeLights.reset();
    templ.motion->engineNoise.reset();
    templ.motion->skidNoise.reset();
    BriskoCar_Root& car = spawn();
    EXPECT_TRUE(log.has(LogLevel::Warning, "Missing Audio Channel Reference"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "Missing LightIndicator Reference"));
    drive(car);
    steps(64);
    EXPECT_GT(car.rbVariables.Velocity.z, 1.0f);
    // Game over and death each reach for the car's sounds, so both run here with none present.
    // Missing parts may cause warnings at spawn but no error anywhere.
    registry->OnGameOver();
    car.OnCarDeath(nullptr, true);
    steps(4);
    EXPECT_FALSE(car.IsAlive());
    EXPECT_EQ(rec.count(AudioEvent::Start), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
