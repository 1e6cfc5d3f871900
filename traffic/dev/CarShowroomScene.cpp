/*
 * Builds a still display of the whole car catalogue: camera and lights, then the crossroad meshes,
 * then one vehicle per catalogue entry on a grid seen from above. The templates are registered
 * before the spawn loop because it looks each one up by the entry's flag.
 */
#include "traffic/dev/CarShowroomScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "traffic/content/CarCatalog.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/content/CrossroadMeshes.h"
#include "traffic/VehicleManager.h"

using engine::Vec3;

void CarShowroomScene::Build(engine::World& world) {
    auto& camObj = world.create("Camera");
    camObj.transform().setPose(Vec3(0.0f, 30.0f, 0.0f), engine::math::euler(Vec3(90.0f, 0.0f, 0.0f)));
    auto& cam = camObj.add<engine::Camera>();
    cam.setMain(true);
    cam.setOrthographicSize(8.0f);
    cam.setClearColor(engine::Color{0.36f, 0.62f, 0.33f, 1.0f});
    world.create("Sun")
        .add<engine::Light>(engine::LightType::Directional, engine::Color{1.0f, 0.96f, 0.88f, 1.0f}, 0.75f)
        .transform()
        .setRotation(engine::math::euler(Vec3(60.0f, -35.0f, 0.0f)));
    world.create("Ambient").add<engine::Light>(engine::LightType::Ambient, engine::Color{0.5f, 0.52f, 0.58f, 1.0f},
                                               1.0f);
    CrossroadMeshes::Build(world, CrossroadLayout(), VehicleManager::kGroundMarkerHeight);

    CarTemplates::RegisterAll(world);
    auto& registry = world.create("VehicleManager").add<VehicleManager>();
    registry.vehicleFolder = world.create("Vehicles");
    // Four columns, nose up, the long ones in the last row.
    int i = 0;
    for (const CarCatalog::Entry& entry : CarCatalog::All()) {
        // Columns stand at x -3.3, -1.1, 1.1 and 3.3. The integer division i / 4 gives the row, so
        // i = 5 is column 1 of row 1, at x -1.1 and z 0.
        const float x = -3.3f + 2.2f * static_cast<float>(i % 4);
        const float z = 5.0f - 5.0f * static_cast<float>(i / 4);
        registry.SpawnVehicleAtPosition(Vec3(x, 0.0f, z), engine::Quat(1, 0, 0, 0),
                                        CarTemplates::Find(world, entry.flag));
        ++i;
    }
}

void CarShowroomScene::Register() {
    engine::World::registerScene(kName, Build);
}
