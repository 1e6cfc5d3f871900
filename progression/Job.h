// One daily job: a counter bound to one event of the job event hub. While active it is subscribed to
// that event; each event that passes its kind's test adds 1, and at its target it completes with a
// sound and a voice line. The job manager draws jobs from its pools and stores their slots.
#pragma once
#include <any>
#include <functional>
#include <string>

#include "core/EventManager.h"
#include "core/GameState.h"
#include "progression/JobKind.h"

class Job {
  public:
    static constexpr const char* SERIALIZED_JOB_PROGRESS = "job_progress";
    static constexpr const char* SERIALIZED_JOB_REWARD_COLLECTED = "job_reward_collected";

    Job(const JobKind& kind, int target, int reward, std::string locString,
        BriskoTools::VehicleTypeFlag vehicleA = BriskoTools::VehicleTypeFlag::VTF_None,
        BriskoTools::VehicleTypeFlag vehicleB = BriskoTools::VehicleTypeFlag::VTF_None);
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    void EventCallback(const std::any& obj);
    void ActivateCallbacks();
    void DeactivateCallbacks();
    void OnRewardCollected();
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);
    bool OverridesEvent(bool isTutorial) const;
    bool OverridesTimer(bool isTutorial) const;

    bool IsActivated() const { return _callbacksEnabled; }
    bool IsComplete() const { return _isComplete; }
    bool HasRewarded() const { return _hasCollectedReward; }
    int GetReward() const { return _reward; }
    int GetCurrentProgress() const { return _currentProgress; }
    int GetTarget() const { return _target; }
    const JobKind& Kind() const { return _kind; }
    const std::string& LocString() const { return _locString; }
    // Marks the reward paid; only the first call runs OnRewardCollected.
    void SetRewarded();
    std::string GetProgressString() const;
    std::string DebugString() const;

    void Reset(int jobSlot);
    void LoadData(int jobSlot);
    void SaveData(int jobSlot) const;

    // Told after every change of progress, completion or payment, so the owner stores it at once.
    std::function<void(Job&)> onChanged;

  private:
    bool Counts(const std::any& obj) const;
    void _CheckProgress();
    void Changed();
    static std::string Key(const char* prefix, int slot);

    const JobKind& _kind;
    std::string _locString;
    int _target;
    int _currentProgress = 0;
    bool _isComplete = false;
    bool _hasCollectedReward = false;
    int _reward;
    bool _callbacksEnabled = false;
    BriskoTools::VehicleTypeFlag _targetVehicleTypeA;
    BriskoTools::VehicleTypeFlag _targetVehicleTypeB;
    EventManager::JobEvent::Token _token = 0;
};
