// The costumes' achievement missions: built from the data asset Progression/AchievementMissions, restored
// from the stored preferences and from the game service's achievement list, the open ones subscribed to
// the job event hub and ticked every frame. A completion is reported to the game service and unlocks the
// costume's items for the prize box. Progress and completions are stored as they change; a completion
// the service missed is reported again when its achievement list answers.
#pragma once
#include <memory>
#include <vector>

#include "core/GameState.h"
#include "engine/platform/GameServices.h"
#include "engine/scene/Component.h"
#include "progression/AchievementMission.h"

class EquippableItem;

class AchievementMissionManager : public engine::Component {
  public:
    static constexpr const char* typeTag = "AchievementMissions";
    static constexpr const char* assetPath = "Progression/Missions";

    AchievementMissionManager() = default;
    // A copy builds its own missions.
    AchievementMissionManager(const AchievementMissionManager& other) : engine::Component(other) {}
    AchievementMissionManager& operator=(const AchievementMissionManager&) = delete;

    static AchievementMissionManager* Instance();
    static AchievementMission* GetAchievementMissionFromFlag(CostumeFlag flag);
    static AchievementMission* GetAchievementMissionFromItem(const EquippableItem* item);
    static void OnMissionComplete(Mission& mission);
    static void LoadAchievementData();

    const std::vector<std::unique_ptr<AchievementMission>>& Missions() const { return _missionList; }
    bool Initialized() const { return _initialized; }

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onQuit() override;

  private:
    void _Initialize();
    void _BuildList();
    void _LoadMissionData();
    void _OnAchievementsAnswered(bool ok, const std::vector<engine::AchievementState>& list);
    void _ActivateMissions();
    void _Report(const AchievementMission& am);
    AchievementMission* _GetAchievementMissionFromAchievementID(const std::string& achievementID);
    AchievementMission* _Holding(const Mission& mission);
    void _Store(const Mission& mission);
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);

    bool _initialized = false;
    std::vector<std::unique_ptr<AchievementMission>> _missionList;
};
