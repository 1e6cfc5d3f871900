// One vehicle chased down the central lane by a line of others.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traffic/emergencies/EmergencySettings.h"

class GenericChase_EmergencySettings : public EmergencySettings {
  public:
    std::string chasee, chaser;
    int chaserCount = 4;
    float spawningUnitDistance = 0.0f;
    float distanceBetweenChasers = 5.0f;
    float distanceBetweenChaseeAndChaser = 12.0f;
    std::vector<EmergencyCar> GetEmergencyLayout() const override;

  protected:
    void ReadFields(const QvLib::AssetFields& f) override;
};
