/*
 * Plays a car's sounds in three ways, each with its own ownership. The horn is a single tracked
 * source that is cut off and replaced at each honk. Sounds at a point are started and then left
 * alone. Sounds on a scene object use sources added to that object and listed here, and the update
 * pass removes each one from its object once it has stopped playing.
 */
#include "traffic/car/BriskoCar_Audio.h"

#include <string>

#include "core/Sound.h"
#include "core/qvlib/QvAudio.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace BriskoTools {

namespace {

// Destroys the source component and leaves its scene object in place. The name is copied out first
// because the log line runs after the source is destroyed.
void release(engine::SoundPlayer& source) {
    source.stop();
    const std::string name = source.object().name();
    engine::destroy(source);
    engine::Log::debug("<b>Removed</b> AudioSource on <i>'" + name + "'</i>.");
}

// Serves new and reused sources alike, so it writes the whole set of playback values before
// playing; a setting skipped here would carry over from the sound played before.
void configure(engine::SoundPlayer& source, const Sound& sound) {
    source.setClip(sound.clip);
    source.setVolume(sound.volume);
    source.setPitch(sound.pitch);
    source.setLoop(sound.looping);
    source.setSpatialBlend(sound.spatialBlend);
    source.setMaxDistance(sound.maxDistance);
    source.setMinDistance(sound.minDistance);
    source.setRollOff(engine::RollOff::Linear);
    source.play();
}

}  // namespace

void BriskoCar_Audio::InitializeComponent(BriskoCar_Root&) {
    // Drawing once keeps the same horn voice for the car's whole life.
    if (!my_horn_sfx_clip && horn_sfx) my_horn_sfx_clip = horn_sfx->clip();
}

void BriskoCar_Audio::TriggerHorn() {
    if (!horn_sfx) return;
    StopHorn();
    myHornSource = QvLib::QvAudio::Play(horn_sfx.get(), my_horn_sfx_clip);
}

void BriskoCar_Audio::OnGameOver() {
    StopHorn();
}

void BriskoCar_Audio::StopHorn() {
    // Unlike release, this destroys the whole object carrying the horn, not just the source on it.
    // The handle may already be empty if the horn has gone by itself.
    if (engine::SoundPlayer* horn = myHornSource.get()) {
        horn->stop();
        engine::destroy(horn->object());
    }
    myHornSource.reset();
}

void BriskoCar_Audio::UpdateFunction(float) {
    // Walks backwards so that erasing an entry does not shift the ones still to be visited.
    // Entries whose source no longer exists are dropped without a release.
    for (size_t i = ongoingSources.size(); i-- > 0;) {
        engine::SoundPlayer* source = ongoingSources[i].get();
        if (source && source->isPlaying()) continue;
        if (source) release(*source);
        ongoingSources.erase(ongoingSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

const Sound* BriskoCar_Audio::GetSound(std::string_view identifier) const {
    for (const auto& sound : soundClips)
        if (sound && sound->identifier == identifier) return sound.get();
    return nullptr;
}

void BriskoCar_Audio::PlaySoundAtPoint(std::string_view identifier, const engine::Vec3& point) {
    const std::string id(identifier);
    const Sound* sound = GetSound(identifier);
    if (!sound) {
        engine::Log::warning("Couldn't find sound '" + id + "'.");
        return;
    }
    if (!sound->clip) {
        engine::Log::warning("Sound found for '" + id + "' but no audio found.");
        return;
    }
    // A one-shot at full level, heard from where it happens.
    if (auto source = QvLib::QvAudio::PlayEffect(sound->clip, point, 1.0f, 1.0f, 0.0f, false))
        source->setSpatialBlend(1.0f);
    engine::Log::debug("Started Playing : '" + id + "'.");
}

void BriskoCar_Audio::PlaySoundFromTransform(std::string_view identifier, engine::Transform& transform) {
    const Sound* sound = GetSound(identifier);
    if (!sound || !sound->clip) {
        engine::Log::warning("Couldn't find sound '" + std::string(identifier) + "'.");
        return;
    }
    engine::SoundPlayer* reused = nullptr;
    // Going from newest to oldest leaves the oldest match in reused. With matches at entries 1 and
    // 4, both are stopped and 1 is taken; 4 stays listed, silent, until UpdateFunction releases
    // it.
    for (size_t i = ongoingSources.size(); i-- > 0;) {
        engine::SoundPlayer* source = ongoingSources[i].get();
        if (!source || &source->transform() != &transform) continue;
        source->stop();
        reused = source;
    }
    engine::SceneObject& target = transform.object();
    const std::string& name = target.name();
    if (reused) {
        configure(*reused, *sound);
        engine::Log::debug("<b>Reused</b> AudioSource on <i>'" + name + "'</i>.");
        return;
    }
    // A dying object or a template takes no new source.
    if (!target.alive() || target.isTemplate()) {
        engine::Log::error("Couldn't add AudioSource to '" + name + "'.");
        return;
    }
    auto& source = target.add<engine::SoundPlayer>();
    configure(source, *sound);
    ongoingSources.emplace_back(source);
    engine::Log::debug("<b>Added</b> AudioSource to <i>'" + name + "'</i>.");
}

}  // namespace BriskoTools
