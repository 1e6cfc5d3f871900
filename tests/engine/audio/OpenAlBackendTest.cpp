#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/OpenAlBackend.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

// OpenAL Soft's own silent output, so the real backend runs on machines without a sound card. The
// library reads the driver list once, so if something opened OpenAL earlier in this run, this skips.
class OpenAlBackendTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string why;
        device = OpenAlBackend::open(why);
        if (!device) GTEST_SKIP() << "OpenAL null output unavailable: " << why;
    }
    std::unique_ptr<OpenAlBackend> device;
};

TEST_F(OpenAlBackendTest, PlaysThroughARealDeviceWithTheSameTimes) {
    Audio::forceNullDevice(false);
    Audio::setDeviceOpener(
        [this](std::string&) -> std::unique_ptr<AudioBackend> { return std::move(device); });
    AudioRecorder rec;
    world->start();
    auto& p = world->create("Radio").add<SoundPlayer>();
    p.setClip(SoundClip::silent("Tune", 0.25f, 1000));
    p.setSpatialBlend(1);
    p.play();
    ASSERT_FALSE(world->system<Audio>().usingNullDevice());
    frames(8);
    EXPECT_TRUE(p.isPlaying());
    frames(8);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(rec.count(AudioEvent::End), 1);
    EXPECT_EQ(log.records().size(), 0u);
}

TEST_F(OpenAlBackendTest, RunningOutOfVoicesWarnsOnce) {
    auto clip = SoundClip::silent("Tick", 0.1f);
    int got = 0;
    for (int i = 0; i < 300; ++i) {
        const int v = device->acquireVoice();
        if (v == 0) continue;
        ++got;
        device->start(v, clip, 0, VoiceParams{});
    }
    EXPECT_GT(got, 0);
    if (got == 300) GTEST_SKIP() << "this device has more than 300 voices";
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    device->endFrame();
}

}  // namespace
