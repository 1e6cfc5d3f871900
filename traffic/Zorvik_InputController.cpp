#include "traffic/Zorvik_InputController.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <deque>

#include "core/EventManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/Zorvik_ObjectEmitter.h"
#include "traffic/crossroad/Bezier.h"
#include "traffic/crossroad/BezierSpline.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_LightIndicators.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_Suspension.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/crossroad/TrackLINE.h"
#include "traffic/RoundLink.h"
#include "traffic/VehicleManager.h"
#include "traffic/crossroad/Zorvik_Road.h"
#include "traffic/emergencies/EmergencyCar.h"
#include "wardrobe/CostumeSkillManager.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;
using BriskoTools::VehicleTypeFlag;
using engine::Vec3;
using engine::math::kUp;
namespace math = engine::math;

namespace {

constexpr float kShortPatience = 4.0f;
constexpr float kPatience = 10.0f;
// A whole round and more: the car waits for the player.
constexpr float kEndlessPatience = 9000.0f;
constexpr float kFrontRayHeight = 0.5f;

RoundLink* Mode() {
    return RoundLink::Current();
}

GameState State() {
    const RoundLink* round = Mode();
    return round ? round->GetGameState() : GameState::GS_NONE;
}

PatienceSetting PatienceOption() {
    const RoundLink* round = Mode();
    return round ? round->GetPatienceSetting() : PatienceSetting::PS_5050;
}

StopCarsSetting StopCarsOption() {
    const RoundLink* round = Mode();
    return round ? round->GetStopCarsSetting() : StopCarsSetting::SCS_ON;
}

float MaxSpeedOf(const BriskoCar_Root* car) {
    const auto* motion = car ? car->motion.get() : nullptr;
    const float top = motion && motion->motionSettings ? motion->motionSettings->maxSpeed : 0.0f;
    return top > 0.0f ? top : MotionSettings().maxSpeed;
}

Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}

// The tail lies as far behind the car's middle as its nose lies ahead.
bool TailShortOfCentre(const Vec3& pos, const engine::SceneObject* front) {
    if (!front) return false;
    return !VehicleManager::IsVehicleWithinCenter(pos - Flat(front->transform().position() - pos));
}
// The steering's aim stays this far short of straight behind the nose.
constexpr float kLargestAimAngle = 150.0f;

// The lane's first straight, the one the car queued on.
Vec3 ApproachLineDir(const BezierSpline& spline) {
    return math::normalized(Flat(spline.GetDirection(0.0f)));
}

// The aim of a car held straight on along that line.
Vec3 AlongApproachLine(const BezierSpline& spline, const Vec3& pos) {
    const Vec3 start = spline.GetPoint(0.0f);
    const Vec3 dir = ApproachLineDir(spline);
    return start + dir * (glm::dot(Flat(pos - start), dir) + Zorvik_InputController::kLookAheadDistance);
}

// A car of the other lane of this road that has set off and is not yet out of the centre, where one
// of the two turns: a turning car's tail swings across the other lane, and a car that drives off by
// itself looks only ahead. One that has run out of patience waits until the other is gone.
bool TurnBesideUnderWay(const Zorvik_InputController& self) {
    const VehicleManager* registry = VehicleManager::Instance();
    if (!registry || !self.my_road || self._isEmergency) return false;
    for (const auto& entry : registry->list) {
        const BriskoCar_Root* other = entry.get();
        if (!other || !other->IsAlive() || !other->inputController) continue;
        const Zorvik_InputController* d = other->inputController->As_Zorvik();
        if (d && d != &self && d->my_road == self.my_road && d->left_lane != self.left_lane &&
            (d->_trackCurves || self._trackCurves) && d->IsReleased() && !d->_isEmergency && !d->IsExiting())
            return true;
    }
    return false;
}

}  // namespace

