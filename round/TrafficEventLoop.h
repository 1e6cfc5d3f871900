// The round's traffic events, run for the game mode: an endless timed loop that places one emergency
// at a random moment inside each traffic round's window and follows it with a rush hour, and the
// reactions to the events' starts and ends (the road cleared and held, the warning sign, the group
// released, the sounds, the rush-hour banner). Its timed sequences belong to the game mode, so
// stopping the game mode's sequences ends the loop and any presentation in flight.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "traffic/crossroad/CardinalDirection.h"
#include "traffic/emergencies/EmergencyCar.h"
#include "traffic/emergencies/TrafficEvent.h"
#include "wardrobe/CostumeSkillType.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class SceneObject;
}
class EmergencyBank;
class EmergencySettings;
class GameMode_Zorvik;
class RoadDangerIconUI;
class Zorvik_Road;

class TrafficEventLoop {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;
    using Direction = BriskoTools::CardinalDirection;

    explicit TrafficEventLoop(GameMode_Zorvik& mode) : mode_(mode) {}
    TrafficEventLoop(const TrafficEventLoop&) = delete;
    TrafficEventLoop& operator=(const TrafficEventLoop&) = delete;

    // Tuning.
    float trafficEvent_BaseTime = 25.0f;
    float trafficEvent_Increment = 2.0f;
    float trafficEvent_GracePeriod = 4.0f;
    int eventLoop_StopTimingImpactAtRound = 5;
    float rushHour_BaseTime = 5.0f;
    float rushHour_Increment = 2.0f;
    float rushHour_PostEventDelay = 0.5f;
    // Hold on the emergency's road from its spawn, beyond its length.
    float emergencyLaneHoldMargin = 4.5f;

    engine::Handle<EmergencyBank> emergencyBank;
    engine::Handle<RoadDangerIconUI> roadDangerIconUI;
    SoundGroup uiWarningSfx, SFX_emergency_trigger, SFX_rushhour_trigger, rushHourLoopSFX, rushHourLoopSFX_Maestro;
    // The worn multiplier of a skill.
    std::function<float(CostumeSkillType)> skillMultiplier;

    std::shared_ptr<const EmergencySettings> _selectedEmergencySettings;
    std::shared_ptr<TrafficEvent> _currentEvent;

    engine::Routine EventLoop();
    float GetCurrentTrafficEventDuration() const;
    float GetCurrentRushHourDuration() const;
    static Direction GetRandomDirection();
    // The playing step's per-frame tick.
    void UpdateCurrentEvent();
    bool IsEmergencyEvent() const;
    bool IsRushHour() const;
    void ResetEventTimers() { _currentEvent.reset(); }

    void OnEmergencyStart();
    void OnEmergencyEnd();
    void OnRushHourStart();
    void OnRushHourEnd();
    void StartTutorialEmergency();

    void DeleteCarsOnRoad(Zorvik_Road& targetRoad);
    void DeleteNonVisibleCars();
    static bool IsVisibleFromCamera(engine::SceneObject& obj);
    void TriggerAvailableEmergencyVehicles();

    // The road's sign takes the arrow of the group's first car and grows in.
    void ShowWarning(Direction dir, const EmergencyCar& firstCar);
    void DismissActiveWarning();
    void HideAllWarnings();

  private:
    engine::Routine DelayEmergencyLaneSpawning(float length, Direction dir);
    engine::Routine EmergencyPresentation(std::shared_ptr<const EmergencySettings> settings);
    engine::Routine EmergencySoundSequence(std::shared_ptr<const EmergencySettings> settings);
    engine::Routine RushHourPresentation(float length);
    engine::Routine TutorialEmergency();
    // A rush hour takes over from a still-running emergency only after that emergency has ended.
    void EndRunningEmergency();
    float Skill(CostumeSkillType type) const;
    bool Playing() const;
    void StopEventLoopSound();

    GameMode_Zorvik& mode_;
};
