// One job kind of the job library as the data asset Progression/JobKinds describes it: the hub event it
// counts, the test an event must pass, whether its progress lasts one round, the round rule it may bend
// and its description text.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "traffic/VehicleTypeFlag.h"

struct JobKind {
    enum class Counts {
        Always,
        CarKind,           // the car is present, not an emergency car, and of the job's kind
        CarKindEmergency,  // the same, emergency cars included
        CarPair,           // both cars present, of kinds A and B in either order
        Playing,
        Ending,
        Interactable,  // playing, or ending with the pick-up window open
    };
    enum class Override { None, Event, Timer };

    std::string name;
    std::string event;
    Counts counts = Counts::Always;
    bool perRound = false;
    Override overrides = Override::None;
    std::string text;
    std::string log;  // logged at every count when set
    // The car kind a kind fixes by itself (the taxi and red-car score jobs); VTF_None otherwise.
    BriskoTools::VehicleTypeFlag vehicle = BriskoTools::VehicleTypeFlag::VTF_None;
};

// "VTF_Taxi" -> VTF_Taxi; VTF_None for an unknown name.
BriskoTools::VehicleTypeFlag VehicleFlagNamed(std::string_view name);

class JobKinds {
  public:
    static constexpr const char* typeTag = "JobKinds";
    static constexpr const char* assetPath = "Progression/JobKinds";

    std::vector<JobKind> kinds;

    static JobKinds fromJson(const nlohmann::json& json);
    // The asset, or no kinds (with an error line) when it is missing.
    static std::shared_ptr<const JobKinds> Load();
    const JobKind* Find(std::string_view name) const;
};