float Zorvik_InputController::MaxPatience(PatienceSetting setting, VehicleTypeFlag type) {
    const bool taxi = type == VehicleTypeFlag::VTF_Taxi;
    switch (setting) {
        case PatienceSetting::PS_ALL:
            return kPatience;
        case PatienceSetting::PS_TAXI:
            return taxi ? kPatience : kEndlessPatience;
        case PatienceSetting::PS_NONE:
            return kEndlessPatience;
        case PatienceSetting::PS_5050:
            return taxi ? kShortPatience : kPatience;
    }
    return kPatience;
}

VehicleTypeFlag Zorvik_InputController::VehicleType() const {
    const auto* car = car_Root.get();
    const auto* feedback = car ? car->visualFeedback.get() : nullptr;
    return feedback ? feedback->vehicleTypeFlag : VehicleTypeFlag::VTF_None;
}

bool Zorvik_InputController::Alive() const {
    const auto* car = car_Root.get();
    return car && car->IsAlive();
}

bool Zorvik_InputController::TimedOut() const {
    const RoundLink* round = Mode();
    return round && round->IsTimedOut();
}

void Zorvik_InputController::InitializeComponent(BriskoCar_Root& car) {
    car_Root = car;
    AI = true;
    _aiSpeedMultiplier = 1.0f;
    _maxPatience = MaxPatience(PatienceOption(), VehicleType());
    _currentPatience = _maxPatience;
    _unitProgress = 0.0f;
    _progressTrack = 0;
    _crossingState = CrossingState::CS_APPROACHING;
    _hasPlayerPreviouslyStoppedCar = false;
    _hasPlayerPreviouslyTappedCar = false;
    _firstTap = true;
    DirSpeed_InputController::InitializeComponent(car);
}

// ---- Per frame -------------------------------------------------------------------------------------

void Zorvik_InputController::UpdateFunction(float deltaTime) {
    _frameDelta = deltaTime;
    UpdateCrossingState();
    const bool follow = !IsParked() && !_ignoreAllSplineCalcs;
    if (follow) {
        UpdateLaneInfo();
    }
    if (!_isEmergency) UpdateFrontDetection();
    if (follow) UpdateControlsPressed();
    UpdateAccelleration(deltaTime);
    if (follow) UpdateWorldDirection();
    UpdatePatience(deltaTime);
    if (!_isEmergency) CheckScored();
    DirSpeed_InputController::UpdateFunction(deltaTime);
}

void Zorvik_InputController::UpdateCrossingState() {
    const bool inside = VehicleManager::IsVehicleWithinCenter(transform().position());
    switch (_crossingState) {
        case CrossingState::CS_APPROACHING:
            if (!inside) break;
            _crossingState = CrossingState::CS_CROSSING;
            if (IsTutorialCar(2) && Alive())
                if (RoundLink* round = Mode()) round->TryTriggerTutorialEmergency();
            break;
        case CrossingState::CS_CROSSING:
            if (inside) break;
            _crossingState = CrossingState::CS_EXITING;
            unstoppable = true;
            ForceEngineStart(false, true);
            if (auto* car = car_Root.get())
                if (auto* feedback = car->visualFeedback.get()) feedback->StopTilting();
            break;
        case CrossingState::CS_EXITING: {
            auto* car = car_Root.get();
            auto* collision = car ? car->collision.get() : nullptr;
            if (collision && !collision->HasDisabledCollisions() && !_IsVisibleFromCamera(car->object()))
                collision->DisableCollisions();
            break;
        }
    }
}

// A car waiting in the queue behind others needs no lane work: it only holds its place.
bool Zorvik_InputController::IsParked() const {
    const bool creeping = approachingCrossroad && !too_close_to_other_cars;
    return !_isEmergency && _unitProgress > 0.2f && !can_move && !creeping && IsApproaching();
}

bool Zorvik_InputController::CanMove() const {
    if (!Alive()) return false;
    return can_move || (!TimedOut() && approachingCrossroad && !too_close_to_other_cars);
}

