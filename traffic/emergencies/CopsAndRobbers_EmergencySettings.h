// A robber with two police cars on its tail, sirens on.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traffic/emergencies/EmergencySettings.h"

class CopsAndRobbers_EmergencySettings : public EmergencySettings {
  public:
    std::string briskoCarCop, briskoCarRobber;
    float spawningUnitDistance = 0.0f;
    float distanceBetweencar = 10.0f;
    int carCount = 5;
    bool UseIndicators = true;
    // True puts the robber on the centre lane, false on the right lane, straight ahead of one
    // police car.
    bool leadingCarIsCentral = false;
    // Added to the right-hand police car's distance only; at 0 the two police cars are level.
    float leadingCarOffset = 0.0f;
    std::vector<EmergencyCar> GetEmergencyLayout() const override;

  protected:
    void ReadFields(const QvLib::AssetFields& f) override;
};
