/*
 * Maps each vehicle kind to its sound group names and loads them into a car's parts. Attach looks
 * up the kit for the flag, sends the horn to the audio part and the engine and skid groups to the
 * motion part, then adds the named clips that load. A sound that fails to load is left out, and
 * its path is remembered so that the log gets one error rather than one per car.
 */
#include "traffic/content/CarSounds.h"

#include <set>
#include <string>

#include "core/Sound.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Resources.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_Motion.h"

using BriskoTools::VehicleTypeFlag;

namespace {

using Kit = CarSounds::Kit;

// The chicken clucks and the ghost moans instead of honking, and neither has an engine; the time
// machine hums and the sleigh jingles where the others run their engines.
constexpr std::array<Kit, 11> kKits = {{
    {VehicleTypeFlag::VTF_RedCar, "HornShort", "EngineCar", "TyreSkid"},
    {VehicleTypeFlag::VTF_BlueCar, "HornLong", "EngineCar", "TyreSkid"},
    {VehicleTypeFlag::VTF_Taxi, "HornTaxi", "EngineCar", "TyreSkid"},
    {VehicleTypeFlag::VTF_Truck, "HornTruck", "EngineTruck", "TyreSkid"},
    {VehicleTypeFlag::VTF_Bus, "HornBus", "EngineBus", "TyreSkid"},
    {VehicleTypeFlag::VTF_Lorry, "HornTruck", "EngineTruck", "TyreSkid"},
    {VehicleTypeFlag::VTF_Monster, "HornTruck", "EngineMonster", "TyreSkid"},
    {VehicleTypeFlag::VTF_Ghost, "GhostWoo", nullptr, nullptr},
    {VehicleTypeFlag::VTF_Chicken, "ChickenCluck", nullptr, nullptr},
    {VehicleTypeFlag::VTF_TimeMachine, "HornShort", "SaucerHum", "TyreSkid"},
    {VehicleTypeFlag::VTF_Reindeer, "HornLong", "ReindeerBells", nullptr},
}};

// Paths already reported as missing. Being a local static, the set is built on first use, whatever
// the order in which other statics start.
std::set<std::string, std::less<>>& reportedMisses() {
    static std::set<std::string, std::less<>> s;
    return s;
}

// Emptying the set on a static reset lets a sound that is still missing be reported once more.
ENGINE_STATIC_RESET([] { reportedMisses().clear(); });

// A null name means that the kind has no such sound, so no load is tried.
std::shared_ptr<const QvLib::SFXGroup> group(const char* name) {
    if (!name) return nullptr;
    return QvLib::SFXGroup::LoadNamed(name);
}

}  // namespace

// Searches by flag, so the table's order does not matter. The pointer leads into the constant
// table and stays valid; callers must not free it.
const Kit* CarSounds::Find(VehicleTypeFlag flag) {
    for (const Kit& kit : kKits)
        if (kit.flag == flag) return &kit;
    return nullptr;
}

const std::array<const char*, 4>& CarSounds::NamedSounds() {
    static constexpr std::array<const char*, 4> kNames = {"SirenPolice", "SirenAmbulance", "SirenFire",
                                                          "BrakeSqueal"};
    return kNames;
}

std::shared_ptr<const Sound> CarSounds::LoadSound(std::string_view name) {
    const std::string path = std::string(kSoundFolder) + std::string(name);
    auto sound = engine::Resources::loadAsset<Sound>(path);
    // The path is recorded only after a failed load, and emplace reports true only the first time,
    // so ten cars missing "SirenFire" log one line.
    if (!sound && reportedMisses().emplace(path).second)
        engine::Log::error("[CarSounds] Sound '" + path + "' could not be loaded; cars go without it.");
    return sound;
}

void CarSounds::Attach(VehicleTypeFlag flag, BriskoTools::BriskoCar_Audio& audio,
                       BriskoTools::BriskoCar_Motion& motion) {
    // A flag without a kit leaves the horn, engine and skid groups as they were; the named sounds
    // below are still added.
    if (const Kit* kit = Find(flag)) {
        audio.horn_sfx = group(kit->horn);
        motion.engineNoise = group(kit->engine);
        motion.skidNoise = group(kit->skid);
    }
    // Missing sounds are skipped, so a clip's place in soundClips can differ from its place in
    // NamedSounds. Clips are appended, so a second call on the same part would add them again.
    for (const char* name : NamedSounds())
        if (auto sound = LoadSound(name)) audio.soundClips.push_back(std::move(sound));
}
