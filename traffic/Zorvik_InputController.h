// The traffic driver of every car at the crossroad: a spawned car creeps along its lane and stops at
// the edge of the crossroad's centre to wait; a tap sends it on (or, with the stop-cars option, stops a
// moving car again); a waiting car loses patience and drives off by itself; a car that leaves the
// centre becomes unstoppable, scores at its target road and is removed at the end of its lane. The
// car aims at a point a few units further along its lane, nose turned ahead of its sliding motion;
// short of the centre it steers through a short curve from its nose onto that point.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "traffic/TrafficOptions.h"
#include "traffic/DirSpeed_InputController.h"
#include "traffic/VehicleTypeFlag.h"

namespace engine {
class SceneObject;
class Camera;
}  // namespace engine
namespace QvLib {
class SFXGroup;
}
class TrackLINE;
class Zorvik_Road;
struct EmergencyCar;

class Zorvik_InputController : public DirSpeed_InputController {
  public:
    enum class CrossingState : int { CS_APPROACHING = 0, CS_CROSSING = 1, CS_EXITING = 2 };

    // Patience a player stop leaves, whatever the maximum.
    static constexpr float kStopPatience = 4.0f;
    static constexpr float kLeaveRoadListDelay = 1.0f;
    // Beyond this spline time the lane is done and the car is removed a second later.
    static constexpr float kLaneEndProgress = 0.9f;
    static constexpr float kRemoveAtLaneEndDelay = 1.0f;
    static constexpr float kGhostVanishDelay = 0.05f;
    static constexpr float kScoreDistance = 2.0f;
    // Lane length looked ahead of the car's closest lane point.
    static constexpr float kLookAheadDistance = 4.0f;
    // Share of the angle between the car's motion and its aim that the nose is turned past the aim.
    static constexpr float kSlideLead = 0.85f;
    // Below this speed the car's motion is taken to point along its nose.
    static constexpr float kMinTravelSpeed = 1.0f;
    // Past this spline time a turning car's indicators go off.
    static constexpr float kIndicatorOffProgress = 0.46f;
    // Creeping speeds, divided by the car's top speed.
    static constexpr float kCreepStartOrRush = 1000.0f;
    static constexpr float kCreep = 400.0f;
    static constexpr float kSkidAngle = 40.0f;
    static constexpr float kBendAngle = 10.0f;
    // Speed request of a released car on a right turn until it leaves the centre: it starts the
    // tight corner late, once its tail is inside the centre and clear of the car waiting beside it,
    // and only a slow car turns it then.
    static constexpr float kRightTurnEntrySpeed = 0.3f;
    static constexpr int kCurveAccuracy = 20;
    static constexpr int kFineCurveAccuracy = 50;

    // Road, lane and role.
    engine::Handle<Zorvik_Road> my_road;
    engine::Handle<Zorvik_Road> target_road;
    engine::Handle<TrackLINE> _myTrack;
    bool left_lane = false;
    bool _trackCurves = false;
    bool _usingCenterLane = false;
    bool _isEmergency = false;
    bool _isTutorialCar = false;
    int _tutorialCarNumber = 0;
    // Its speed never exceeds this car's (emergency convoys).
    engine::Handle<BriskoTools::BriskoCar_Root> _limitedCar;
    engine::Handle<engine::SceneObject> frontLocator;
    uint32_t vehicleLayerMask = 0;
    bool disableRightTurn = false;
    // Its crash does not end the round.
    bool insignificant = false;
    bool unstoppable = false;
    bool _ignoreUserInput = false;
    std::shared_ptr<const QvLib::SFXGroup> skidSFX;
    int rewardScore = 1;

    // What the car's other parts, the round and the tests read; only the driver changes it (the
    // round marks near misses, the development scenes set patience).
    bool IsReleased() const { return can_move; }
    bool IsApproachingCrossroad() const { return approachingCrossroad; }
    bool HasScored() const { return has_scored; }
    bool WasNearMissed() const { return nearMissed; }
    void MarkNearMissed() { nearMissed = true; }
    float TimeSinceTriggered() const { return time_since_triggered; }
    bool AwaitsFirstTap() const { return _firstTap; }
    CrossingState GetCrossingState() const { return _crossingState; }
    float GetMaxPatience() const { return _maxPatience; }
    // Seconds left, unclamped (GetPatience clamps).
    float GetCurrentPatience() const { return _currentPatience; }
    void SetCurrentPatience(float seconds) { _currentPatience = seconds; }
    bool IsPatienceDisabled() const { return _disablePatience; }
    // The speed request in [-1, 1].
    float GetSpeedRequest() const { return newSpeed; }
    float GetUnitProgress() const { return _unitProgress; }

  private:
    friend struct DriverTestAccess;

    // Movement state.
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
    engine::Handle<engine::Camera> _mainCamera;

    // Patience.
    float _maxPatience = 0.0f;
    float _currentPatience = 0.0f;
    bool _disablePatience = false;

