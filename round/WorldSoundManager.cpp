/*
 * Starts the looping ambient sound, if one is set, and parents its source here.
 */
#include "round/WorldSoundManager.h"

#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/SceneObject.h"

void WorldSoundManager::onFirstFrame() {
    if (!ambientNoise) return;
    if (auto source = ambientNoise->PlayLooping()) source->object().setParent(&object(), true);
}
