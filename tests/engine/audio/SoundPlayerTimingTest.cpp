/*
 * Plays clips through players made by the fixture, runs the world in short frames, then compares
 * the recorded Start, End and Stop events and the mixer's voices with times worked out by hand. A
 * record holds the computed moment, not that of the frame that noticed it, so a test runs up to or
 * past a moment and then checks its exact value. Lengths and delays count in real time, which the
 * first two tests show by stopping or slowing the game clock.
 */
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

// The loop runs whole frames, so it may pass t by less than one: asked for 0.3 s from zero it
// stops after 20 frames, at 0.3125. A time already reached runs none.
class SoundPlayerTimingTest : public test::AudioFixture {
  protected:
    // Frames of 1/64 s until real time reaches t (binary-exact, so boundaries land on frames).
    void runUntil(double t) {
        while (now() < t) world->frame(1.0 / 64);
    }
};

TEST_F(SoundPlayerTimingTest, PlaysForLengthOverPitchInRealTimeWhateverTheScale) {
    struct Case {
        float pitch;
        // Clip length over pitch: 0.5 / 2 = 0.25. Pitch 0 is expected to play as 0.01, about 50 s,
        // instead of lasting for ever.
        double realLength;
    } cases[] = {{1, 0.5}, {2, 0.25}, {0.5, 1.0}, {0, 0.5 / static_cast<double>(0.01f)}};
    Time::setScale(0);
    for (const auto& c : cases) {
        auto& p = makePlayer(0.5);
        p.setPitch(c.pitch);
        const double start = now();
        p.play();
        runUntil(start + c.realLength - 1.0 / 64);
        EXPECT_TRUE(p.isPlaying()) << "pitch " << c.pitch << " one frame before its end";
        runUntil(start + c.realLength);
        EXPECT_FALSE(p.isPlaying()) << "pitch " << c.pitch << " at its end";
        const AudioRecord* end = rec.last(AudioEvent::End);
        ASSERT_NE(end, nullptr);
        EXPECT_DOUBLE_EQ(end->time, start + c.realLength);
        EXPECT_EQ(end->player, p.id());
    }
    EXPECT_EQ(Time::now(), 0.0f) << "game time stood still throughout";
}

TEST_F(SoundPlayerTimingTest, PlayDelayedStartsExactlyThatManyRealSecondsLater) {
    // A delay counted in game time would take 1.2 real seconds at this scale instead of 0.3.
    Time::setScale(0.25f);
    frames(3);
    auto& p = makePlayer(0.5);
    const double call = now();
    p.playDelayed(0.3f);
    EXPECT_TRUE(p.isPlaying()) << "playing already while it waits";
    EXPECT_EQ(rec.count(AudioEvent::Start), 0);
    EXPECT_EQ(mixer().soundingCount(), 0);
    // Twenty frames pass here, 0.3125 s, so the start lies about 0.0125 s back; that is the offset
    // the voice must show.
    runUntil(call + 0.3);
    ASSERT_EQ(rec.count(AudioEvent::Start), 1);
    EXPECT_DOUBLE_EQ(rec.records()[0].time, call + static_cast<double>(0.3f));
    EXPECT_EQ(mixer().soundingCount(), 1);
    // Late by part of a frame, the device starts that far into the clip.
    EXPECT_NEAR(mixer().voices().begin()->second.offset, now() - (call + static_cast<double>(0.3f)), 1e-9);
    runUntil(call + 0.3 + 0.5 + 1.0 / 64);
    EXPECT_FALSE(p.isPlaying());
    ASSERT_NE(rec.last(AudioEvent::End), nullptr);
    EXPECT_DOUBLE_EQ(rec.last(AudioEvent::End)->time, call + static_cast<double>(0.3f) + 0.5);
}

TEST_F(SoundPlayerTimingTest, LoopingNeverEnds) {
    auto& p = makePlayer(0.25);
    p.setLoop(true);
    p.play();
    runUntil(now() + 10);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(rec.count(AudioEvent::End), 0);
    EXPECT_GE(p.time(), 0.0);
    EXPECT_LT(p.time(), 0.25);
    p.setLoop(false);
    const double cut = now();
    // Ten seconds were forty passes of the clip. At position 0 a full pass of 0.25 s is left.
    const double left = 0.25 - p.time();
    runUntil(cut + left);
    EXPECT_FALSE(p.isPlaying()) << "turning the loop off lets the current pass finish";
    EXPECT_DOUBLE_EQ(rec.last(AudioEvent::End)->time, cut + left);
}

