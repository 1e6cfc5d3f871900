// A headless world on the null audio device, with a recorder and clips of exact lengths.
#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "tests/support/WorldFixture.h"

namespace test {

class AudioFixture : public WorldFixture {
  protected:
    AudioFixture() {
        engine::Audio::forceNullDevice(true);
        world->start();
    }

    // 1000 frames a second, so lengths are exact in binary: 0.5 s = 500 frames.
    static std::shared_ptr<const engine::SoundClip> clipOf(double seconds, std::string name = "Beep") {
        const auto frames = static_cast<size_t>(std::llround(seconds * 1000));
        return std::make_shared<const engine::SoundClip>(std::move(name), 1000,
                                                         std::vector<int16_t>(frames, 0));
    }

    engine::SoundPlayer& makePlayer(double clipSeconds = 0.5, const engine::Vec3& at = engine::Vec3(0.0f)) {
        auto& obj = world->create("Speaker");
        obj.transform().setPosition(at);
        auto& p = obj.add<engine::SoundPlayer>();
        p.setClip(clipOf(clipSeconds));
        return p;
    }

    engine::Audio& audio() { return world->system<engine::Audio>(); }
    engine::NullAudioBackend& mixer() { return *audio().nullDevice(); }
    double now() const { return engine::Time::realPrecise(); }

    engine::AudioRecorder rec;
};

}  // namespace test
