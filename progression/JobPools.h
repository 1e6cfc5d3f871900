// The job pools as the data asset Progression/JobPools lists them: per pool, in draw order, each entry's
// kind, target, text key and car kinds, and the one reward every job pays.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "traffic/VehicleTypeFlag.h"

struct JobPoolEntry {
    std::string kind;
    int target = 1;
    std::string text;
    BriskoTools::VehicleTypeFlag vehicle = BriskoTools::VehicleTypeFlag::VTF_None;
    BriskoTools::VehicleTypeFlag vehicleB = BriskoTools::VehicleTypeFlag::VTF_None;
};

class JobPools {
  public:
    static constexpr const char* typeTag = "JobPools";
    static constexpr const char* assetPath = "Progression/JobPools";

    int reward = 30;
    std::vector<JobPoolEntry> engagement, activity, skilled, onboarding1, onboarding2;

    static JobPools fromJson(const nlohmann::json& json);
    // The asset, or empty pools (with an error line) when it is missing.
    static std::shared_ptr<const JobPools> Load();
};
