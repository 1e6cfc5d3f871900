#include "round/ZorvikScene.h"

#include "core/EventManager.h"
#include "core/Game.h"
#include "core/PersistentData.h"
#include "core/TargetFramerate.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "round/GameModeManager.h"
#include "traffic/BriskoCar_Root.h"
#include "traffic/CarTemplates.h"
#include "traffic/CrossroadBuilder.h"
#include "traffic/CrossroadMeshes.h"
#include "traffic/VehicleManager.h"

namespace ZorvikScene {

namespace {

void BuildView(engine::World& world) {
    auto& camObj = world.create("GameCamera");
    camObj.transform().setPose(engine::Vec3(0.0f, kCameraHeight, 0.0f), engine::math::euler(engine::Vec3(90.0f, 0.0f, 0.0f)));
    auto& cam = camObj.add<engine::Camera>();
    cam.setMain(true);
    cam.setOrthographic(true);
    cam.setOrthographicSize(kCameraHalfHeight);
    cam.setClearColor(kGrass);

    auto& sun = world.create("Sun");
    sun.transform().setRotation(engine::math::euler(engine::Vec3(60.0f, -35.0f, 0.0f)));
    sun.add<engine::Light>(engine::LightType::Directional, engine::Color{1.0f, 0.96f, 0.88f, 1.0f}, 0.75f);
    world.create("Ambient").add<engine::Light>(engine::LightType::Ambient, engine::Color{0.5f, 0.52f, 0.58f, 1.0f}, 1.0f);
}

void BuildTraffic(engine::World& world) {
    CarTemplates::RegisterAll(world);
    CrossroadBuilder::Build(world);
    CrossroadMeshes::Build(world, CrossroadLayout(), VehicleManager::kGroundMarkerHeight);
    auto& registryObj = world.create("VehicleManager");
    auto& registry = registryObj.add<VehicleManager>();
    registry.vehicleFolder = world.create("Vehicles");
    registry.VehiclePrefab = CarTemplates::Find(world, BriskoTools::VehicleTypeFlag::VTF_RedCar);
}

}  // namespace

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

    BuildView(world);
    BuildTraffic(world);
}

void Register() { engine::World::registerScene(kName, Build); }

}  // namespace ZorvikScene
