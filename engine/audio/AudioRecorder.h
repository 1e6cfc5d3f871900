// Records every sound that starts, stops or ends, in any world, while it lives (tests and tools).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class AudioEvent { Start, Stop, End };

struct AudioRecord {
    double time = 0;  // audio clock (real seconds) at which it happened
    AudioEvent event = AudioEvent::Start;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    Vec3 position{0.0f};  // the player's world position
    float spatialBlend = 0;
    float gain = 1;  // what the mixer was given: volume, roll-off, mute and master together
    bool loop = false;
    int32_t player = 0;  // the player component's id
};

class AudioRecorder {
  public:
    AudioRecorder();
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    const std::vector<AudioRecord>& records() const { return records_; }
    int count(AudioEvent event) const;
    int count(AudioEvent event, std::string_view clip) const;
    // Nullptr when there is none.
    const AudioRecord* last(AudioEvent event) const;
    void clear() { records_.clear(); }

    // The audio layer reports here.
    static void publish(const AudioRecord& record);

  private:
    std::vector<AudioRecord> records_;
};

}  // namespace engine
