/*
 * Maps each car kind to its name with a single switch over string literals, so the returned views
 * stay valid for the whole run.
 */
#include "traffic/VehicleTypeFlag.h"

namespace BriskoTools {

std::string_view ToString(VehicleTypeFlag flag) {
    switch (flag) {
        case VehicleTypeFlag::VTF_None: return "VTF_None";
        case VehicleTypeFlag::VTF_RedCar: return "VTF_RedCar";
        case VehicleTypeFlag::VTF_BlueCar: return "VTF_BlueCar";
        case VehicleTypeFlag::VTF_Taxi: return "VTF_Taxi";
        case VehicleTypeFlag::VTF_Truck: return "VTF_Truck";
        case VehicleTypeFlag::VTF_Bus: return "VTF_Bus";
        case VehicleTypeFlag::VTF_Lorry: return "VTF_Lorry";
        case VehicleTypeFlag::VTF_Monster: return "VTF_Monster";
        case VehicleTypeFlag::VTF_Ghost: return "VTF_Ghost";
        case VehicleTypeFlag::VTF_Chicken: return "VTF_Chicken";
        case VehicleTypeFlag::VTF_TimeMachine: return "VTF_TimeMachine";
        case VehicleTypeFlag::VTF_Reindeer: return "VTF_Reindeer";
    }
    // Reached only by a number cast to the enum that matches no case, such as 12; without it the
    // function would end without a value.
    return "VTF_None";
}

}  // namespace BriskoTools
