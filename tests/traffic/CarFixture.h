// A headless world with the car templates and a vehicle registry, stepping physics once per 1/64 s
// frame, and helpers to spawn cars and reach their parts.
#pragma once
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"
#include "traffic/Base_InputController.h"
#include "traffic/BriskoCar_Collision.h"
#include "traffic/BriskoCar_Motion.h"
#include "traffic/BriskoCar_Root.h"
#include "traffic/CarTemplates.h"
#include "traffic/VehicleManager.h"

namespace test {

class CarFixture : public WorldFixture {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    CarFixture() {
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

    VehicleManager* registry = nullptr;
};

}  // namespace test
