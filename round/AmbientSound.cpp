/*
 * Keeps one looping ambience under this object and swaps it when the number of live cars crosses a
 * threshold. A change of game state leads through UpdateAmbience to ChangeAmbience, which stops
 * the old loop and plays the new one. Cars are not counted between state changes here. A newly
 * applied audio level restarts a loop that is playing.
 */
#include "round/AmbientSound.h"

#include "core/GameMode_Base.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "progression/SettingsMenu.h"
#include "traffic/VehicleManager.h"

void AmbientSound::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &AmbientSound::OnGameStateChange);
    SettingsMenu::onAudioLevelApplied.add(this, &AmbientSound::Restart);
}

void AmbientSound::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &AmbientSound::OnGameStateChange);
    SettingsMenu::onAudioLevelApplied.remove(this, &AmbientSound::Restart);
}

void AmbientSound::OnGameStateChange(BriskoTools::GameState, BriskoTools::GameState) { UpdateAmbience(); }

std::shared_ptr<const QvLib::SFXGroup> AmbientSound::GetSFX(AmbientSoundType type) const {
    return type == AmbientSoundType::AST_OTHER ? ambientBusySfx : ambientBirdSfx;
}

void AmbientSound::Play() {
    engine::Log::info("Play First Birds.");
    // A leftover player among the children, even an inactive one, is removed first so that two
    // loops don't overlap.
    if (auto* old = object().findInChildren<engine::SoundPlayer>(engine::Inactive::Include)) engine::destroy(*old);
    _ambientInstance = {};
    const auto group = GetSFX(currentSoundType);
    if (!group) return;
    engine::Handle<engine::SoundPlayer> source = group->PlayLooping();
    if (!source) return;
    source->object().setParent(&object(), true);
    source->object().setName(kInstanceName);
    _ambientInstance = source;
}

// The player's whole object is destroyed, and the result lets Restart leave a silent ambience
// silent.
bool AmbientSound::Stop() {
    engine::SoundPlayer* playing = _ambientInstance.get();
    if (!playing) return false;
    playing->stop();
    engine::destroy(playing->object());
    _ambientInstance = {};
    return true;
}

void AmbientSound::Restart() {
    if (Stop()) Play();
}

void AmbientSound::ChangeAmbience(AmbientSoundType type) {
    // Without this check a state change that keeps the same type would start the loop over from
    // its beginning.
    if (type == currentSoundType) return;
    Stop();
    currentSoundType = type;
    Play();
}

void AmbientSound::UpdateAmbience() {
    const VehicleManager* registry = VehicleManager::Instance();
    const int alive = registry ? registry->GetTotalCarsAlive() : 0;
    // With kBusyCars at 5, four live cars still give birds and the fifth brings traffic. No
    // vehicle manager counts as an empty road.
    ChangeAmbience(alive < kBusyCars ? AmbientSoundType::AST_BIRDS : AmbientSoundType::AST_OTHER);
}
