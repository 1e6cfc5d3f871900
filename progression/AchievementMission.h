// One costume's achievement mission: the counter, the costume it unlocks, the game service's
// achievement id, and the storage prefix of its stored data.
#pragma once
#include <memory>
#include <string>

#include "progression/Mission.h"
#include "wardrobe/CostumeFlag.h"

class AchievementMission {
  public:
    AchievementMission(std::unique_ptr<Mission> counter, CostumeFlag reward, std::string achievement)
        : mission(std::move(counter)), rewardFlag(reward), achievementID(std::move(achievement)) {}

    std::unique_ptr<Mission> mission;
    CostumeFlag rewardFlag;
    std::string achievementID;

    bool IsCompleted() const { return mission && mission->IsComplete(); }
    // "<sprite=1 tint> " and the mission's text; empty without a mission.
    std::string GetLocalizedProgressString() const;
    // The costume flag as at least three digits: "004".
    std::string GetStoragePrefix() const;
    void ForceCompletion() {
        if (mission) mission->ForceComplete();
    }
};
