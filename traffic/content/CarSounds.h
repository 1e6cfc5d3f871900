// What every car kind sounds like, in one table: its horn group, the engine and skid groups its motion
// plays, and the named sounds its audio part offers (sirens and a brake squeal, from Audio/Sounds/).
#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "traffic/VehicleTypeFlag.h"

class Sound;
namespace BriskoTools {
class BriskoCar_Audio;
class BriskoCar_Motion;
}  // namespace BriskoTools

class CarSounds {
  public:
    static constexpr const char* kSoundFolder = "Audio/Sounds/";

    // Group names under Audio/Groups/; nullptr for a kind that makes no such sound.
    struct Kit {
        BriskoTools::VehicleTypeFlag flag = BriskoTools::VehicleTypeFlag::VTF_None;
        const char* horn = nullptr;
        const char* engine = nullptr;
        const char* skid = nullptr;
    };

    // nullptr for VTF_None or a value outside the table.
    static const Kit* Find(BriskoTools::VehicleTypeFlag flag);
    static const std::array<const char*, 4>& NamedSounds();
    // By name under Audio/Sounds/; missing or unreadable: nullptr, and one error line per name.
    static std::shared_ptr<const Sound> LoadSound(std::string_view name);
    // Fills the car's horn and named sounds and its motion's engine and skid groups.
    static void Attach(BriskoTools::VehicleTypeFlag flag, BriskoTools::BriskoCar_Audio& audio,
                       BriskoTools::BriskoCar_Motion& motion);
};
