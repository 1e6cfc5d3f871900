// A chase drawn from variants: leading vehicles and chasers of drawn templates on a drawn lane.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traffic/emergencies/EmergencySettings.h"

class GenericChaseV2_EmergencySettings : public EmergencySettings {
  public:
    enum class LaneType : int {
        LT_Center = 0,
        LT_LeftLaneStraight = 1,
        LT_LeftLaneTurn = 2,
        LT_RightLaneStraight = 3,
        LT_RightLaneTurn = 4,
    };
    static bool LaneTypeTypeTurns(LaneType t) { return t == LaneType::LT_LeftLaneTurn || t == LaneType::LT_RightLaneTurn; }
    static bool LaneTypeLeftLaner(LaneType t) {
        return t == LaneType::LT_LeftLaneStraight || t == LaneType::LT_LeftLaneTurn;
    }
    static bool LaneTypeIsCenter(LaneType t) { return t == LaneType::LT_Center; }

    std::vector<std::string> chaseeVariants, chaserVariants;
    int chaseeCount = 1;
    float distanceBetweenChasees = 5.0f;
    bool chaseeOverrideCentralLane = false;
    bool multipleLeadingCars = false;
    int chaserCount = 1;
    float distanceBetweenChasers = 5.0f;
    bool chaserOverrideCentralLane = false;
    std::vector<LaneType> laneVariants;
    float initialOffset = 0.0f;
    float distanceBetweenChaseeAndChaser = 12.0f;
    // Written into the chaser and chasee templates, so later cars from them keep it.
    std::shared_ptr<const MotionSettings> chaseHandlingSetting;

    std::vector<EmergencyCar> GetEmergencyLayout() const override;

  protected:
    void ReadFields(const QvLib::AssetFields& f) override;
};
