// Plays one clip from its object: volume, pitch, looping, and a distance roll-off toward the listener
// for 3-D sounds. Times run on the audio clock (real seconds), whatever the time scale.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/scene/Component.h"

namespace engine {

class SoundClip;

// d is clamped to [minDistance, maxDistance] first.
enum class RollOff {
    Logarithmic,  // min / d
    Linear,       // (max - d) / (max - min)
    Custom,       // clamp01(curve(d / max))
};

class SoundPlayer : public Component {
  public:
    SoundPlayer() = default;
    // Copies the settings; a copy is never playing.
    SoundPlayer(const SoundPlayer& other);
    ~SoundPlayer() override;

    // Changing the clip stops what is playing.
    void setClip(std::shared_ptr<const SoundClip> clip);
    const std::shared_ptr<const SoundClip>& clip() const { return clip_; }

    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void setPitch(float p);  // <= 0 becomes 0.01
    bool loop() const { return loop_; }
    void setLoop(bool on);
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b);  // 0 = 2-D, 1 = fully 3-D; clamped
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d) { minDistance_ = d; }
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d) { maxDistance_ = d; }
    RollOff rollOff() const { return rollOff_; }
    void setRollOff(RollOff mode) { rollOff_ = mode; }
    // Used by RollOff::Custom: takes d / maxDistance, gives a level (clamped to [0, 1]).
    void setCustomCurve(std::function<float(float)> curve) { curve_ = std::move(curve); }

    // Restarts from the clip's beginning. A disabled player or inactive object refuses with a warning.
    void play();
    // Starts exactly `seconds` real seconds from now.
    void playDelayed(float seconds);
    void stop();
    // From play/playDelayed until stop or the clip's end (length / pitch real seconds after the start).
    bool isPlaying() const;
    // Seconds into the clip now; 0 while waiting to start or stopped.
    double time() const;

    // The roll-off level at distance d.
    float distanceGain(float d) const;
    // volume x lerp(1, roll-off at the listener's distance, spatialBlend) x master; 0 when muted.
    float gain() const;

    void onDisabled() override;
    void onDestroyed() override;

  private:
    friend class Audio;
    enum class Phase { Idle, Waiting, Sounding };

    Audio* audio() const;
    bool playable() const;
    void restart(double startAt);
    void begin(double now);
    void finish(AudioEvent event, double at);
    double endTime() const;
    double positionAt(double now) const;
    void reanchor();
    float localGain() const;
    VoiceParams params() const { return params(localGain()); }
    VoiceParams params(float localGain) const;
    // From the live object, or (while the world tears down) from what was last seen of it.
    void publish(AudioEvent event, double at, bool live = true);
    // For Audio: the start and end falling due by now; running them; the per-frame device update.
    void collectDue(double now, std::vector<Audio::Due>& out) const;
    void runDue(AudioEvent event, double at, double now);
    void pushToDevice();
    void detachFromAudio();
    void releaseVoice();

    std::shared_ptr<const SoundClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    RollOff rollOff_ = RollOff::Logarithmic;
    std::function<float(float)> curve_;

    Phase phase_ = Phase::Idle;
    double anchorTime_ = 0;  // when the clip stood (or will stand) at anchorPos_
    double anchorPos_ = 0;
    int voice_ = 0;
    Vec3 lastPosition_{0.0f};
    float lastGain_ = 0;
    mutable bool curveFailed_ = false;
};

}  // namespace engine
