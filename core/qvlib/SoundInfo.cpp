/*
 * Copies the followed node's position to the playing source whenever UpdateSound is called, and
 * resolves both handles at each use because either object may be destroyed between calls.
 */
#include "core/qvlib/SoundInfo.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/SceneObject.h"

namespace QvLib {

void SoundInfo::Start() {
    name = clip ? clip->name() : std::string();
}

void SoundInfo::UpdateSound() {
    engine::SoundPlayer* p = source.get();
    engine::SceneObject* node = follow.get();
    if (!p || !node) return;
    p->transform().setPosition(node->transform().position());
}

bool SoundInfo::IsPlaying() const {
    const engine::SoundPlayer* p = source.get();
    return p && p->isPlaying();
}

}  // namespace QvLib