void Zorvik_InputController::UpdateLaneInfo() {
    const TrackLINE* track = _myTrack.get();
    const BezierSpline* spline = track ? track->bezierSpline.get() : nullptr;
    if (!track || !spline) return;
    const Vec3 pos = transform().position();
    Vec3 closest, closestDir;
    const float from = _progressTrack == track->id() ? _unitProgress : TrackLINE::kNoPreviousTime;
    _progressTrack = track->id();
    if (!_trackCurves || !CanMove() || (IsApproaching() && !_isEmergency)) {
        _unitProgress =
            track->Zrv_GetClosestEfficientPointOnSpline(pos, !_trackCurves, closest, closestDir, from);
    } else {
        _unitProgress = track->GetClosestEfficientPointOnSpline3(pos, closest, closestDir, from);
        auto* car = car_Root.get();
        auto* lights = car ? car->lightIndicators.get() : nullptr;
        if (_unitProgress > kIndicatorOffProgress && lights && lights->IndicatorEnabled())
            lights->DisableIndicators();
    }
    Vec3 target = closest, targetDir = closestDir;
    float tau = _unitProgress;
    _onRightTurn = !left_lane && _trackCurves && !_isEmergency && can_move && !IsExiting();
    if (IsApproaching() && !_isEmergency) {
        // Square in its lane until its body is inside the centre: a car that turned earlier would
        // swing its tail into the queue waiting beside it.
        target = closest + Flat(closestDir) * kLookAheadDistance;
    } else if (left_lane && _trackCurves && !_isEmergency && IsWithinCenter() &&
               TailShortOfCentre(pos, frontLocator.get())) {
        // A car turns about its middle: a long one turning left once its middle was inside swung its
        // tail, still beside the car waiting on the other lane, into it. On along the approach until
        // the tail is in too.
        targetDir = ApproachLineDir(*spline);
        target = AlongApproachLine(*spline, pos);
    } else {
        tau = track->PointAlongLane(_unitProgress, kLookAheadDistance, target, targetDir);
        // The right turn swings the tail the other way, into the car waiting on the left lane: on
        // along the approach until the tail is inside the centre, clear of that car's nose. The
        // look-ahead direction stays the lane's: the car is slowed for the corner all along.
        if (_onRightTurn && TailShortOfCentre(pos, frontLocator.get()))
            target = AlongApproachLine(*spline, pos);
    }
    _playerMostRecentValidPosition = closest;
    _playerMostRecentValidDirection = closestDir;
    player_MostRecentValidUnitDistance = _unitProgress;
    _targetMostRecentValidPosition = target;
    _targetMostRecentValidDirection = targetDir;
    _targetMostRecentValidUnitDistance = tau;
}

void Zorvik_InputController::UpdateFrontDetection() {
    if (!approachingCrossroad) {
        too_close_to_other_cars = false;
        return;
    }
    const engine::SceneObject* front = frontLocator.get();
    const Vec3 f = front ? front->transform().position() : transform().position();
    const Vec3 d = transform().forward();
    if (VehicleManager::IsVehicleWithinCenter(Vec3(f.x + d.x, kFrontRayHeight, f.z + d.z))) {
        // The nose has reached the centre's edge: the car waits here unless released.
        approachingCrossroad = false;
        return;
    }
    too_close_to_other_cars = false;
    const Vec3 dir = math::normalized(Flat(d));
    const auto* self = car_Root.get();
    // The ray starts on the car's own nose: its own colliders never count. They are its body's (each
    // leads back to the car), so the nearest hit past the body decides; one that still leads back to
    // the car, on some other body, leaves it to the whole list.
    const Vec3 origin(f.x, kFrontRayHeight, f.z);
    const float length = 0.75f * _stoppingDistance;
    const auto first =
        engine::Physics::raycastFirst(origin, dir, length, vehicleLayerMask, self ? self->rigidbody.get() : nullptr);
    if (!first) return;
    if (BriskoTools::BriskoCar_Reference::Resolve(first->object.get()) != self) {
        too_close_to_other_cars = true;
        return;
    }
    for (const auto& hit : engine::Physics::raycastAll(origin, dir, length, vehicleLayerMask)) {
        if (BriskoTools::BriskoCar_Reference::Resolve(hit.object.get()) == self) continue;
        too_close_to_other_cars = true;
        break;
    }
}

