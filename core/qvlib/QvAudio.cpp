/*
 * Starts sounds by creating a scene object with a player on it, setting that up, starting it and,
 * unless it loops, scheduling the object's destruction. Group plays take their settings from the
 * group, the other plays from their arguments, and an empty handle means nothing was started.
 * Music instead keeps one looping source: PlayMusic swaps its clip, the duck calls extend a shared
 * timer, and UpdateMusic must run each frame to move the volume. Effect and voice mutes are read
 * only when a sound starts; the music mute acts in UpdateMusic.
 */
#include "core/qvlib/QvAudio.h"

#include <algorithm>
#include <string>

#include "core/qvlib/SFXGroup.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace QvLib {
namespace {

// Repeats the initial values from the class, so a changed default or a new static has to be
// entered in both places.
ENGINE_STATIC_RESET([] {
    QvAudio::AUDIO_MULTIPLIER = 1.0f;
    QvAudio::_muteEffects = false;
    QvAudio::_muteMusic = false;
    QvAudio::_muteVO = false;
    QvAudio::musicSource.reset();
    QvAudio::musicDuckTime = 0.0f;
    QvAudio::MUSIC_VOLUME = 0.75f;
});

std::string tempName(std::string_view prefix, const engine::SoundClip& clip) {
    return std::string(prefix) + " (" + clip.name() + ")";
}

// Needs an existing world; callers check that first.
engine::Vec3 listenerPosition() {
    return engine::World::current().system<engine::Audio>().listenerPosition();
}

}  // namespace

QvAudio::Source QvAudio::PlayAtPosition(const SFXGroup* sfx, const engine::Vec3& position,
                                        engine::SceneObject*, float overrideDelay, bool overrideLooping) {
    // Only groups of type Effect obey the mute; other types still play.
    if (!sfx || (sfx->type == SFXGroup::SFXType::Effect && _muteEffects)) return {};
    const ClipRef clip = sfx->clip();
    if (!clip) return {};
    return playGroupClip(*sfx, clip, position, overrideDelay, overrideLooping);
}

QvAudio::Source QvAudio::Play(const SFXGroup* sfx, const ClipRef& clip) {
    if (!sfx || !clip) return {};
    // -1 is not above 0, so the group's own delay stays in force.
    return playGroupClip(*sfx, clip, engine::Vec3(0.0f), -1.0f, false);
}

QvAudio::Source QvAudio::playGroupClip(const SFXGroup& sfx, const ClipRef& clip, const engine::Vec3& position,
                                       float overrideDelay, bool overrideLooping) {
    engine::SoundPlayer* p = makeTemp("TempAudio", clip, position);
    if (!p) return {};
    p->setVolume(sfx.GetVolume() * AUDIO_MULTIPLIER);
    p->setPitch(sfx.GetPitch());
    p->setLoop(sfx.looping || overrideLooping);
    p->setMaxDistance(sfx.maxDistance);
    p->setSpatialBlend(1.0f);
    float delay = sfx.GetDelay();
    // An override of 0 does not remove the delay: with 0.3 drawn, 0 keeps 0.3 and 0.5 replaces it.
    // A negative draw becomes 0 below.
    if (overrideDelay > 0) delay = overrideDelay;
    delay = std::max(0.0f, delay);
    // Before the start, so the very first mix already rolls off by the group's curve.
    if (sfx.distanceCurve.keyCount() > 0) {
        p->setRollOff(engine::RollOff::Custom);
        // The callback holds its own copy of the curve and so does not refer back to the group.
        p->setCustomCurve([curve = sfx.distanceCurve](float d) { return curve.evaluate(d); });
    }
    p->playDelayed(delay);
    // A looping object is never scheduled for removal; the returned handle is the caller's way to
    // end it.
    if (!p->loop()) expireAfterClip(*p, delay);
    return Source(p);
}

// Does not look at _muteEffects either.
QvAudio::Source QvAudio::PlayEffect(const ClipRef& clip, const engine::Vec3& position, float volume,
                                    float pitch, float delay, bool looping) {
    return playTemp("TempAudio", clip, position, volume, pitch, delay, looping);
}

QvAudio::Source QvAudio::PlayVO(const SFXGroup* sfx, float volume, float pitch, float delay, bool looping) {
    // The world is checked here because listenerPosition() is evaluated before makeTemp can make
    // its own check.
    if (_muteVO || !sfx || !engine::World::exists()) return {};
    const ClipRef clip = sfx->clip();
    // Only the clip comes from the group; a missing one is caught in makeTemp.
    return playTemp("TempVO", clip, listenerPosition(), volume, pitch, delay, looping);
}

QvAudio::Source QvAudio::PlayVO(const ClipRef& clip, const engine::Vec3& position) {
    if (_muteVO) return {};
    return playTemp("TempVO", clip, position, 1.0f, 1.0f, 0.0f, false);
}