    // Speed and steering.
    float newSpeed = 0.0f;
    float targetAccelleration = 0.0f;
    float targetAccellerationSpeed = 0.0f;
    float maxAccellerationSpeed = 10.0f;
    float maxDecellerationSpeed = -10.0f;
    float _aiSpeedMultiplier = 0.9f;
    engine::Vec3 newWorldDirection{0.0f, 0.0f, 1.0f};

    // Lane tracking.
    float _unitProgress = 0.0f;
    // Id of the lane _unitProgress was found on; 0 before any.
    int32_t _progressTrack = 0;
    engine::Vec3 _playerMostRecentValidPosition{0.0f};
    engine::Vec3 _playerMostRecentValidDirection{0.0f};
    float player_MostRecentValidUnitDistance = 0.0f;
    engine::Vec3 _targetMostRecentValidPosition{0.0f};
    engine::Vec3 _targetMostRecentValidDirection{0.0f};
    float _targetMostRecentValidUnitDistance = 0.0f;
    float initialTurnDistance = 5.0f;
    float curveTurnUnitDistance = 0.5f;
    int targetBezierAccuracy = kCurveAccuracy;
    bool AI = true;

  public:
    // The driver protocol.
    void InitializeComponent(BriskoTools::BriskoCar_Root& car) override;
    void UpdateFunction(float deltaTime) override;
    engine::Vec3 GetWorldDirection() override { return newWorldDirection; }
    // The speed request while the game mode lets cars move, else 0.
    float GetSpeed() override;
    // Also brakes the body of a car that may not move.
    float GetAccellerationInput() override;
    // A tap on this car; only a fresh tap acts.
    void DoSomething(bool singleInput) override;
    void OnCarDeath(const engine::Vec3& contactPoint) override;

    // Set-up by the spawner.
    void AssignRoad(Zorvik_Road& road);
    // An emergency slot may put the car on the road's central lane.
    void SetupTrackLine(bool isLeftLane, TrackLINE* track, bool trackCurves, const EmergencyCar* emergencyCar = nullptr);
    void AddCarToCurrentRoad(BriskoTools::BriskoCar_Root& car);
    void FlagAsEmergency();
    void FlagAsTutorialCar(int i);
    void LimitSpeed(BriskoTools::BriskoCar_Root* car);

    // Release the car; endGame skips the rev and the road-list removal.
    void ForceEngineStart(bool triggeredByPlayer, bool endGame);
    // Stop a moving car; override (the time-out freeze) ignores the tap rules.
    bool TryForceStop(bool override);
    void TriggerEmergency();
    void ResumeMovement();
    void DisablePatience();
    void EnablePatience(float multiplier);
    void SwitchLanes();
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
    // Strictly inside the main camera's view, in front of it.
    bool _IsVisibleFromCamera(const engine::SceneObject& obj);
    // Released, or creeping (no time-out, approaching, nothing close ahead); never when dead.
    bool CanMove() const;

    static float MaxPatience(PatienceSetting setting, BriskoTools::VehicleTypeFlag type);
    // accuracy points of the cubic curve start, startTangent, endTangent, endPoint at 0 ... 1.
    static std::vector<engine::Vec3> CubicBezierArray(const engine::Vec3& start,
                                                      const engine::Vec3& startTangent,
                                                      const engine::Vec3& endPoint,
                                                      const engine::Vec3& endTangent, int accuracy);
    static engine::Vec3 CubicBezierAtTime(const engine::Vec3& start, const engine::Vec3& startTangent,
                                          const engine::Vec3& endPoint, const engine::Vec3& endTangent,
                                          float t);
    // A cubic curve's weights of its start, start tangent, end tangent and end at one time.
    struct CurveWeights {
        float start, startTangent, endTangent, end;
    };
    // At the times of the second half of CubicBezierArray's points (from accuracy / 2 on), each
    // worked out as CubicBezierAtTime weighs its points.
    static const std::vector<CurveWeights>& SecondHalfWeights(int accuracy);

  private:
    void UpdateCrossingState();
    bool IsParked() const;
    void UpdateLaneInfo();
    void UpdateFrontDetection();
    void UpdateControlsPressed();
    void UpdateAccelleration(float dt);
    void UpdateWorldDirection();
    engine::Vec3 ApproachDirection(const engine::Vec3& pos);
    void UpdatePatience(float dt);
    bool CheckScored();
    void TrySkid();
    void FirstStopHandling();
    void BrakeBody();
    bool Alive() const;
    bool TimedOut() const;
    engine::Routine LeaveRoadListLater();
    engine::Routine RemoveFromPlayLater(float delay);
    engine::Routine DriftBackWheels(float seconds);
    BriskoTools::VehicleTypeFlag VehicleType() const;

    float _frameDelta = 0.0f;
    // Released on a right turn and not yet out of the centre.
    bool _onRightTurn = false;
};
