// A line of big rigs on one lane, straight on.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traffic/emergencies/EmergencySettings.h"

class Convoy_EmergencySettings : public EmergencySettings {
  public:
    std::string briskoCarBigRig;
    float spawningUnitDistance = 0.0f;
    float distanceBetweenConvoys = 10.0f;
    int carCount = 5;
    std::vector<EmergencyCar> GetEmergencyLayout() const override;

  protected:
    void ReadFields(const QvLib::AssetFields& f) override;
};
