/*
 * Exercises one-shot sounds, voice lines and the single music source against a recorder of audio
 * events and a world stepped by hand. Random values are predicted with a twin generator, which
 * works only while a test takes the same draws in the same order as the code under test. Temporary
 * objects age on game time while their sound runs on real time, so the tests count frames to find
 * the exact end of an object. Volume multiplier, mutes, duck time and music source are statics
 * shared by the calls of QvAudio.
 */
#include <gtest/gtest.h>

#include "core/qvlib/QvAudio.h"
#include "core/qvlib/SFXGroup.h"
#include "core/qvlib/SoundInfo.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/StaticReset.h"
#include "engine/time/Time.h"
#include "tests/core/SoundGroupFixture.h"

using namespace engine;
using QvLib::QvAudio;
using QvLib::SFXGroup;

namespace {

// A power of two is exact in binary, so frame times add up without rounding and a life of 3.5 s is
// exactly 224 frames.
constexpr double kFrame = 1.0 / 64;

class QvAudioTest : public test::SoundGroupFixture {
  protected:
    // Frames of 1/64 s until real time reaches t.
    void runUntil(double t) {
        while (now() < t) world->frame(kFrame);
    }
    // Gives the first start recorded for this player, or nullptr while its delay is still running.
    // The result points into the recorder's list, so read it before that list is cleared.
    const AudioRecord* startOf(const SoundPlayer& p) const {
        for (const auto& r : rec.records())
            if (r.event == AudioEvent::Start && r.player == p.id()) return &r;
        return nullptr;
    }
    // Twin draws for one group play after the clip: volume, pitch, delay.
    struct Draw {
        float volume, pitch, delay;
    };
    // If the play picked its own clip, the caller must take that draw from twin first. The three
    // values are drawn even when only one is needed, since skipping one would put twin out of step
    // for the next play.
    Draw twinDraw(const SFXGroup& g) {
        const float v = twin.rangeF(g.volume.x, g.volume.y);
        const float p = twin.rangeF(g.pitch.x, g.pitch.y);
        const float d = twin.rangeF(g.delay.x, g.delay.y);
        return {v, p, d};
    }
};

TEST_F(QvAudioTest, AGroupPlayDrawsItsClipVolumePitchAndDelayWithTheMultiplier) {
    auto g = group({"A", "B"});
    g->volume = Vec2(0.6f, 0.8f);
    g->pitch = Vec2(0.9f, 1.1f);
    g->maxDistance = 35.0f;
    struct Case {
        float multiplier, low, high;
    };
    // The multiplier scales the drawn volume: 0.6 to 0.8 becomes 0.3 to 0.4 at 0.5. At 0 the play
    // is silent but still takes its draws.
    for (const Case c : {Case{1.0f, 0.6f, 0.8f}, Case{0.5f, 0.3f, 0.4f}, Case{0.0f, 0.0f, 0.0f}}) {
        QvAudio::AUDIO_MULTIPLIER = c.multiplier;
        const Vec3 at(1, 2, 3);
        auto src = g->PlayAtPosition(at);
        ASSERT_TRUE(src) << "the object is made even at volume 0";
        // The upper bound is exclusive, so two clips give index 0 or 1. This draw comes before the
        // three in twinDraw.
        const auto clip = g->Clips[static_cast<size_t>(twin.rangeI(0, 2))];
        const Draw d = twinDraw(*g);
        EXPECT_EQ(src->clip(), clip);
        EXPECT_EQ(src->object().name(), "TempAudio (" + clip->name() + ")");
        EXPECT_EQ(src->transform().position(), at);
        EXPECT_EQ(src->volume(), d.volume * c.multiplier);
        EXPECT_GE(src->volume(), c.low);
        EXPECT_LE(src->volume(), c.high);
        EXPECT_EQ(src->pitch(), d.pitch);
        EXPECT_EQ(src->spatialBlend(), 1.0f);
        EXPECT_EQ(src->maxDistance(), 35.0f);
        EXPECT_FALSE(src->loop());
        const AudioRecord* start = startOf(*src);
        ASSERT_NE(start, nullptr) << "no delay: it starts inside the call";
        EXPECT_EQ(start->volume, src->volume());
        EXPECT_EQ(start->position, at);
    }
}

TEST_F(QvAudioTest, AGivenDelayAboveZeroReplacesTheDrawnOne) {
    auto g = group({"A"});
    g->delay = Vec2(0.2f, 0.5f);
    struct Case {
        const char* what;
        float given;  // < 0: Play()
        bool usesGiven;
    };
    const Case cases[] = {{"PlayWithDelay(1)", 1.0f, true},
                          {"PlayWithDelay(0)", 0.0f, false},
                          {"PlayWithDelay(-2)", -2.0f, false},
                          {"Play()", -1.0f, false}};
    for (const Case& c : cases) {
        rec.clear();
        const double call = now();
        // Exactly -1 selects Play(); the -2 case goes to PlayWithDelay as a real argument, to show
        // that a negative delay falls back to the drawn one.
        auto src = c.given == -1.0f ? g->Play() : g->PlayWithDelay(c.given);
        ASSERT_TRUE(src) << c.what;
        // A single clip still costs a draw, and the group's delay is drawn even if the given one
        // wins, so twin has to take both.
        twin.rangeI(0, 1);
        const float drawn = twinDraw(*g).delay;
        const float expected = c.usesGiven ? c.given : drawn;
        EXPECT_EQ(rec.count(AudioEvent::Start), 0) << c.what;
        // The extra frame makes sure the start has been passed, as a drawn delay need not fall on
        // a frame edge. The start is still recorded at the exact delay, not at the frame's time.
        runUntil(call + expected + kFrame);
        const AudioRecord* start = startOf(*src);
        ASSERT_NE(start, nullptr) << c.what;
        EXPECT_DOUBLE_EQ(start->time, call + static_cast<double>(expected)) << c.what;
        if (!c.usesGiven) {
            EXPECT_GE(expected, 0.2f) << c.what;
            EXPECT_LE(expected, 0.5f) << c.what;
        }
    }
}

TEST_F(QvAudioTest, ATemporaryObjectLivesForItsClipAndDelayOnGameTimeAtLeastOneSecond) {
    struct Case {
        double clip;
        float delay;
        double life;
    };
    // Life is the larger of 1 s and clip plus delay: 3.0 + 0.5 gives 3.5 s, while 0.25 + 0.5 is
    // raised to 1 s.
    for (const Case c :
         {Case{0.3, 0.0f, 1.0}, Case{3.0, 0.5f, 3.5}, Case{1.5, 0.0f, 1.5}, Case{0.25, 0.5f, 1.0}}) {
        auto src = group({"A"}, c.clip)->PlayWithDelay(c.delay);
        ASSERT_TRUE(src);
        const int lifeFrames = static_cast<int>(c.life * 64);
        frames(lifeFrames - 1);
        EXPECT_TRUE(src) << c.clip << " s clip, " << c.delay << " s delay: one frame before its end";
        frames(1);
        EXPECT_FALSE(src) << c.clip << " s clip, " << c.delay << " s delay: at its end";
        EXPECT_TRUE(src.expired());
    }
}

// A clip pitched down plays for longer than its length and must not be cut off.
TEST_F(QvAudioTest, ATemporaryObjectPitchedDownLivesUntilItsSlowerClipEnds) {
    struct Case {
        double clip;
        float pitch, delay;
        double life;
    };
    // A pitch below 1 stretches the clip's share: 1.0 / 0.25 + 0.5 gives 4.5 s, and 0.25 / 0.5 is
    // raised to 1 s. A pitch of 2 shortens nothing, so the 1.5 s clip keeps its 1.5 s.
    for (const Case c : {Case{1.5, 0.5f, 0.0f, 3.0}, Case{1.0, 0.25f, 0.5f, 4.5}, Case{1.5, 2.0f, 0.0f, 1.5},
                         Case{0.25, 0.5f, 0.0f, 1.0}}) {
        auto src = QvAudio::PlayEffect(clipOf(c.clip, "Drop"), Vec3(0.0f), 1.0f, c.pitch, c.delay, false);
        ASSERT_TRUE(src);
        frames(static_cast<int>(c.life * 64) - 1);
        EXPECT_TRUE(src) << "pitch " << c.pitch << ": one frame before its end";
        frames(1);
        EXPECT_FALSE(src) << "pitch " << c.pitch << ": at its end";
    }
}

TEST_F(QvAudioTest, TimeScaleZeroHoldsTheObjectWhileTheSoundRunsOnRealTime) {
    auto g = group({"A"}, 0.3);
    Time::setScale(0);
    frames(1);
    auto src = g->Play();
    frames(3 * 64);
    EXPECT_TRUE(src);
    EXPECT_EQ(rec.count(AudioEvent::End), 1) << "the clip itself plays on the audio clock";
    Time::setScale(1);
    // The 3 s spent at scale 0 did not count toward the object's life, so the whole one second
    // minimum, 64 frames, is still ahead.
    frames(63);
    EXPECT_TRUE(src);
    frames(1);
    EXPECT_FALSE(src);
}

TEST_F(QvAudioTest, ALoopingPlayLivesUntilItsCallerEndsIt) {
    struct Case {
        const char* what;
        bool groupLoops, playLooping;
    };
    for (const Case c : {Case{"looping group", true, false}, Case{"PlayLooping", false, true}}) {
        auto g = group({"A"}, 0.25);
        g->looping = c.groupLoops;
        auto src = c.playLooping ? g->PlayLooping() : g->Play();
        ASSERT_TRUE(src) << c.what;
        frames(10 * 64);
        ASSERT_TRUE(src) << c.what;
        EXPECT_TRUE(src->loop()) << c.what;
        EXPECT_TRUE(src->isPlaying()) << c.what;
        // A looping play gets no end time, so its object stays until the caller destroys it.
        world->destroy(src->object());
    }
}

TEST_F(QvAudioTest, RollOffUsesTheGroupsCurveOnceItHasAKey) {
    struct Case {
        const char* what;
        std::vector<CurveKey> keys;
        float distance;
        RollOff mode;
        float gain;
    };
    // The curve is read at distance / max distance: 10 / 40 is 0.25, where the straight line from
    // 1 to 0 gives 0.75. At 60 / 40 the last key's value, 0, holds. A single key gives its value
    // away from its own place too.
    const Case cases[] = {
        {"no keys: the engine's roll-off", {}, 10.0f, RollOff::Logarithmic, 0.1f},
        {"one key is enough", {{0.0f, 0.5f, 0.0f, 0.0f}}, 10.0f, RollOff::Custom, 0.5f},
        {"curve over distance / max", {{0, 1, -1, -1}, {1, 0, -1, -1}}, 10.0f, RollOff::Custom, 0.75f},
        {"beyond max distance", {{0, 1, -1, -1}, {1, 0, -1, -1}}, 60.0f, RollOff::Custom, 0.0f},
    };
    for (const Case& c : cases) {
        auto g = group({"A"});
        g->distanceCurve = Curve(c.keys);
        g->maxDistance = 40.0f;
        auto src = g->PlayAtPosition(Vec3(0, 0, c.distance));
        ASSERT_TRUE(src) << c.what;
        EXPECT_EQ(src->rollOff(), c.mode) << c.what;
        const AudioRecord* start = startOf(*src);
        ASSERT_NE(start, nullptr) << c.what;
        EXPECT_NEAR(start->gain, c.gain, 1e-6f) << c.what << ": heard at the listener from the first mix";
    }
}

TEST_F(QvAudioTest, NothingToPlayGivesNoneAndNoObject) {
    auto withClip = group({"A"});
    auto empty = group({});
    auto hole = std::make_shared<SFXGroup>();
    hole->Clips.push_back(nullptr);
    auto ui = group({"A"});
    ui->type = SFXGroup::SFXType::UI;
    const auto own = clipOf(0.5, "A");
    struct Case {
        const char* what;
        bool muteEffects;
        std::function<QvAudio::Source()> play;
        bool plays;
    };
    // The mute stops a group play of an effect, but lets through a UI group and the overload that
    // is handed its clip.
    const Case cases[] = {
        {"no group", false, [] { return QvAudio::PlayAtPosition(nullptr, Vec3(0.0f), nullptr, -1, false); },
         false},
        {"no clips", false, [&] { return empty->Play(); }, false},
        {"a missing clip", false, [&] { return hole->Play(); }, false},
        {"muted effect", true, [&] { return withClip->Play(); }, false},
        {"muted effects leave UI", true, [&] { return ui->Play(); }, true},
        {"given clip, none", false, [&] { return QvAudio::Play(withClip.get(), nullptr); }, false},
        {"given clip, no group", false, [&] { return QvAudio::Play(nullptr, own); }, false},
        {"given clip ignores the mute", true, [&] { return QvAudio::Play(withClip.get(), own); }, true},
    };
    for (const Case& c : cases) {
        QvAudio::MuteEffects(c.muteEffects);
        auto src = c.play();
        EXPECT_EQ(static_cast<bool>(src), c.plays) << c.what;
        // Counting by name shows that a refused play leaves no object behind, which an empty
        // result alone would not tell.
        EXPECT_EQ(objectsNamed("TempAudio (A)").size(), c.plays ? 1u : 0u) << c.what;
        if (src) world->destroy(src->object());
        // Clears out the destroyed object now, so that the next case counts from zero.
        world->sweep();
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(QvAudioTest, PlayWithAGivenClipTakesTheGroupsSettingsButNotItsBag) {
    auto g = group({"Bag"});
    g->volume = Vec2(0.2f, 0.9f);
    g->pitch = Vec2(0.5f, 1.5f);
    g->looping = true;
    QvAudio::AUDIO_MULTIPLIER = 0.5f;
    auto src = QvAudio::Play(g.get(), clipOf(0.5, "Horn"));
    ASSERT_TRUE(src);
    // A handed-in clip costs no draw, so the next value from twin is already the volume.
    const Draw d = twinDraw(*g);
    EXPECT_EQ(src->object().name(), "TempAudio (Horn)");
    EXPECT_EQ(src->transform().position(), Vec3(0.0f));
    EXPECT_EQ(src->volume(), d.volume * 0.5f);
    EXPECT_EQ(src->pitch(), d.pitch);
    EXPECT_TRUE(src->loop());
}

TEST_F(QvAudioTest, PlayEffectUsesExactlyTheGivenValues) {
    QvAudio::AUDIO_MULTIPLIER = 0.5f;
    const double call = now();
    auto src = QvAudio::PlayEffect(clipOf(0.5, "Splash"), Vec3(0, 0, 20), 1.0f, 1.0f, 1.25f, false);
    ASSERT_TRUE(src);
    EXPECT_EQ(src->object().name(), "TempAudio (Splash)");
    EXPECT_EQ(src->volume(), 1.0f) << "the multiplier is not applied";
    EXPECT_EQ(src->spatialBlend(), 0.0f) << "the engine's default blend";
    EXPECT_EQ(src->rollOff(), RollOff::Logarithmic);
    EXPECT_EQ(src->maxDistance(), 500.0f);
    // Clip 0.5 s plus delay 1.25 s is 1.75 s, or 112 frames. This stops one short, because startOf
    // needs the player alive.
    frames(static_cast<int>(1.75 * 64) - 1);
    ASSERT_TRUE(src);
    ASSERT_NE(startOf(*src), nullptr);
    EXPECT_DOUBLE_EQ(startOf(*src)->time, call + 1.25);
    frames(1);
    EXPECT_FALSE(src) << "gone after max(1 s, length + delay)";
    auto loop = QvAudio::PlayEffect(clipOf(0.5, "Hum"), Vec3(0.0f), 0.5f, 2.0f, 0.0f, true);
    frames(5 * 64);
    EXPECT_TRUE(loop);
    EXPECT_FALSE(QvAudio::PlayEffect(nullptr, Vec3(0.0f), 1, 1, 0, false));
}

TEST_F(QvAudioTest, VoiceLinesPlayAtTheListenerAndAreRefusedWhileMuted) {
    auto& ear = world->create("Camera");
    ear.transform().setPosition(Vec3(3, 4, 5));
    audio().setListener(ear);
    auto g = group({"Hey"});
    const auto clip = clipOf(0.5, "Yo");
    // The first form has no position and takes the listener's; the second keeps the point it is
    // given. The mute has to stop the three alike.
    const std::function<QvAudio::Source()> plays[] = {
        [&] { return QvAudio::PlayVO(g.get(), 0.7f, 1.1f, 0.0f, false); },
        [&] { return QvAudio::PlayVO(clip, Vec3(1, 0, 0)); },
        [&] { return QvAudio::PlayVO(g.get(), Vec3(2, 0, 0)); },
    };
    QvAudio::MuteVO(true);
    for (const auto& play : plays) EXPECT_FALSE(play());
    QvAudio::MuteVO(false);
    auto atEar = plays[0]();
    ASSERT_TRUE(atEar);
    EXPECT_EQ(atEar->object().name(), "TempVO (Hey)");
    EXPECT_EQ(atEar->transform().position(), Vec3(3, 4, 5));
    EXPECT_EQ(atEar->volume(), 0.7f);
    EXPECT_EQ(atEar->pitch(), 1.1f);
    auto there = plays[1]();
    ASSERT_TRUE(there);
    EXPECT_EQ(there->object().name(), "TempVO (Yo)");
    EXPECT_EQ(there->transform().position(), Vec3(1, 0, 0));
    frames(64);
    EXPECT_FALSE(atEar);
    EXPECT_FALSE(there);
}

// Adds a camera that serves as listener and two songs of different length. Volume easing and duck
// time move in UpdateMusic, so tests here step with musicFrames rather than frames.
class QvMusicTest : public QvAudioTest {
  protected:
    QvMusicTest() { audio().setListener(camera); }
    // The user's once-a-frame call.
    void musicFrames(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            QvAudio::UpdateMusic();
        }
    }
    SceneObject& camera = world->create("Main Camera");
    std::shared_ptr<const SoundClip> songA = clipOf(4.0, "SongA");
    std::shared_ptr<const SoundClip> songB = clipOf(3.0, "SongB");
};

TEST_F(QvMusicTest, TheMusicSourceIsMadeOnceUnderTheCameraAndEasesInToTheMusicVolume) {
    auto src = QvAudio::PlayMusic(songA);
    ASSERT_TRUE(src);
    EXPECT_EQ(src->object().name(), "MusicAudio (SongA)");
    EXPECT_EQ(src->object().parent(), &camera);
    EXPECT_TRUE(src->loop());
    EXPECT_EQ(src->volume(), 0.0f);
    EXPECT_EQ(QvAudio::PlayMusic(songA), src);
    EXPECT_EQ(rec.count(AudioEvent::Start), 1) << "the same clip again changes nothing";
    EXPECT_TRUE(QvAudio::MusicPlaying());
    EXPECT_TRUE(QvAudio::MusicPlaying(songA));
    EXPECT_FALSE(QvAudio::MusicPlaying(songB));
    musicFrames(1);
    // One update covers 2 * frame time of the way to the target: 0.75 / 32, about 0.023. After 8 s
    // more the gap left is far below the tolerance.
    EXPECT_FLOAT_EQ(src->volume(), math::lerp(0.0f, 0.75f, 2.0f / 64));
    musicFrames(64 * 8);
    EXPECT_NEAR(src->volume(), 0.75f, 1e-4f);
    QvAudio::SetMusicVolume(0.4f);
    EXPECT_EQ(QvAudio::MUSIC_VOLUME, 0.4f);
    // No update has run since the call, so SetMusicVolume reaches the source directly. Muting
    // shows after one update, and with no easing down.
    EXPECT_EQ(src->volume(), 0.4f);
    QvAudio::MuteMusic(true);
    musicFrames(1);
    EXPECT_EQ(src->volume(), 0.0f);
}

TEST_F(QvMusicTest, ANewClipWhilePlayingDucksForTwoSeconds) {
    auto src = QvAudio::PlayMusic(songA);
    musicFrames(64 * 8);
    const float before = src->volume();
    EXPECT_EQ(QvAudio::PlayMusic(songB, 0.5f), src);
    EXPECT_EQ(src->clip(), songB);
    EXPECT_EQ(src->object().name(), "MusicAudio (SongB)");
    EXPECT_EQ(QvAudio::musicDuckTime, 2.0f);
    musicFrames(1);
    EXPECT_FLOAT_EQ(QvAudio::musicDuckTime, 2.0f - 1.0f / 64);
    EXPECT_LT(src->volume(), before) << "heads toward silence while ducking";
    // With the update above this makes 129, one more than the 128 that use up 2 s, so the stop at
    // zero is reached.
    musicFrames(2 * 64);
    EXPECT_EQ(QvAudio::musicDuckTime, 0.0f) << "never below zero";
    const float low = src->volume();
    musicFrames(1);
    EXPECT_GT(src->volume(), low) << "back up toward the music volume";
}

TEST_F(QvMusicTest, DuckingOnlyEverRaisesTheDuckTime) {
    QvAudio::DuckMusic(2.0f);
    QvAudio::DuckMusic(1.0f);
    EXPECT_EQ(QvAudio::musicDuckTime, 2.0f);
    QvAudio::DuckMusic(songA);
    // Ducking for a clip uses its length, and 4 s is above the 2 s already set. The 3 s of songB
    // then changes nothing until the time is zeroed by hand.
    EXPECT_EQ(QvAudio::musicDuckTime, 4.0f);
    auto src = QvAudio::PlayMusic(songB);
    QvAudio::DuckMusic(src);
    EXPECT_EQ(QvAudio::musicDuckTime, 4.0f);
    QvAudio::musicDuckTime = 0.0f;
    QvAudio::DuckMusic(src);
    EXPECT_EQ(QvAudio::musicDuckTime, 3.0f);
}

TEST_F(QvMusicTest, MusicComesBackAfterItsCameraIsGone) {
    auto first = QvAudio::PlayMusic(songA);
    world->destroy(camera);
    // The music source is a child of the camera and goes with it. The stored handle is then empty,
    // so the next PlayMusic has to make a new source.
    frames(1);
    EXPECT_FALSE(QvAudio::musicSource);
    EXPECT_FALSE(QvAudio::MusicPlaying());
    auto again = QvAudio::PlayMusic(songA);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_TRUE(QvAudio::MusicPlaying(songA));
}

TEST_F(QvAudioTest, EverySettingIsBackToItsLaunchValueAfterAReset) {
    QvAudio::AUDIO_MULTIPLIER = 0.0f;
    QvAudio::MuteEffects(true);
    QvAudio::MuteMusic(true);
    QvAudio::MuteVO(true);
    QvAudio::musicDuckTime = 3.0f;
    QvAudio::SetMusicVolume(0.1f);
    QvAudio::PlayMusic(clipOf(1.0, "Song"));
    resetStatics();
    EXPECT_EQ(QvAudio::AUDIO_MULTIPLIER, 1.0f);
    EXPECT_FALSE(QvAudio::_muteEffects || QvAudio::_muteMusic || QvAudio::_muteVO);
    // A handle whose object is gone would also test false; id 0 shows that the handle itself was
    // cleared.
    EXPECT_EQ(QvAudio::musicSource.id(), 0);
    EXPECT_EQ(QvAudio::musicDuckTime, 0.0f);
    EXPECT_EQ(QvAudio::MUSIC_VOLUME, 0.75f);
}

TEST_F(QvAudioTest, ASoundInfoFollowsItsNode) {
    auto& node = world->create("Car");
    QvLib::SoundInfo info;
    info.clip = clipOf(1.0, "Engine");
    info.follow = node;
    info.Start();
    EXPECT_EQ(info.GetName(), "Engine");
    EXPECT_FALSE(info.IsPlaying());
    // Start plays nothing, so UpdateSound runs here without a source; the last call in this test
    // meets one whose object was destroyed.
    info.UpdateSound();
    info.source = QvAudio::PlayEffect(info.clip, Vec3(0.0f), info.volume, info.pitch, 0.0f, true);
    EXPECT_TRUE(info.IsPlaying());
    node.transform().setPosition(Vec3(5, 0, 2));
    info.UpdateSound();
    EXPECT_EQ(info.source->transform().position(), Vec3(5, 0, 2));
    world->destroy(info.source->object());
    EXPECT_FALSE(info.IsPlaying());
    info.UpdateSound();
}

}  // namespace
