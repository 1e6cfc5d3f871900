// Two racers side by side on the left lane, in a drawn order.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traffic/emergencies/EmergencySettings.h"

class QuarterMile_EmergencySettings : public EmergencySettings {
  public:
    std::string briskoCarFurious, briskoCarDrifter;
    float eventInitSpawnPos = 0.0f;
    float secondCarOffset = -1.0f;
    bool turnCorner = true;
    bool randomizeOrder = true;
    bool firstCarShouldIndicate = true;
    std::vector<EmergencyCar> GetEmergencyLayout() const override;

  protected:
    void ReadFields(const QvLib::AssetFields& f) override;
};