QvAudio::Source QvAudio::PlayVO(const SFXGroup* sfx, const engine::Vec3& position) {
    if (_muteVO || !sfx) return {};
    const ClipRef clip = sfx->clip();
    if (!clip) return {};
    const float volume = sfx->GetVolume() * AUDIO_MULTIPLIER;
    const float pitch = sfx->GetPitch();
    const float delay = sfx->GetDelay();
    // The group's distance settings are not applied here, unlike in playGroupClip.
    return playTemp("TempVO", clip, position, volume, pitch, delay, sfx->looping);
}

// The scene object holds the player, so the pointer is for immediate setup; callers hand out a
// handle instead.
engine::SoundPlayer* QvAudio::makeTemp(std::string_view prefix, const ClipRef& clip,
                                       const engine::Vec3& position) {
    if (!clip || !engine::World::exists()) return nullptr;
    engine::SceneObject& obj = engine::Scene::create(tempName(prefix, *clip));
    obj.transform().setPosition(position);
    auto& p = obj.add<engine::SoundPlayer>();
    p.setClip(clip);
    return &p;
}

QvAudio::Source QvAudio::playTemp(std::string_view prefix, const ClipRef& clip, const engine::Vec3& position,
                                  float volume, float pitch, float delay, bool looping) {
    engine::SoundPlayer* p = makeTemp(prefix, clip, position);
    if (!p) return {};
    p->setVolume(volume);
    p->setPitch(pitch);
    p->setLoop(looping);
    p->playDelayed(delay);
    if (!looping) expireAfterClip(*p, delay);
    return Source(p);
}

// Game time, not the audio clock: a paused game keeps its sounds' objects. A clip pitched down plays
// longer than its length; pitched up it is kept as long as at pitch 1.
void QvAudio::expireAfterClip(engine::SoundPlayer& player, float delay) {
    // Reads the pitch from the player, so it must be set before this call. A 3 s clip with delay 1
    // lasts 7 s at pitch 0.5 and 4 s at pitch 2; a 0.2 s clip without delay gets the 1 s minimum.
    const float length = player.clip() ? static_cast<float>(player.clip()->length()) : 0.0f;
    const float pitch = std::min(player.pitch(), 1.0f);
    engine::destroyAfter(player.object(), std::max(kMinTempLife, delay + length / pitch));
}

QvAudio::Source QvAudio::PlayMusic(const ClipRef& clip, float delay) {
    // No clip does not stop the music: the current source is returned unchanged.
    if (!clip || !engine::World::exists()) return musicSource;
    if (!musicSource) {
        auto& audio = engine::World::current().system<engine::Audio>();
        engine::SceneObject& obj =
            engine::Scene::create(tempName("MusicAudio", *clip), audio.listener().get());
        auto& p = obj.add<engine::SoundPlayer>();
        p.setLoop(true);
        // Silent at first; UpdateMusic fades it in.
        p.setVolume(0.0f);
        musicSource = Source(p);
    }
    engine::SoundPlayer& src = *musicSource;
    // Asking for the current clip again neither restarts it nor applies the delay.
    if (src.clip() != clip) {
        if (src.isPlaying()) DuckMusic(kMusicChangeDuck);
        src.setClip(clip);
        src.playDelayed(delay);
        src.object().setName(tempName("MusicAudio", *clip));
    }
    return musicSource;
}

bool QvAudio::MusicPlaying(const ClipRef& clip) {
    const engine::SoundPlayer* src = musicSource.get();
    return src && src->isPlaying() && (!clip || clip == src->clip());
}

void QvAudio::SetMusicVolume(float volume) {
    // Takes effect at once, even during a duck or mute; the next UpdateMusic moves a playing
    // source away again.
    MUSIC_VOLUME = volume;
    if (engine::SoundPlayer* src = musicSource.get()) src->setVolume(volume);
}

void QvAudio::DuckMusic(float time) {
    // Ducks overlap instead of adding up: with 3 s left, a request for 2 s changes nothing.
    musicDuckTime = std::max(musicDuckTime, time);
}

void QvAudio::DuckMusic(const ClipRef& clip) {
    if (clip) DuckMusic(static_cast<float>(clip->length()));
}

void QvAudio::DuckMusic(const Source& source) {
    if (const engine::SoundPlayer* p = source.get()) DuckMusic(p->clip());
}

void QvAudio::UpdateMusic() {
    const float dt = engine::Time::delta();
    // Counted down before the early return, so a duck also runs out while no music plays.
    musicDuckTime = std::max(0.0f, musicDuckTime - dt);
    engine::SoundPlayer* src = musicSource.get();
    if (!src || !src->isPlaying()) return;
    // Muting is immediate, while unmuting eases back up from 0.
    if (_muteMusic) {
        src->setVolume(0.0f);
        return;
    }
    const float target = musicDuckTime > 0 ? 0.0f : MUSIC_VOLUME;
    // Closes a share of the remaining gap: 4% for a 0.02 s frame. The clamp makes frames of 0.5 s
    // or longer land on the target instead of passing it.
    src->setVolume(engine::math::lerp(src->volume(), target, engine::math::clamp01(2.0f * dt)));
}

}  // namespace QvLib
