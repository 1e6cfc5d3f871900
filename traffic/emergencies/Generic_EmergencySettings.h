// A list of templates one behind the other, each on a lane drawn for it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traffic/emergencies/EmergencySettings.h"

class Generic_EmergencySettings : public EmergencySettings {
  public:
    std::vector<std::string> carToSpawn;
    float initialSpawnPos = 0.0f;
    float consecutiveCarOffset = -10.0f;
    float firstCarOffset = 0.0f;
    bool straightOnly = false;
    bool leftOnly = false;
    bool useCenterLane = false;
    std::vector<EmergencyCar> GetEmergencyLayout() const override;

  protected:
    void ReadFields(const QvLib::AssetFields& f) override;
};
