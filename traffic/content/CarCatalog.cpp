#include "traffic/content/CarCatalog.h"

using BriskoTools::VehicleTypeFlag;

namespace {

CarCatalog::Spec spec(VehicleTypeFlag flag, const char* name) {
    CarCatalog::Spec s;
    s.flag = flag;
    s.templateName = name;
    return s;
}

std::array<CarCatalog::Spec, CarCatalog::kKinds> build() {
    std::array<CarCatalog::Spec, CarCatalog::kKinds> all;

    auto& red = all[0] = spec(VehicleTypeFlag::VTF_RedCar, "Car_RedCar");
    red.paint = {0.86f, 0.12f, 0.11f, 1};
    red.trim = {0.98f, 0.98f, 0.96f, 1};

    auto& blue = all[1] = spec(VehicleTypeFlag::VTF_BlueCar, "Car_BlueCar");
    blue.length = 2.4f;
    blue.frontAxle = 0.78f;
    blue.backAxle = -0.78f;
    blue.paint = {0.13f, 0.36f, 0.86f, 1};
    blue.trim = {0.95f, 0.95f, 0.98f, 1};

    auto& taxi = all[2] = spec(VehicleTypeFlag::VTF_Taxi, "Car_Taxi");
    taxi.length = 2.7f;
    taxi.paint = {0.99f, 0.78f, 0.08f, 1};
    taxi.trim = {0.08f, 0.08f, 0.08f, 1};

    auto& truck = all[3] = spec(VehicleTypeFlag::VTF_Truck, "Car_Truck");
    truck.width = 1.45f;
    truck.length = 3.2f;
    truck.height = 1.15f;
    truck.mass = 52.0f;
    truck.wheelRadius = 0.34f;
    truck.frontAxle = 1.05f;
    truck.backAxle = -1.0f;
    truck.track = 0.66f;
    truck.paint = {0.2f, 0.62f, 0.3f, 1};
    truck.trim = {0.55f, 0.38f, 0.2f, 1};

    auto& bus = all[4] = spec(VehicleTypeFlag::VTF_Bus, "Car_Bus");
    bus.width = 1.6f;
    bus.length = 5.2f;
    bus.height = 1.7f;
    bus.mass = 64.0f;
    bus.wheelRadius = 0.38f;
    bus.wheelWidth = 0.28f;
    bus.frontAxle = 1.75f;
    bus.backAxle = -1.55f;
    bus.track = 0.68f;
    bus.paint = {0.07f, 0.58f, 0.6f, 1};
    bus.trim = {0.96f, 0.94f, 0.86f, 1};

    auto& lorry = all[5] = spec(VehicleTypeFlag::VTF_Lorry, "Car_Lorry");
    lorry.width = 1.62f;
    lorry.length = 6.2f;
    lorry.height = 1.8f;
    lorry.mass = 72.0f;
    lorry.wheelRadius = 0.38f;
    lorry.wheelWidth = 0.3f;
    lorry.frontAxle = 2.3f;
    lorry.backAxle = -2.3f;
    lorry.track = 0.68f;
    lorry.paint = {0.93f, 0.93f, 0.95f, 1};
    lorry.trim = {0.95f, 0.45f, 0.1f, 1};

    auto& monster = all[6] = spec(VehicleTypeFlag::VTF_Monster, "Car_Monster");
    monster.width = 1.7f;
    monster.length = 3.0f;
    monster.height = 1.6f;
    monster.mass = 55.0f;
    monster.wheelRadius = 0.62f;
    monster.wheelWidth = 0.5f;
    monster.frontAxle = 0.95f;
    monster.backAxle = -0.95f;
    monster.track = 0.72f;
    monster.paint = {0.56f, 0.2f, 0.78f, 1};
    monster.trim = {1.0f, 0.55f, 0.1f, 1};

    auto& ghost = all[7] = spec(VehicleTypeFlag::VTF_Ghost, "Car_Ghost");
    ghost.width = 1.3f;
    ghost.length = 2.2f;
    ghost.height = 1.4f;
    ghost.mass = 40.0f;
    ghost.visibleWheels = false;
    ghost.paint = {0.95f, 0.98f, 1.0f, 0.72f};
    ghost.trim = {0.12f, 0.14f, 0.25f, 0.9f};

    auto& chicken = all[8] = spec(VehicleTypeFlag::VTF_Chicken, "Car_Chicken");
    chicken.width = 1.2f;
    chicken.length = 1.75f;
    chicken.height = 1.7f;
    chicken.mass = 36.0f;
    chicken.wheelRadius = 0.3f;
    chicken.frontAxle = 0.1f;
    chicken.backAxle = -0.35f;
    chicken.track = 0.5f;
    chicken.visibleWheels = false;
    chicken.paint = {0.98f, 0.97f, 0.93f, 1};
    chicken.trim = {0.9f, 0.12f, 0.1f, 1};

    auto& time = all[9] = spec(VehicleTypeFlag::VTF_TimeMachine, "Car_TimeMachine");
    time.width = 1.35f;
    time.length = 2.8f;
    time.height = 0.95f;
    time.frontAxle = 0.95f;
    time.backAxle = -0.9f;
    time.paint = {0.76f, 0.78f, 0.82f, 1};
    time.trim = {0.25f, 0.95f, 1.0f, 1};

    auto& reindeer = all[10] = spec(VehicleTypeFlag::VTF_Reindeer, "Car_Reindeer");
    reindeer.width = 1.3f;
    reindeer.length = 4.0f;
    reindeer.height = 1.3f;
    reindeer.mass = 48.0f;
    reindeer.frontAxle = 1.2f;
    reindeer.backAxle = -1.2f;
    reindeer.visibleWheels = false;
    reindeer.paint = {0.78f, 0.1f, 0.13f, 1};
    reindeer.trim = {0.95f, 0.78f, 0.25f, 1};
    return all;
}

}  // namespace

const std::array<CarCatalog::Spec, CarCatalog::kKinds>& CarCatalog::All() {
    static const auto all = build();
    return all;
}

const CarCatalog::Spec* CarCatalog::Find(VehicleTypeFlag flag) {
    const int i = static_cast<int>(flag) - 1;
    if (i < 0 || i >= kKinds) return nullptr;
    return &All()[static_cast<size_t>(i)];
}