void Zorvik_InputController::UpdateControlsPressed() {
    if (!CanMove()) {
        targetAccelleration = 0.0f;
        targetAccellerationSpeed = maxDecellerationSpeed;
        return;
    }
    const Vec3 forward = transform().forward();
    const Vec3 look = _targetMostRecentValidDirection;
    const float lengths = glm::dot(look, look) * glm::dot(forward, forward);
    const float a = lengths < 1e-15f ? 0.0f : math::signedAngleDeg(look, forward, kUp);
    TrySkid();
    if (_onRightTurn) {
        targetAccelleration = kRightTurnEntrySpeed;
        targetAccellerationSpeed = maxDecellerationSpeed;
    } else if (std::fabs(a) < kBendAngle) {
        targetAccelleration = 1.0f;
        targetAccellerationSpeed = maxAccellerationSpeed;
    } else {
        // A car slows down in bends.
        targetAccelleration = std::min(std::fabs(a), 15.0f) / 5.0f * 0.1f + 0.2f;
        targetAccellerationSpeed = maxDecellerationSpeed;
    }
}

void Zorvik_InputController::TrySkid() {
    const Zorvik_Road* road = my_road.get();
    const engine::SceneObject* spawn = road ? road->spawn_point.get() : nullptr;
    if (State() != GameState::GS_PLAYING || !road || !can_move || approachingCrossroad || _playedSkidSfx)
        return;
    const Vec3 roadForward = spawn ? spawn->transform().forward() : transform().forward();
    if (math::angleDeg(roadForward, transform().forward()) < kSkidAngle) return;
    startRoutine(DriftBackWheels(engine::Random::shared().rangeF(0.4f, 0.6f)));
    _playedSkidSfx = true;
    if (skidSFX) skidSFX->PlayAtPosition(transform().position());
}

engine::Routine Zorvik_InputController::DriftBackWheels(float seconds) {
    auto setDrift = [this](bool on) {
        auto* car = car_Root.get();
        auto* motion = car ? car->motion.get() : nullptr;
        if (!motion || !car->IsAlive()) return;
        for (auto& s : motion->backSuspension)
            if (auto* sus = s.get()) sus->isDrifting = on;
    };
    setDrift(true);
    co_await engine::wait::seconds(seconds);
    setDrift(false);
}

void Zorvik_InputController::UpdateAccelleration(float dt) {
    if (CanMove()) {
        float f = 1.0f;
        if (!_isEmergency) {
            const RoundLink* round = Mode();
            const bool fast = State() == GameState::GS_START || (round && round->IsRushHour());
            f = (fast ? kCreepStartOrRush : kCreep) / MaxSpeedOf(car_Root.get());
        }
        const bool slowTutorial = IsTutorialCar(2) && IsWithinCenter();
        const float b = slowTutorial ? 0.55f : 1.0f;
        const float c = slowTutorial ? 2.0f : 1.0f;
        const float goal = _aiSpeedMultiplier * targetAccelleration * b * (approachingCrossroad ? f : 1.0f);
        newSpeed += math::clamp01(std::fabs(c * targetAccellerationSpeed) * dt) * (goal - newSpeed);
        const BriskoCar_Root* limit = _limitedCar.get();
        auto* limitDriver = limit && limit->IsAlive() && limit->inputController
                                ? limit->inputController->As_Zorvik()
                                : nullptr;
        if (limitDriver) newSpeed = std::min(newSpeed, limitDriver->GetSpeed());
    } else {
        newSpeed += math::clamp01(dt * (Alive() ? 5.0f : 3.0f)) * (0.0f - newSpeed);
    }
    newSpeed = std::clamp(newSpeed, -1.0f, 1.0f);
}

