// The silent device: used headless, in tests and when no output opens. It keeps what a mixer would
// be told (which voices sound, their clip, gain, pitch and direction) so tests can read it.
#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
  public:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        bool sounding = false;
        double offset = 0;
        VoiceParams params;
    };

    bool isNull() const override { return true; }
    int acquireVoice() override;
    void releaseVoice(int voice) override;
    void start(int voice, const std::shared_ptr<const SoundClip>& clip, double offset,
               const VoiceParams& p) override;
    void stop(int voice) override;
    void update(int voice, const VoiceParams& p) override;
    void setListenerGain(float gain) override { listenerGain_ = gain; }

    const std::map<int, Voice>& voices() const { return voices_; }
    const Voice* voice(int id) const;
    int soundingCount() const;
    float listenerGain() const { return listenerGain_; }

  private:
    std::map<int, Voice> voices_;
    int next_ = 1;
    float listenerGain_ = 1;
};

}  // namespace engine
