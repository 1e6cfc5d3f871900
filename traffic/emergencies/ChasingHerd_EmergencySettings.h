// A herd and the car it runs with: three of the herd side by side and one car on the right lane, the car ahead of the herd when the herd chases it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traffic/emergencies/EmergencySettings.h"

class ChasingHerd_EmergencySettings : public EmergencySettings {
  public:
    std::string chasee, chaser;
    float spawningUnitDistance = 0.0f;
    float distanceBetweencar = 18.0f;
    bool UseIndicators = true;
    bool chaseeChases = false;
    std::vector<EmergencyCar> GetEmergencyLayout() const override;

  protected:
    void ReadFields(const QvLib::AssetFields& f) override;
};