void Zorvik_InputController::UpdateWorldDirection() {
    if (_unitProgress > kLaneEndProgress) {
        _ignoreAllSplineCalcs = true;
        startRoutine(RemoveFromPlayLater(kRemoveAtLaneEndDelay));
        // On along the lane's own last direction: the last aim still carried the correction towards
        // the lane line and the slide's lead, and held for the second until removal it ran a car
        // that had just come out of a bend off the road's edge.
        const TrackLINE* track = _myTrack.get();
        const BezierSpline* spline = track ? track->bezierSpline.get() : nullptr;
        const Vec3 end = spline ? Flat(spline->GetDirection(1.0f)) : Vec3(0.0f);
        if (glm::dot(end, end) > 1e-6f) newWorldDirection = math::normalized(end);
        return;
    }
    const Vec3 pos = transform().position();
    if (IsApproaching() && !_isEmergency) {
        newWorldDirection = ApproachDirection(pos);
        return;
    }
    const Vec3 aim = math::normalized(Flat(_targetMostRecentValidPosition - pos));
    const Vec3 heading = math::normalized(Flat(transform().forward()));
    const auto* car = car_Root.get();
    const Vec3 velocity = car ? Flat(car->rbVariables.Velocity) : Vec3(0.0f);
    const Vec3 travel = glm::length(velocity) > kMinTravelSpeed ? math::normalized(velocity) : heading;
    // The body slides: its motion follows the nose only with a lag, so a released car turns its nose
    // past the wanted direction by part of what the motion still lacks. A creeping car only aims:
    // in a queue its motion is the nudges of its neighbours.
    const float lead = can_move ? kSlideLead * math::signedAngleDeg(travel, aim, kUp) : 0.0f;
    // An aim well to the side, as when a car held straight before its right turn lets go, turned
    // further by the lead came out behind the nose on its other side: the car turned the wrong way.
    const float turn =
        std::clamp(math::signedAngleDeg(heading, aim, kUp) + lead, -kLargestAimAngle, kLargestAimAngle);
    newWorldDirection = math::axisAngle(turn, kUp) * heading;
}

// Towards the middle of a short curve that leaves along the car's nose and meets its lane a few units
// ahead: the nose counts, so a car in a queue eases back onto its lane line instead of swinging about
// it at every nudge, and a long car keeps its tail out of the queue beside it. It looks at the curve's
// second half: the first runs along the nose, and a creeping car steering by it came to a halt still
// off its line and askew, its tail in the queue beside it.
Vec3 Zorvik_InputController::ApproachDirection(const Vec3& pos) {
    const int accuracy = targetBezierAccuracy;
    const int h = accuracy / 2;
    if (h <= 0) return newWorldDirection;
    // The points of CubicBezierArray(..., accuracy) from h on, made one by one without the array,
    // in the plane only, from the curve's weights at those times (the same for every car).
    const Vec3 startTangent = pos + transform().forward() * initialTurnDistance;
    const Vec3 endTangent =
        (_targetMostRecentValidPosition + _playerMostRecentValidPosition) * curveTurnUnitDistance;
    const Vec3& end = _targetMostRecentValidPosition;
    float x = 0.0f, z = 0.0f;
    for (const CurveWeights& w : SecondHalfWeights(accuracy)) {
        x += pos.x * w.start + startTangent.x * w.startTangent + endTangent.x * w.endTangent + end.x * w.end;
        z += pos.z * w.start + startTangent.z * w.startTangent + endTangent.z * w.endTangent + end.z * w.end;
    }
    return math::normalized(Vec3(x / static_cast<float>(h) - pos.x, 0.0f, z / static_cast<float>(h) - pos.z));
}

