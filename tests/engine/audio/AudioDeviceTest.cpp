/*
 * Checks which output Audio ends up with and that sounds keep their timing without a real one. The
 * opener callback and the forced flag are static, so each test sets them before the world's Audio
 * first needs a device.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundPlayer.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class AudioDeviceTest : public test::WorldFixture {};

TEST_F(AudioDeviceTest, NoOutputDeviceWarnsOnceAndKeepsTime) {
    // With the flag on, the opener would not be called at all, as the next test shows.
    Audio::forceNullDevice(false);
    int opened = 0;
    Audio::setDeviceOpener([&](std::string& why) -> std::unique_ptr<AudioBackend> {
        ++opened;
        // This reason becomes part of the warning checked at the end.
        why = "no output device";
        return nullptr;
    });
    world->start();
    auto& obj = world->create("Radio");
    auto& p = obj.add<SoundPlayer>();
    // 250 samples at 1000 a second last 0.25 s, which must fall between the 8th and the 16th
    // frame.
    p.setClip(std::make_shared<const SoundClip>("Tune", 1000, std::vector<int16_t>(250)));
    p.play();
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(world->system<Audio>().usingNullDevice());
    frames(8);
    EXPECT_TRUE(p.isPlaying());
    frames(8);
    EXPECT_FALSE(p.isPlaying()) << "the null device keeps the same times";
    // Later plays reuse the null device, so the warning count stays at one.
    for (int i = 0; i < 3; ++i) p.play();
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning, "[Audio] no output device; sounds play silently."));
}

TEST_F(AudioDeviceTest, ForcedNullDeviceNeitherOpensNorWarns) {
    bool opened = false;
    Audio::setDeviceOpener([&](std::string&) -> std::unique_ptr<AudioBackend> {
        opened = true;
        return nullptr;
    });
    Audio::forceNullDevice(true);
    EXPECT_TRUE(world->system<Audio>().usingNullDevice());
    EXPECT_FALSE(opened);
    EXPECT_EQ(log.records().size(), 0u);
}

TEST_F(AudioDeviceTest, StaticsResetToTheirDefaults) {
    Audio::forceNullDevice(true);
    Audio::setMasterVolume(0.25f);
    resetStatics();
    EXPECT_FALSE(Audio::nullDeviceForced());
    EXPECT_EQ(Audio::masterVolume(), 1.0f);
    // The volume is held within 0 to 1: 3 becomes 1 and -1 becomes 0.
    Audio::setMasterVolume(3);
    EXPECT_EQ(Audio::masterVolume(), 1.0f);
    Audio::setMasterVolume(-1);
    EXPECT_EQ(Audio::masterVolume(), 0.0f);
}

TEST_F(AudioDeviceTest, ThePlayersWorldEndingStopsItsSound) {
    Audio::forceNullDevice(true);
    AudioRecorder rec;
    world->start();
    auto& p = world->create("Radio").add<SoundPlayer>();
    // Five seconds long and no frame is run, so the sound cannot end by itself before the world
    // does.
    p.setClip(std::make_shared<const SoundClip>("Tune", 1000, std::vector<int16_t>(5000)));
    p.play();
    // The recorder is not part of the world, so it can still be read after the world is gone.
    world.reset();
    EXPECT_EQ(rec.count(AudioEvent::Stop), 1);
}

}  // namespace
