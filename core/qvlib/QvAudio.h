// The utility library's sound player: group plays on temporary objects that destroy themselves when
// their clip is over, bare clips, voice lines, one music source with ducking, and the global volume.
#pragma once
#include <memory>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class SoundClip;
class SoundPlayer;
}  // namespace engine

namespace QvLib {

class SFXGroup;

class QvAudio {
  public:
    using Source = engine::Handle<engine::SoundPlayer>;
    using ClipRef = std::shared_ptr<const engine::SoundClip>;

    // Every game sound's volume is multiplied by this (the audio setting: 1, 0.5 or 0).
    static inline float AUDIO_MULTIPLIER = 1.0f;
    // Only the Mute* calls below change these.
    static inline bool _muteEffects = false;
    static inline bool _muteMusic = false;
    static inline bool _muteVO = false;
    // Empty until music first plays, and again once its object is gone.
    static inline Source musicSource;
    static inline float musicDuckTime = 0.0f;
    static inline float MUSIC_VOLUME = 0.75f;

    // A temporary object never dies sooner, so a very short clip is not cut by a late frame.
    static constexpr float kMinTempLife = 1.0f;
    static constexpr float kMusicChangeDuck = 2.0f;

    // The core of every group play: draws a clip, volume (x AUDIO_MULTIPLIER), pitch and delay, plays at
    // position. overrideDelay > 0 replaces the drawn delay. parent has no effect.
    static Source PlayAtPosition(const SFXGroup* sfx, const engine::Vec3& position,
                                 engine::SceneObject* parent, float overrideDelay, bool overrideLooping);
    // The given clip with the group's settings at the origin; skips the group's mute check.
    static Source Play(const SFXGroup* sfx, const ClipRef& clip);
    // A bare clip with exactly these values: no multiplier, no roll-off settings, the default spatial blend.
    static Source PlayEffect(const ClipRef& clip, const engine::Vec3& position, float volume, float pitch,
                             float delay, bool looping);

    static void MuteMusic(bool mute) { _muteMusic = mute; }
    static void MuteEffects(bool mute) { _muteEffects = mute; }
    static void MuteVO(bool mute) { _muteVO = mute; }

    // Voice lines, refused while _muteVO is set. The first plays at the listener (the main camera).
    static Source PlayVO(const SFXGroup* sfx, float volume, float pitch, float delay, bool looping);
    static Source PlayVO(const ClipRef& clip, const engine::Vec3& position);
    static Source PlayVO(const SFXGroup* sfx, const engine::Vec3& position);

    // The one music source, made on first use under the listener's object; a new clip ducks what plays.
    static Source PlayMusic(const ClipRef& clip, float delay = 0.0f);
    // The music source plays, and clip is none or the current one.
    static bool MusicPlaying(const ClipRef& clip = nullptr);
    static void SetMusicVolume(float volume);
    static void DuckMusic(float time);
    static void DuckMusic(const ClipRef& clip);
    static void DuckMusic(const Source& source);
    // Once a frame, by whoever plays music: counts the duck down and eases the music volume.
    static void UpdateMusic();
    static void PlayAmbient() {}

  private:
    static Source playGroupClip(const SFXGroup& sfx, const ClipRef& clip, const engine::Vec3& position,
                                float overrideDelay, bool overrideLooping);
    static engine::SoundPlayer* makeTemp(std::string_view prefix, const ClipRef& clip,
                                         const engine::Vec3& position);
    static Source playTemp(std::string_view prefix, const ClipRef& clip, const engine::Vec3& position,
                           float volume, float pitch, float delay, bool looping);
    static void expireAfterClip(engine::SoundPlayer& player, float delay);
};

}  // namespace QvLib