// Worked out as CubicBezierAtTime weighs its four points, so the sums come out the same to the bit.
const std::vector<Zorvik_InputController::CurveWeights>& Zorvik_InputController::SecondHalfWeights(int accuracy) {
    // A deque, so a list handed out stays where it is when another accuracy is added.
    static std::deque<std::pair<int, std::vector<CurveWeights>>> known;
    for (const auto& [n, weights] : known)
        if (n == accuracy) return weights;
    std::vector<CurveWeights> weights;
    const int h = accuracy / 2;
    const float step = accuracy > 1 ? 1.0f / static_cast<float>(accuracy - 1) : 0.0f;
    for (int i = h; i < 2 * h && i < accuracy; ++i) {
        const float t = step * static_cast<float>(i);
        const float u = 1.0f - t;
        weights.push_back({u * u * u, 3.0f * t * u * u, 3.0f * t * t * u, t * t * t});
    }
    return known.emplace_back(accuracy, std::move(weights)).second;
}

void Zorvik_InputController::UpdatePatience(float dt) {
    if (was_triggered_by_player) time_since_triggered += dt;
    if (State() != GameState::GS_PLAYING || _disablePatience || TimedOut() || approachingCrossroad ||
        can_move)
        return;
    _currentPatience -=
        dt * CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType::CST_ROADRAGE_DURATION_LESS);
    if (_currentPatience < 0.0f && !TurnBesideUnderWay(*this)) ForceEngineStart(false, false);
}

bool Zorvik_InputController::CheckScored() {
    if (has_scored || approachingCrossroad || !can_move || _isEmergency) return false;
    const Zorvik_Road* target = target_road.get();
    if (!target) return false;
    const Vec3 pos = transform().position();
    float best = INFINITY;
    for (const auto& point : {target->score_point, target->score_point_2})
        if (const engine::SceneObject* p = point.get())
            best = std::min(best, math::distance(pos, p->transform().position()));
    if (!(best < kScoreDistance)) return false;
    has_scored = true;
    if (RoundLink* round = Mode()) round->IncrementScore(rewardScore, car_Root.get());
    return true;
}

// ---- Acceleration input ----------------------------------------------------------------------------

float Zorvik_InputController::GetAccellerationInput() {
    if (CanMove()) return newSpeedInput;
    BrakeBody();
    return 0.0f;
}

void Zorvik_InputController::BrakeBody() {
    auto* car = car_Root.get();
    engine::Body* body = car && car->IsAlive() ? car->rigidbody.get() : nullptr;
    if (!body) return;
    const float k = was_triggered_by_player ? 1.5f : 9.0f;
    body->setVelocity(body->velocity() * (1.0f - math::clamp01(k * _frameDelta)));
}

float Zorvik_InputController::GetSpeed() {
    RoundLink* round = Mode();
    return round && round->AllowVehicleMovement() ? newSpeed : 0.0f;
}

// ---- Set-up ----------------------------------------------------------------------------------------

void Zorvik_InputController::SetupTrackLine(bool isLeftLane, TrackLINE* track, bool trackCurves,
                                            const EmergencyCar* emergencyCar) {
    _myTrack = track;
    left_lane = isLeftLane;
    _trackCurves = trackCurves;
    _usingCenterLane = emergencyCar && emergencyCar->useCentralLane;
    if (_usingCenterLane) {
        _trackCurves = false;
        left_lane = false;
    }
    const bool leftTurn = (left_lane && _trackCurves) || (emergencyCar && emergencyCar->lhs && emergencyCar->turns);
    targetBezierAccuracy = leftTurn ? kFineCurveAccuracy : kCurveAccuracy;
}

void Zorvik_InputController::AssignRoad(Zorvik_Road& road) {
    my_road = road;
}

void Zorvik_InputController::LimitSpeed(BriskoCar_Root* car) {
    _limitedCar = car;
}

