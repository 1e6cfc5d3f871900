/*
 * Prepares localisation and settings when created, then hands the scene's start, each frame and a
 * restart on to the game mode it holds. The mode's OnAwake runs last in onCreated, so it finds the
 * language loaded.
 */
#include "round/GameModeManager.h"

#include "core/LocMaster.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Singleton.h"
#include "progression/SettingsMenu.h"

namespace BriskoTools {

namespace {
// Runs during static initialisation, before a manager exists. The lambda looks the manager up at
// each call, so the answer is nullptr until one is there.
const bool kOptionsHandedOver = (BuildOptions::SetActiveLookup([]() -> const BuildOptions* {
                                     const GameModeManager* m = GameModeManager::Instance();
                                     return m ? m->buildOptions.get() : nullptr;
                                 }),
                                 true);
}  // namespace

GameModeManager* GameModeManager::Instance() { return engine::Singleton<GameModeManager>::get(); }

bool GameModeManager::IsTestMode() { return BuildOptions::ActiveIsTestMode(); }

// False without a mode, so cars stand still.
bool GameModeManager::GameModeAllowsMovement() const {
    GameMode_Zorvik* mode = gameMode.get();
    return mode && mode->AllowVehicleMovement();
}

void GameModeManager::RestartGame() {
    if (GameMode_Zorvik* mode = gameMode.get()) mode->OnRestart();
}

void GameModeManager::onCreated() {
    auto table = engine::Resources::loadText(_locFile, ".csv");
    if (!table) engine::Log::error("[GameModeManager] Localisation table '" + _locFile + "' not found.");
    // A missing table still initialises the localisation, with empty text.
    LocMaster::Init(table ? *table : std::string());
    // English holds while the settings load; the chosen language can be read only after that.
    LocMaster::__language_id = "en";
    SettingsMenu::LoadSettings();
    LocMaster::__language_id = SettingsMenu::GetLanguageString();
    SettingsMenu::UpdateFontsForLanguage();
    // A second manager removes its object; the last step still runs for it.
    engine::Singleton<GameModeManager>::claim(*this);
    if (GameMode_Zorvik* mode = gameMode.get()) {
        mode->OnAwake();
    } else {
        engine::Log::error("[GameModeManager] No game mode is set.");
    }
}

void GameModeManager::onFirstFrame() {
    if (GameMode_Zorvik* mode = gameMode.get()) mode->OnStart();
}

void GameModeManager::onFrame() {
    if (GameMode_Zorvik* mode = gameMode.get()) mode->UpdateGameState();
}

}  // namespace BriskoTools
