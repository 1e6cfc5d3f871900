/*
 * Finds the scene's manager as a singleton and passes the start and update of sound on to its
 * ambience, if there is one.
 */
#include "round/SoundManager.h"

#include "engine/scene/Singleton.h"

SoundManager* SoundManager::Instance() { return engine::Singleton<SoundManager>::get(); }

void SoundManager::OnPreFirstUpdate() {
    SoundManager* manager = Instance();
    if (AmbientSound* ambience = manager ? manager->GetAmbience() : nullptr) ambience->Play();
}

void SoundManager::UpdateAmbience() {
    if (AmbientSound* ambience = GetAmbience()) ambience->UpdateAmbience();
}
