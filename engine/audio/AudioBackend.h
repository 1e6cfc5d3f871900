// What the audio layer asks of an output device: voices that play a clip with a gain, pitch and
// listener-relative direction. The layer keeps every state and time itself; a backend only sounds.
#pragma once
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class SoundClip;

struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    // Listener space (x right, y up, z ahead), unit length or zero; zero = centred (2-D).
    glm::vec3 direction{0.0f};
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual bool isNull() const = 0;

    // 0 when no voice is free: the sound then goes unheard while its player still runs its course.
    virtual int acquireVoice() = 0;
    virtual void releaseVoice(int voice) = 0;
    // Starts at offset seconds into the clip.
    virtual void start(int voice, const std::shared_ptr<const SoundClip>& clip, double offset,
                       const VoiceParams& p) = 0;
    virtual void stop(int voice) = 0;
    virtual void update(int voice, const VoiceParams& p) = 0;
    virtual void setListenerGain(float gain) = 0;
    // Once per frame, after every voice was updated.
    virtual void endFrame() {}
};

}  // namespace engine
