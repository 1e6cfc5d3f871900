#include "round/ZorvikScene.h"

#include "core/EventManager.h"
#include "core/Game.h"
#include "core/PersistentData.h"
#include "core/TargetFramerate.h"
#include "engine/platform/Resources.h"
#include "round/GameModeManager.h"

namespace ZorvikScene {

void Build(engine::World& world) {
    auto& persistent = world.create("PersistentData");
    persistent.add<Managers::PersistentData>();

    auto& managers = world.create("Managers");
    managers.add<EventManager>();
    managers.add<TargetFramerate>();

    auto& gameModeObj = world.create("GameMode", &managers);
    auto& mode = gameModeObj.add<GameMode_Zorvik>();
    auto& manager = gameModeObj.add<BriskoTools::GameModeManager>();
    manager.gameMode = mode;
    if (auto options = engine::Resources::loadAsset<BuildOptions>("Options/BuildOptions")) {
        manager.buildOptions = options;
    } else {
        engine::Log::error("[GameModeManager] Build options 'Options/BuildOptions' not found; using defaults.");
    }

    auto& worldRoot = world.create("World");
    auto& game = managers.add<Game>();
    game._rootTransform = worldRoot;
}

void Register() { engine::World::registerScene(kName, Build); }

}  // namespace ZorvikScene