// An end fixed when play was called would come at 1.0 s; rescaling the whole clip instead of its
// rest would give 0.5.
TEST_F(SoundPlayerTimingTest, PitchChangeMidwayMovesTheEnd) {
    auto& p = makePlayer(1.0);
    const double start = now();
    p.play();
    runUntil(start + 0.5);
    p.setPitch(2);  // the remaining half second of clip now takes a quarter
    runUntil(start + 0.75);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_DOUBLE_EQ(rec.last(AudioEvent::End)->time, start + 0.75);
}

TEST_F(SoundPlayerTimingTest, StopAndRestartAreRecordedInOrder) {
    auto& p = makePlayer(1.0);
    p.play();
    frames(4);
    p.play();  // restarts from 0
    EXPECT_EQ(p.time(), 0.0);
    frames(4);
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    // Stopping a player that is not playing adds no record, whereas the restart above added a Stop
    // and a Start.
    p.stop();
    std::vector<AudioEvent> kinds;
    for (const auto& r : rec.records()) kinds.push_back(r.event);
    EXPECT_EQ(kinds, (std::vector<AudioEvent>{AudioEvent::Start, AudioEvent::Stop, AudioEvent::Start,
                                              AudioEvent::Stop}));
    EXPECT_EQ(mixer().voices().size(), 0u) << "a stopped player gives its voice back";
}

TEST_F(SoundPlayerTimingTest, RecordsCarryThePlayersSettings) {
    auto& p = makePlayer(0.5, Vec3(1, 2, 3));
    p.setVolume(0.5f);
    p.setPitch(1.25f);
    p.setSpatialBlend(0.75f);
    p.play();
    ASSERT_EQ(rec.records().size(), 1u);
    const AudioRecord& r = rec.records()[0];
    EXPECT_EQ(r.event, AudioEvent::Start);
    EXPECT_EQ(r.clip, "Beep");
    EXPECT_EQ(r.volume, 0.5f);
    EXPECT_EQ(r.pitch, 1.25f);
    EXPECT_EQ(r.position, Vec3(1, 2, 3));
    EXPECT_EQ(r.spatialBlend, 0.75f);
    EXPECT_EQ(r.time, now());
}

TEST_F(SoundPlayerTimingTest, EndsOfManyPlayersAreRecordedInTimeOrder) {
    // Both end within the same frame, the longer one registered first.
    auto& longer = makePlayer(0.295);
    // With frames of 1/64 s both ends fall between frame 18 (0.28125) and frame 19 (0.296875), so
    // they must be sorted by time within it.
    auto& shorter = makePlayer(0.29);
    longer.play();
    shorter.play();
    frames(40);
    ASSERT_EQ(rec.count(AudioEvent::End), 2);
    EXPECT_EQ(rec.records()[2].player, shorter.id());
    EXPECT_EQ(rec.records()[3].player, longer.id());
}

TEST_F(SoundPlayerTimingTest, DestructionStopsThePlayer) {
    auto& p = makePlayer(5.0);
    p.setLoop(true);
    Handle<SoundPlayer> h(p);
    p.play();
    frames(2);
    // The loop would not end by itself, so the one Stop comes from the destruction. The checks
    // below go through the handle and leave p alone.
    world->destroy(p.object());
    frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(rec.count(AudioEvent::Stop), 1);
    EXPECT_EQ(mixer().voices().size(), 0u);
    EXPECT_EQ(audio().playingCount(), 0);
}

TEST_F(SoundPlayerTimingTest, DisablingOrDeactivatingStops) {
    auto& a = makePlayer(5.0);
    auto& b = makePlayer(5.0);
    a.play();
    b.play();
    // One component is switched off, then a whole object; both stops must show at once, with no
    // frame run between.
    a.setEnabled(false);
    b.object().setActive(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_EQ(rec.count(AudioEvent::Stop), 2);
    EXPECT_EQ(mixer().voices().size(), 0u);
}

TEST_F(SoundPlayerTimingTest, ADisabledPlayerRefusesToPlay) {
    auto& p = makePlayer();
    p.setEnabled(false);
    p.play();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "'Speaker'"));
}

TEST_F(SoundPlayerTimingTest, ChangingTheClipStops) {
    auto& p = makePlayer(5.0);
    p.play();
    p.setClip(clipOf(1.0, "Other"));
    EXPECT_FALSE(p.isPlaying());
    // The Stop names the clip that was sounding, not the new one.
    EXPECT_EQ(rec.count(AudioEvent::Stop, "Beep"), 1);
}

TEST_F(SoundPlayerTimingTest, TemplateCopiesAreNeverPlaying) {
    auto& p = makePlayer(5.0);
    p.setVolume(0.3f);
    p.play();
    auto& copy = world->instantiate(p.object());
    auto* q = copy.get<SoundPlayer>();
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(q->isPlaying());
    EXPECT_EQ(q->volume(), 0.3f);
    EXPECT_EQ(q->clip(), p.clip());
}

}  // namespace
