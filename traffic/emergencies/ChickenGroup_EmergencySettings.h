// A flock in rows of three across the road, optionally behind a car it chases.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traffic/emergencies/EmergencySettings.h"

class ChickenGroup_EmergencySettings : public EmergencySettings {
  public:
    std::string briskoCarChicken;
    bool isAnimalCloudChasingCar = false;
    float chaseeDistance = 10.0f;
    std::string chasee;
    int rowCount = 2;
    float distanceBetweenRows = 2.5f;
    float leftRightOffset = 1.0f;
    // Written into the chicken (and chasee) templates, so later cars from them keep it.
    std::shared_ptr<const MotionSettings> handlingOverride;
    std::vector<EmergencyCar> GetEmergencyLayout() const override;

  protected:
    void ReadFields(const QvLib::AssetFields& f) override;
};
