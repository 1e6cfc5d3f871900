// The kind of a car, set per car template on its body feedback; scoring, patience and the jobs compare it.
#pragma once
#include <string_view>

namespace BriskoTools {

enum class VehicleTypeFlag : int {
    VTF_None = 0,
    VTF_RedCar = 1,
    VTF_BlueCar = 2,
    VTF_Taxi = 3,
    VTF_Truck = 4,
    VTF_Bus = 5,
    VTF_Lorry = 6,
    VTF_Monster = 7,
    VTF_Ghost = 8,
    VTF_Chicken = 9,
    VTF_TimeMachine = 10,
    VTF_Reindeer = 11,
};

inline constexpr int kVehicleTypeFlagCount = 12;

// The declared name ("VTF_Taxi"); "VTF_None" for a value outside the list.
std::string_view ToString(VehicleTypeFlag flag);

}  // namespace BriskoTools
