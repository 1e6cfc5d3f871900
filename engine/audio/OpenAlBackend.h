// Sound output through OpenAL Soft: one source per voice, one buffer per clip in use. Our own roll-off
// sets every gain, so the library's distance model is off. Its mixer thread never calls back into us.
#pragma once
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
  public:
    // Empty when no output device opens; `why` then says what failed.
    static std::unique_ptr<OpenAlBackend> open(std::string& why);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    bool isNull() const override { return false; }
    int acquireVoice() override;
    void releaseVoice(int voice) override;
    void start(int voice, const std::shared_ptr<const SoundClip>& clip, double offset,
               const VoiceParams& p) override;
    void stop(int voice) override;
    void update(int voice, const VoiceParams& p) override;
    void setListenerGain(float gain) override;
    void endFrame() override;

    const std::string& deviceName() const { return deviceName_; }

  private:
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const SoundClip> clip;
    };
    struct Buffer {
        std::weak_ptr<const SoundClip> clip;
        unsigned id = 0;
    };

    OpenAlBackend(ALCdevice* device, ALCcontext* context);
    unsigned bufferFor(const std::shared_ptr<const SoundClip>& clip);
    void apply(unsigned source, const VoiceParams& p);

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::map<int, Voice> voices_;
    std::vector<unsigned> spareSources_;
    std::map<const SoundClip*, Buffer> buffers_;
    int next_ = 1;
    bool warnedFull_ = false;
};

}  // namespace engine