void Zorvik_InputController::AddCarToCurrentRoad(BriskoCar_Root& car) {
    if (Zorvik_Road* road = my_road.get()) road->cars_on_road.emplace_back(car);
}

void Zorvik_InputController::FlagAsEmergency() {
    _isEmergency = true;
    approachingCrossroad = false;
    too_close_to_other_cars = false;
}

void Zorvik_InputController::FlagAsTutorialCar(int i) {
    _isTutorialCar = true;
    _tutorialCarNumber = i;
}

// ---- Commands --------------------------------------------------------------------------------------

void Zorvik_InputController::ForceEngineStart(bool triggeredByPlayer, bool endGame) {
    auto* car = car_Root.get();
    if (car) {
        if (auto* lights = car->brakeLights.get()) lights->ToggleBrakeLights(false);
        if (auto* feedback = car->visualFeedback.get()) {
            feedback->StopTilting();
            feedback->StopMusicalNotes();
        }
    }
    if (triggeredByPlayer && _firstTap) {
        _firstTap = false;
        if (auto* emitter = object().get<Zorvik_ObjectEmitter>()) emitter->OnTap();
    }
    was_triggered_by_player = triggeredByPlayer;
    if (triggeredByPlayer) time_since_triggered = 0.0f;
    can_move = true;
    if (endGame || _isEmergency) return;
    if (car)
        if (auto* motion = car->motion.get()) motion->TriggerRev(0.0f);
    startRoutine(LeaveRoadListLater());
}

engine::Routine Zorvik_InputController::LeaveRoadListLater() {
    co_await engine::wait::seconds(kLeaveRoadListDelay);
    Zorvik_Road* road = my_road.get();
    if (!road || !car_Root) co_return;
    std::erase(road->cars_on_road, engine::Handle<BriskoCar_Root>(car_Root));
}

engine::Routine Zorvik_InputController::RemoveFromPlayLater(float delay) {
    co_await engine::wait::seconds(delay);
    RoundLink* round = Mode();
    if (auto* car = car_Root.get(); car && round) round->RemoveCarFromPlay(car, false);
}

bool Zorvik_InputController::TryForceStop(bool override) {
    if (!can_move || has_scored || IsExiting()) return false;
    auto* car = car_Root.get();
    if (override) {
        can_move = false;
        _currentPatience = _maxPatience;
        if (car)
            if (auto* feedback = car->visualFeedback.get()) feedback->StopTilting();
    } else {
        if (approachingCrossroad || unstoppable) return false;
        can_move = false;
        _currentPatience = kStopPatience;
    }
    if (car)
        if (auto* lights = car->brakeLights.get()) lights->ToggleBrakeLights(true);
    ForceSkidVisual();
    return true;
}

void Zorvik_InputController::DoSomething(bool singleInput) {
    if (_ignoreUserInput || !singleInput) return;
    BriskoCar_Root* car = car_Root.get();
    if (StopCarsOption() == StopCarsSetting::SCS_ON && TryForceStop(false)) {
        was_stopped_by_player = true;
        FirstStopHandling();
        EventManager::Raise(EventManager::StopCarEvent, std::any(EventManager::CarHandle(car)));
        return;
    }
    if (!can_move) {
        approachingCrossroad = false;
        too_close_to_other_cars = false;
        ForceEngineStart(true, false);
    }
    if (!_hasPlayerPreviouslyTappedCar) {
        _hasPlayerPreviouslyTappedCar = true;
        EventManager::Raise(EventManager::TapCarFirstTimeEvent, std::any(EventManager::CarHandle(car)));
    }
    EventManager::Raise(EventManager::TapCarEvent, std::any(EventManager::CarHandle(car)));
}

