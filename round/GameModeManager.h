// Owns the round's game mode and the build options, runs the game scene's start-up and pumps the mode.
#pragma once
#include <memory>
#include <string>

#include "core/BuildOptions.h"
#include "engine/scene/Component.h"
#include "round/GameMode_Zorvik.h"

namespace BriskoTools {

class GameModeManager : public engine::Component {
public:
    // Before other game components, whose onCreated may ask for the state or the options.
    static constexpr int order = -100;

    static GameModeManager* Instance();
    static bool IsTestMode();

    engine::Handle<GameMode_Zorvik> gameMode;
    std::shared_ptr<const BuildOptions> buildOptions = BuildOptions::Defaults();
    // The localisation table's asset path (a CSV under assets/).
    std::string _locFile = "Localisation/Zorvik";

    bool GameModeAllowsMovement() const;
    GameMode_Zorvik* GetGameMode() const { return gameMode.get(); }
    void RestartGame();

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace BriskoTools
