// The traffic driver of every car at the crossroad, as far as the car hub and the vehicle registry
// need it: its flags, patience, release and stop. Its per-frame traffic logic (crossing state, lane
// following, front detection, speed, score) is not built yet, so its speed request stays 0 and a car
// driven by it stands still.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/time/Routine.h"
#include "progression/SettingsMenu.h"
#include "traffic/DirSpeed_InputController.h"
#include "traffic/VehicleTypeFlag.h"

namespace engine {
class SceneObject;
}
class TrackLINE;
class Zorvik_Road;

class Zorvik_InputController : public DirSpeed_InputController {
public:
    enum class CrossingState : int { CS_APPROACHING = 0, CS_CROSSING = 1, CS_EXITING = 2 };

    // Patience a player stop leaves, whatever the maximum.
    static constexpr float kStopPatience = 4.0f;
    static constexpr float kLeaveRoadListDelay = 1.0f;

    engine::Handle<Zorvik_Road> my_road;
    engine::Handle<Zorvik_Road> target_road;
    engine::Handle<TrackLINE> _myTrack;
    bool left_lane = false;
    bool _trackCurves = false;
    bool _usingCenterLane = false;
    bool _isEmergency = false;
    bool _isTutorialCar = false;
    int _tutorialCarNumber = 0;
    engine::Handle<engine::SceneObject> frontLocator;
    uint32_t vehicleLayerMask = 0;
    bool disableRightTurn = false;
    bool insignificant = false;
    bool unstoppable = false;
    bool _ignoreUserInput = false;
    int rewardScore = 1;

    bool can_move = false;
    bool approachingCrossroad = true;
    bool too_close_to_other_cars = false;
    float _stoppingDistance = 2.5f;
    bool has_scored = false;
    bool nearMissed = false;
    bool was_triggered_by_player = false;
    bool was_stopped_by_player = false;
    float time_since_triggered = 0.0f;
    bool _firstTap = true;
    bool _hasPlayerPreviouslyStoppedCar = false;
    bool _hasPlayerPreviouslyTappedCar = false;
    CrossingState _crossingState = CrossingState::CS_APPROACHING;
    bool _playedSkidSfx = false;
    bool _ignoreAllSplineCalcs = false;

    float _maxPatience = 0.0f;
    float _currentPatience = 0.0f;
    bool _disablePatience = false;

    float newSpeed = 0.0f;
    float _aiSpeedMultiplier = 0.9f;
    engine::Vec3 newWorldDirection{0.0f, 0.0f, 1.0f};
    float _unitProgress = 0.0f;
    bool AI = true;

    void InitializeComponent(BriskoTools::BriskoCar_Root& car) override;
    engine::Vec3 GetWorldDirection() override { return newWorldDirection; }
    // The speed request while the game mode lets cars move, else 0.
    float GetSpeed() override;

    void AssignRoad(Zorvik_Road& road);
    void FlagAsEmergency();
    void FlagAsTutorialCar(int i);

    // Release the car; endGame skips the rev and the road-list removal.
    void ForceEngineStart(bool triggeredByPlayer, bool endGame);
    // Stop a moving car; override (the time-out freeze) ignores the tap rules.
    bool TryForceStop(bool override);
    void TriggerEmergency();
    void ResumeMovement();
    void DisablePatience();
    void EnablePatience(float multiplier);
    void ForceSkidVisual();

    bool IsApproaching() const { return _crossingState == CrossingState::CS_APPROACHING; }
    bool IsWithinCenter() const { return _crossingState == CrossingState::CS_CROSSING; }
    bool IsExiting() const { return _crossingState == CrossingState::CS_EXITING; }
    bool IsTutorialCar(int i) const { return _isTutorialCar && _tutorialCarNumber == i; }
    bool IsEmergencyVehicle() const { return _isEmergency; }
    bool WasTriggeredByPlayer() const { return was_triggered_by_player; }
    bool WasStoppedByPlayer() const { return was_stopped_by_player; }
    // Seconds left, within [0, maximum].
    float GetPatience() const;

    static float MaxPatience(SettingsMenu::PatienceSetting setting, BriskoTools::VehicleTypeFlag type);

private:
    engine::Routine LeaveRoadListLater();
    BriskoTools::VehicleTypeFlag VehicleType() const;
};