void Zorvik_InputController::FirstStopHandling() {
    if (_hasPlayerPreviouslyStoppedCar) return;
    _hasPlayerPreviouslyStoppedCar = true;
    BriskoCar_Root* car = car_Root.get();
    EventManager::Raise(EventManager::StopCarFirstTimeEvent, std::any(EventManager::CarHandle(car)));
    RoundLink* mode = Mode();
    if (VehicleType() == VehicleTypeFlag::VTF_Ghost && !unstoppable) {
        _ignoreAllSplineCalcs = true;
        startRoutine(RemoveFromPlayLater(kGhostVanishDelay));
        if (mode) mode->TriggerCollisionCandy(transform().position());
        return;
    }
    const float chance =
        CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType::CST_STOP_COIN_CHANCE_MORE) - 1.0f;
    if (engine::Random::shared().value01() < chance && mode)
        mode->TriggerCollisionCoin(transform().position() + kUp);
}

void Zorvik_InputController::TriggerEmergency() {
    if (_isEmergency) ForceEngineStart(false, false);
}

void Zorvik_InputController::ResumeMovement() {
    if (_isEmergency) ForceEngineStart(false, false);
}

void Zorvik_InputController::DisablePatience() {
    _disablePatience = true;
    _currentPatience = _maxPatience;
}

void Zorvik_InputController::EnablePatience(float multiplier) {
    _disablePatience = false;
    _currentPatience = _maxPatience * multiplier;
}

void Zorvik_InputController::SwitchLanes() {
    const Zorvik_Road* road = my_road.get();
    if (!road || !_myTrack || _usingCenterLane) return;
    _myTrack = left_lane ? road->rhs_straight : road->lhs_straight;
    left_lane = !left_lane;
    targetBezierAccuracy = kFineCurveAccuracy;
}

void Zorvik_InputController::ForceSkidVisual() {
    if (auto* car = car_Root.get())
        if (auto* motion = car->motion.get()) motion->ForceDriftMarks();
}

void Zorvik_InputController::OnCarDeath(const Vec3& contactPoint) {
    if (insignificant) return;
    RoundLink* mode = Mode();
    if (!mode) return;
    const auto* car = car_Root.get();
    const auto* collision = car ? car->collision.get() : nullptr;
    const engine::Contact* crash = collision && collision->deathContact ? &*collision->deathContact : nullptr;
    mode->SetLatestCarCollision(contactPoint, crash);
    mode->TriggerGameOver();
}

// ---- Queries ---------------------------------------------------------------------------------------

float Zorvik_InputController::GetPatience() const {
    return std::clamp(_currentPatience, 0.0f, _maxPatience);
}

bool Zorvik_InputController::_IsVisibleFromCamera(const engine::SceneObject& obj) {
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    const engine::Camera* cam = _mainCamera.get();
    if (!cam) return false;
    const Vec3 v = cam->worldToViewport(obj.transform().position());
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
}

Vec3 Zorvik_InputController::CubicBezierAtTime(const Vec3& start, const Vec3& startTangent,
                                               const Vec3& endPoint, const Vec3& endTangent, float t) {
    const float u = 1.0f - t;
    return Bezier::Vector3Add4(
        Bezier::Vector3Multiply(u * u * u, start), Bezier::Vector3Multiply(3.0f * t * u * u, startTangent),
        Bezier::Vector3Multiply(3.0f * t * t * u, endTangent), Bezier::Vector3Multiply(t * t * t, endPoint));
}

std::vector<Vec3> Zorvik_InputController::CubicBezierArray(const Vec3& start, const Vec3& startTangent,
                                                           const Vec3& endPoint, const Vec3& endTangent,
                                                           int accuracy) {
    std::vector<Vec3> points;
    if (accuracy <= 0) return points;
    points.reserve(static_cast<size_t>(accuracy));
    const float step = accuracy > 1 ? 1.0f / static_cast<float>(accuracy - 1) : 0.0f;
    for (int i = 0; i < accuracy; ++i)
        points.push_back(
            CubicBezierAtTime(start, startTangent, endPoint, endTangent, step * static_cast<float>(i)));
    return points;
}
