// The counter behind one costume's achievement: subscribed to one event of the job event hub while
// active, with the rule of its kind (a plain count, a count within a time window, a streak on one car,
// a state of the traffic, distinct outfits, an exact final score). CUMULATIVE progress is kept across
// rounds and stored as it changes; SESSION_ONLY progress starts again at every round start.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventManager.h"
#include "core/GameState.h"
#include "core/ThrowableItemType.h"
#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "traffic/VehicleTypeFlag.h"

namespace BriskoTools {
class BriskoCar_Root;
}

enum class MissionType : int { CUMULATIVE = 0, SESSION_ONLY = 1 };

// A kind's parameter: the car kind, the thrown item, or the time window in real seconds.
struct MissionParams {
    BriskoTools::VehicleTypeFlag vehicle = BriskoTools::VehicleTypeFlag::VTF_None;
    ThrowableItemType throwable = ThrowableItemType::NONE;
    float timeLimit = 0.0f;
};

class Mission {
  public:
    enum class Kind {
        Mission_ClearCar,
        Mission_ClearCarsInSeconds,
        Mission_StopSpecificCarType,
        Mission_TapSpecificCarMission,
        Mission_MashSpecificCarMission,
        Mission_StopSpecificCarTypeSimultaneously,
        Mission_CollectEgg,
        Mission_CollectParcel,
        Mission_CollectFood,
        Mission_CauseCrash,
        Mission_FinalScore,
        Mission_CollectThrowableItem,
        Mission_CollectThrowableItemInTimeLimit,
        Mission_EquipUniqueCostume,
        Mission_CollectReindeerGift,
    };
    static constexpr int kKindCount = 15;

    // A worn hat, outfit and prop, by their items' unique ids.
    struct EquipmentSet {
        std::string hat, body, prop;
        bool operator==(const EquipmentSet&) const = default;
    };

    static constexpr const char* SERIALIZED_ACHIEV_PROGRESS = "ACHIEVEMENT_PROGRESS";
    static constexpr const char* SERIALIZED_ACHIEV_COMPLETE = "ACHIEVEMENT_COMPLETE";
    // The recorded outfits of the unique-costume kind, so its progress survives a restart.
    static constexpr const char* SERIALIZED_ACHIEV_SETS = "ACHIEVEMENT_SETS";
    static constexpr int DEFAULT_PROGRESS_VALUE = 0;
    static constexpr int DEFAULT_COMPLETE_VALUE = 0;

    using Params = MissionParams;

    Mission(Kind kind, MissionType type, int target, std::string locString, Params params = {});
    ~Mission();
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // "Mission_ClearCar" -> its kind; false for an unknown name.
    static bool KindNamed(std::string_view name, Kind& out);
    static const char* EventOf(Kind kind);

    void EventCallback(const std::any& obj);
    void ActivateCallbacks();
    void DeactivateCallbacks();
    void Update(float deltaTime);
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);

    bool IsActivated() const { return _callbacksEnabled; }
    bool IsComplete() const { return _isComplete; }
    int GetProgress() const { return _progress; }
    int GetTarget() const { return _target; }
    MissionType GetMissionType() const { return _missionType; }
    Kind GetKind() const { return _kind; }
    std::string GetProgressString() const;
    // Marks complete with no report.
    void ForceComplete();

    void LoadLocalData(const std::string& prefix);
    // At quit the lines go out as info; a store on every change writes them at debug level.
    void SaveLocalData(const std::string& prefix, engine::LogLevel level = engine::LogLevel::Info) const;

    // Told after every stored change (progress, completion, recorded sets); the manager stores it then.
    std::function<void(Mission&)> onChanged;
    // Told once, when the mission completes.
    std::function<void(Mission&)> onCompleted;

  private:
    bool _TryReset();
    void _Reset();
    void _CheckProgress();
    void Changed();
    void CountWindow();
    void CountSimultaneousStops();
    void RecordOutfit();
    static void TickWindow(std::vector<float>& countdowns, float deltaTime);
    std::string SetsText() const;
    void SetsFromText(std::string_view text);

    Kind _kind;
    MissionType _missionType;
    int _target;
    std::string _locString;
    Params _params;
    int _progress = 0;
    bool _isComplete = false;
    bool _callbacksEnabled = false;
    EventManager::JobEvent::Token _token = 0;
    engine::Handle<BriskoTools::BriskoCar_Root> _latestCarRef;
    std::vector<float> _countdowns;
    std::vector<EquipmentSet> _equippedSets;
};
