// A headless world with the car templates and a vehicle registry, stepping physics once per 1/64 s
// frame, and helpers to spawn cars and reach their parts. Every named clip is a short blip here: the
// templates load all their sound groups, and rendering the real recipes would outweigh the tests.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/audio/ClipBank.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"
#include "traffic/Base_InputController.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/VehicleManager.h"

namespace test {

class CarFixture : public WorldFixture {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    CarFixture() {
        engine::ClipBank::useRecipes(blips());
        engine::Time::setFixedStep(kStep);
        journal().clear();
        world->system<engine::PhysicsWorld>();
        CarTemplates::RegisterAll(*world);
        auto& obj = world->create("VehicleManager");
        registry = &obj.add<VehicleManager>();
        registry->vehicleFolder = world->create("Vehicles");
        registry->VehiclePrefab = CarTemplates::Find(*world, BriskoTools::VehicleTypeFlag::VTF_RedCar);
    }

    BriskoTools::BriskoCar_Root& spawn(BriskoTools::VehicleTypeFlag flag = BriskoTools::VehicleTypeFlag::VTF_RedCar,
                                       const engine::Vec3& at = engine::Vec3(0.0f),
                                       const engine::Quat& rot = engine::Quat(1, 0, 0, 0)) {
        auto* car = registry->SpawnVehicleAtPosition(at, rot, CarTemplates::Find(*world, flag));
        EXPECT_NE(car, nullptr);
        return *car;
    }
    // The same car with no driver at all.
    BriskoTools::BriskoCar_Root& spawnDriverless(const engine::Vec3& at = engine::Vec3(0.0f)) {
        auto& car = spawn(BriskoTools::VehicleTypeFlag::VTF_RedCar, at);
        engine::destroy(*car.inputController);
        car.inputController.reset();
        return car;
    }

    static engine::Body& body(BriskoTools::BriskoCar_Root& car) { return *car.rigidbody; }
    static BriskoTools::BriskoCar_Motion& motion(BriskoTools::BriskoCar_Root& car) { return *car.motion; }
    static void kill(BriskoTools::BriskoCar_Root& car) { car.collision->isDead = true; }

    void steps(int n) { frames(n, kStep); }

    static constexpr double kBlipSeconds = 0.25;
    static nlohmann::json blips() {
        const nlohmann::json blip = {{"duration", kBlipSeconds},
                                     {"sampleRate", 8000},
                                     {"layers", {{{"wave", "sine"}, {"freq", 440}, {"gain", 0.2}}}}};
        nlohmann::json table = nlohmann::json::object();
        for (const std::string& name : engine::ClipBank::recipeNames()) table[name] = blip;
        return table;
    }

    VehicleManager* registry = nullptr;
};

}  // namespace test
