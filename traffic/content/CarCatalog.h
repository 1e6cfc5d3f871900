// Every car template's tuning and looks in one table: size, mass, wheels and colours per vehicle kind,
// read once from the data asset "Traffic/CarCatalog" (a missing kind or field keeps the defaults below).
// Sizes are in world units (a lane is 1.8 wide), seen from above with +z the car's nose.
#pragma once
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"
#include "traffic/VehicleTypeFlag.h"

struct CarCatalog {
    struct Entry {
        BriskoTools::VehicleTypeFlag flag = BriskoTools::VehicleTypeFlag::VTF_None;
        // "Car_" and the kind's name without its "VTF_".
        std::string templateName;
        // The body's footprint and height; the collider box follows it.
        float width = 1.3f;
        float length = 2.6f;
        float height = 1.0f;
        // With the motion defaults, full throttle settles near 2300 / (2.5 mass) units a second.
        float mass = 45.0f;
        float wheelRadius = 0.3f;
        float wheelWidth = 0.24f;
        // Axles from the car's centre along z, and the wheels' distance from its middle along x.
        float frontAxle = 0.85f;
        float backAxle = -0.85f;
        float track = 0.6f;
        // Drawn tyres; the chicken, the ghost and the reindeer hide theirs.
        bool visibleWheels = true;
        engine::Color paint{1, 1, 1, 1};
        engine::Color trim{1, 1, 1, 1};
    };

    static constexpr const char* kAssetPath = "Traffic/CarCatalog";
    static constexpr int kKinds = BriskoTools::kVehicleTypeFlagCount - 1;

    // VTF_RedCar .. VTF_Reindeer, in flag order, read from the asset on first use.
    static const std::array<Entry, kKinds>& All();
    // The table from the asset's JSON (nullptr for a missing asset): every kind, with defaults where
    // the JSON has nothing usable, each gap logged.
    static std::array<Entry, kKinds> FromJson(const nlohmann::json* json);
    // nullptr for VTF_None or a value outside the list.
    static const Entry* Find(BriskoTools::VehicleTypeFlag flag);

    // Colours shared by every car.
    static constexpr engine::Color kGlass{0.55f, 0.7f, 0.8f, 1.0f};
    static constexpr engine::Color kTyre{0.1f, 0.1f, 0.11f, 1.0f};
    static constexpr engine::Color kHub{0.6f, 0.6f, 0.62f, 1.0f};
    static constexpr engine::Color kHeadlight{1.0f, 0.95f, 0.7f, 1.0f};
    static constexpr engine::Color kBrakeLight{1.0f, 0.08f, 0.05f, 1.0f};
    static constexpr engine::Color kShadow{0.13f, 0.135f, 0.15f, 1.0f};
    static constexpr engine::Color kSkid{0.06f, 0.06f, 0.06f, 0.75f};
    static constexpr engine::Color kNotes{1.0f, 0.85f, 0.2f, 1.0f};
    // How long a skid mark stays on the road.
    static constexpr float kSkidSeconds = 3.0f;
};
