/*
 * Turns elapsed time into cars on the crossroad's lanes. UpdateSpawning counts up to the drawn
 * gap, then SpawnTick shuffles the lanes that have room and tries them one after another through
 * SpawnOnLane, which picks a track, has VehicleManager make the car and hands it to its driver.
 * Each car made this way raises _trafficDifficulty, which in turn shortens the next gap and makes
 * turns and double spawns likelier. The first car, the tutorial cars and the emergency groups take
 * their own paths and leave that count alone. The crossroad handle must be set for ordinary, first
 * and tutorial cars, as without it those spawns quietly do nothing.
 */
#include "traffic/SpawnManager.h"

#include <algorithm>

#include "core/Extensions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/FloatText.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "traffic/crossroad/BezierSpline.h"
#include "traffic/car/BriskoCar_LightIndicators.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"
#include "traffic/crossroad/TrackLINE.h"
#include "traffic/RoundLink.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/crossroad/Zorvik_Road.h"
#include "traffic/car/Zorvik_ObjectEmitter.h"
#include "traffic/emergencies/EmergencyCar.h"
#include "traffic/emergencies/EmergencySettings.h"
#include "wardrobe/CostumeSkillManager.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::CardinalDirection;
using BriskoTools::GameState;
using engine::Vec3;
namespace math = engine::math;

namespace {


// With no round running this gives GS_NONE, so neither the cap for the ending nor the start
// position applies.
GameState ModeState() {
    const RoundLink* round = RoundLink::Current();
    return round ? round->GetGameState() : GameState::GS_NONE;
}

// The way a road's cars come in.
Vec3 InwardDirection(CardinalDirection road) {
    // Roads are named by where they lie: the North road is on the +z side, so its cars drive
    // towards -z, and the West road's cars drive towards +x.
    switch (road) {
        case CardinalDirection::CD_North:
            return Vec3(0.0f, 0.0f, -1.0f);
        case CardinalDirection::CD_East:
            return Vec3(-1.0f, 0.0f, 0.0f);
        case CardinalDirection::CD_South:
            return Vec3(0.0f, 0.0f, 1.0f);
        case CardinalDirection::CD_West:
            return Vec3(1.0f, 0.0f, 0.0f);
    }
    // Reached only by a value outside the four roads, which is then treated like South.
    return Vec3(0.0f, 0.0f, 1.0f);
}

// The borders count as in view. Only x and y are tested, so depth plays no part.
bool InView(const Vec3& viewport) {
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

}  // namespace

// Joins the three speed lists without weighting them, so a template entered twice is drawn twice
// as often, and a longer list supplies more of the traffic.
void SpawnManager::onCreated() {
    _allowedCarVariants.clear();
    for (const auto* list : {&vehicleSlowVariants, &vehicleMedVariants, &vehicleFastVariants})
        _allowedCarVariants.insert(_allowedCarVariants.end(), list->begin(), list->end());
    _allDirections = {CardinalDirection::CD_North, CardinalDirection::CD_East, CardinalDirection::CD_South,
                      CardinalDirection::CD_West};
    _allowedDirections = _allDirections;
    _mainCamera = engine::Camera::main();
}

// Looks the camera up again when the cached handle is empty, and may still return null, which
// callers must handle.
engine::Camera* SpawnManager::MainCamera() {
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    return _mainCamera.get();
}

// ---- Difficulty ------------------------------------------------------------------------------------

float SpawnManager::GetCarsToMaxDifficulty() const {
    // With the default values this is 10 cars in round 0, 13 in round 2 and 17.5 from round 5 on,
    // so a later round needs more cars to reach full difficulty.
    return initialCarsToReachMaxDifficulty +
           incrementCarsToReachMaxDifficulty * static_cast<float>(std::min(_trafficRound, 5));
}

float SpawnManager::GetUnitTrafficDifficulty() const {
    const float full = GetCarsToMaxDifficulty();
    // Five cars in round 0 give 5 / 10 = 0.5. A total of zero or less counts as full difficulty,
    // which also avoids dividing by zero.
    return full > 0.0f ? math::clamp01(_trafficDifficulty / full) : 1.0f;
}

float SpawnManager::GetInverseUnitTrafficDifficulty() const {
    return math::clamp01(1.0f - GetUnitTrafficDifficulty());
}

// The gap shrinks with the difficulty inside a round and by a quarter second per round. At u = 0
// in round 0 the base is 2.5 and the gap lies between 2.5 and 3 seconds; at u = 1 in round 7 the
// base is 0.25 and the gap lies between 0.25 and 0.5. Raising roundStopsImpactingSpawnsAt to 8
// would bring the base at u = 1 down to zero.
float SpawnManager::DrawGap(float u, bool rush) const {
    const float v = math::clamp01(1.0f - u);
    const float rounds = std::min(roundStopsImpactingSpawnsAt, static_cast<float>(_trafficRound));
    const float base = 0.5f * v + 2.0f - 0.25f * rounds;
    const float gap = engine::Random::shared().rangeF(base, base + 0.25f * v + 0.25f);
    // Rush hour shortens a 3 second gap to 2 seconds.
    return rush ? gap / 1.5f : gap;
}

// The car count starts over but the round number stays, so the next round opens calmer than this
// one ended, yet with shorter gaps than this one opened with, until the round limit in DrawGap is
// reached.
void SpawnManager::OnEndOfRound() {
    _trafficDifficulty = 0.0f;
    _trafficRound += 1;
}

// The gap counter and the current gap are left as they are, so a wait already under way carries on
// after the reset.
void SpawnManager::ResetDifficulty() {
    _trafficDifficulty = 0.0f;
    _trafficRound = 0;
    _vehiclesSpawnedDuringGameOver = 0;
    _vehiclesQueuedToSpawnCloser = 0;
}

// 99 seconds is longer than any gap DrawGap gives with the default settings, so the next
// UpdateSpawning that gets as far as its timer check runs a tick. The queue is set to 1 rather
// than raised, so repeated calls before that tick still bring only one car in closer.
void SpawnManager::OnForceSpawnCar() {
    _timeSinceLastSpawn = 99.0f;
    _vehiclesQueuedToSpawnCloser = 1;
}

SpawnManager::Direction SpawnManager::GetMostEmptyRoadDirection() const {
    Direction best = CardinalDirection::CD_East;
    size_t fewest = 99;
    const auto* group = crossroad.get();
    if (!group) return best;
    // The index is cast to a direction, so the group's roads must stand in the order of the enum's
    // values. The strict comparison lets the first of equally empty roads win.
    for (size_t i = 0; i < group->roads.size(); ++i) {
        const Zorvik_Road* road = group->roads[i].get();
        if (!road || road->cars_on_road.size() >= fewest) continue;
        fewest = road->cars_on_road.size();
        best = static_cast<Direction>(i);
    }
    return best;
}

BriskoCar_Root* SpawnManager::GetRandomCarVariant() const {
    return GetRandomCarFromList(_allowedCarVariants);
}

// An empty list gives null, which SpawnVehicleAtPosition answers by using the registry's default
// template.
BriskoCar_Root* SpawnManager::GetRandomCarFromList(const std::vector<Car>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::shared().below(static_cast<int>(list.size())))].get();
}

// ---- Lanes -----------------------------------------------------------------------------------------

TrackLINE* SpawnManager::ChooseTrack(Zorvik_Road& road, bool leftLane, bool turns, IndicatorState& state,
                                     Zorvik_Road*& targetRoad) const {
    const auto* group = crossroad.get();
    const Direction d = road.direction;
    if (leftLane) {
        state = turns ? IndicatorState::IS_LeftIndicator : IndicatorState::IS_NoIndicator;
        targetRoad = !group  ? nullptr
                     : turns ? group->GetLeftRoadFromDirection(d)
                             : group->GetOppositeRoadFromDirection(d);
        return (turns ? road.lhs_left : road.lhs_straight).get();
    }
    state = turns ? IndicatorState::IS_RightIndicator : IndicatorState::IS_NoIndicator;
    targetRoad = !group  ? nullptr
                 : turns ? group->GetRightRoadFromDirection(d)
                         : group->GetOppositeRoadFromDirection(d);
    return (turns ? road.rhs_right : road.rhs_straight).get();
}

TrackLINE* SpawnManager::_GetRandomTrackForLane(Zorvik_Road& road, bool leftLane, IndicatorState& state,
                                                Zorvik_Road*& targetRoad, bool turnEnabled) const {
    // The equipped costume scales the chance of a turn, which runs from 0.2 at no difficulty to
    // 0.4 at full. A multiplier of 0.5 at u = 0.5 gives 0.5 x 0.3 = 0.15.
    const float m = CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType::CST_TURN_CHANCE_LESS);
    const bool turns =
        turnEnabled && engine::Random::shared().value01() < m * (0.2f + 0.2f * GetUnitTrafficDifficulty());
    return ChooseTrack(road, leftLane, turns, state, targetRoad);
}

TrackLINE* SpawnManager::_GetStraightTrackForLane(Zorvik_Road& road, bool leftLane, IndicatorState& state,
                                                  Zorvik_Road*& targetRoad, bool turnEnabled) const {
    // Turns are possible here too, with the same 0.2 to 0.4 chance but without the costume's
    // multiplier.
    const bool turns =
        turnEnabled && engine::Random::shared().value01() < 0.2f + 0.2f * GetUnitTrafficDifficulty();
    return ChooseTrack(road, leftLane, turns, state, targetRoad);
}

// Yields at most one entry per lane, so one tick can fill both lanes of a road but never puts two
// cars in the same lane.
std::vector<SpawnManager::SpawnRules> SpawnManager::LaneRules(bool rush) const {
    std::vector<SpawnRules> rules;
    const auto* group = crossroad.get();
    if (!group) return rules;
    const RoundLink* round = RoundLink::Current();
    const Direction emergency = round ? round->EmergencyDirection() : Direction::CD_North;
    // The emergency's road loses both lanes, not just one, while the event runs or its lane is
    // being held back. Without a round this is false, and the North default above has no effect.
    const bool holdLane = round && (round->IsEmergencyEvent() || round->IsDelayingEmergencyLane(emergency));
    for (Direction d : rush ? _allDirections : _allowedDirections) {
        if (holdLane && d == emergency) continue;
        const Zorvik_Road* road = group->GetRoad(d);
        if (!road) continue;
        int left = 0, right = 0;
        for (const Car& entry : road->cars_on_road) {
            const BriskoCar_Root* car = entry.get();
            // Entries whose car is gone, or that have no driver, take up no room in the count.
            const Zorvik_InputController* driver = car ? car->Driver() : nullptr;
            if (driver) ++(driver->left_lane ? left : right);
        }
        // With the default limit of 3, a lane holding two cars is still offered and one holding
        // three is not.
        if (left < maxCarsPerLane) rules.push_back({d, true});
        if (right < maxCarsPerLane) rules.push_back({d, false});
    }
    return rules;
}

// Only cars in the same lane block it; one standing beside the point in the other lane does not.
// The distance includes height, and a car exactly kSpawnClearance away no longer blocks.
bool SpawnManager::LaneBlocked(const Zorvik_Road& road, bool leftLane, const Vec3& at) const {
    for (const Car& entry : road.cars_on_road) {
        const BriskoCar_Root* car = entry.get();
        const Zorvik_InputController* driver = car ? car->Driver() : nullptr;
        if (driver && driver->left_lane == leftLane &&
            math::distance(car->transform().position(), at) < kSpawnClearance)
            return true;
    }
    return false;
}

// Walks from the lane's start towards the crossroad until a point comes into view, then returns
// half a step behind the last point outside. With steps of 4, if 0, 4 and 8 lie outside and 12 is
// visible, the result is 8 - 2 = 6 units in. If no point is visible, all ten are used and the
// result is 36 - 2 = 34 units in.
Vec3 SpawnManager::PositionAtViewEdge(const TrackLINE& lane, Direction road) {
    const BezierSpline* spline = lane.bezierSpline.get();
    const Vec3 start = spline ? spline->GetPoint(0.0f) : lane.transform().position();
    const engine::Camera* cam = MainCamera();
    if (!cam) return start;
    const Vec3 step = InwardDirection(road) * spawnPositionAccuracy;
    int lastOut = -1;
    for (int i = 0; i < spawnPositionIncrement; ++i) {
        if (InView(cam->worldToViewport(start + step * static_cast<float>(i)))) break;
        lastOut = i;
    }
    // The start itself is already visible, so there is no hidden point to fall back to.
    if (lastOut < 0) return start;
    return start + step * static_cast<float>(lastOut) - step * 0.5f;
}

// ---- Spawning --------------------------------------------------------------------------------------

void SpawnManager::PutNoseAt(BriskoCar_Root& car, const Vec3& at) {
    const Zorvik_InputController* driver = car.Driver();
    const engine::SceneObject* nose = driver ? driver->frontLocator.get() : nullptr;
    if (!nose) return;
    const Vec3 delta = at - nose->transform().position();
    car.transform().translate(Vec3(delta.x, 0.0f, delta.z));
}

void SpawnManager::SetUpDriver(BriskoCar_Root& car, Zorvik_Road& road, bool leftLane, TrackLINE* lane,
                               bool curves, IndicatorState state, Zorvik_Road* target) {
    Zorvik_InputController* driver = car.Driver();
    if (!driver) return;
    driver->my_road = road;
    driver->SetupTrackLine(leftLane, lane, curves);
    driver->AddCarToCurrentRoad(car);
    driver->target_road = target;
    if (auto* lights = car.lightIndicators.get()) lights->SetState(state);
    if (auto* motion = car.motion.get()) motion->allow_rev_sound = false;
}

void SpawnManager::UpdateSpawning() {
    const RoundLink* mode = RoundLink::Current();
    const GameState state = ModeState();
    if (state == GameState::GS_ENDING &&
        _vehiclesSpawnedDuringGameOver >= MAX_VEHICLES_SPAWNED_DURING_GAMEOVER)
        return;
    // This comes before the counter is advanced, so the gap stands still during the tutorial
    // instead of running out and releasing a car at once afterwards.
    if (mode && mode->IsMidTutorial()) return;
    _timeSinceLastSpawn += engine::Time::delta();
    if (!(_timeSinceLastSpawn > _spawnTargetTimer)) return;
    const bool rush = mode && mode->IsRushHour();
    // The gap follows the difficulty before this tick's cars.
    const float u = GetUnitTrafficDifficulty();
    // SpawnTick raises _trafficDifficulty, so u has to be read before it for the tick and the new
    // gap to use the same value.
    SpawnTick(rush, u);
    // The counter restarts even when every lane was blocked, so a tick without cars still waits
    // out a full new gap before the next try.
    _timeSinceLastSpawn = 0.0f;
    _spawnTargetTimer = DrawGap(u, rush);
}

int SpawnManager::SpawnTick(bool rush, float u) {
    std::vector<SpawnRules> rules = LaneRules(rush);
    Extensions::Shuffle(rules);
    engine::RandomSource& rng = engine::Random::shared();
    // Two cars need both limits to allow it. This one holds the first two rounds to single cars
    // until more than three have been spawned in the round.
    const int a = _trafficDifficulty > 3.0f || _trafficRound > 1 ? maxCarsSpawnedOnTick : 1;
    // The chance for a pair grows from 0.2 at u = 0 to 0.6 at u = 1; at u = 0.5 it is 0.4.
    const int b = rng.value01() < 0.4f * u + 0.2f ? maxCarsSpawnedOnTick : 1;
    int count = std::min(a, b);
    // In rush hour three ticks in four aim for two cars, whatever the limits above gave; the rest
    // keep the drawn count.
    if (rush && rng.value01() < 0.75f) count = 2;
    const bool ending = ModeState() == GameState::GS_ENDING;
    int spawned = 0;
    for (const SpawnRules& rule : rules) {
        // A second car of the tick would take the pile-up past its ten.
        if (spawned >= count ||
            (ending && _vehiclesSpawnedDuringGameOver >= MAX_VEHICLES_SPAWNED_DURING_GAMEOVER))
            break;
        // A lane that fails does not use up the count, so the next shuffled lane gets its chance.
        if (SpawnOnLane(rule, rush)) ++spawned;
    }
    return spawned;
}

// Returns true only when a car is placed and handed to its driver. The counters change only then,
// so a failed try neither raises the difficulty nor uses up a queued closer spawn.
bool SpawnManager::SpawnOnLane(const SpawnRules& rule, bool rush) {
    auto* group = crossroad.get();
    Zorvik_Road* road = group ? group->GetRoad(rule.Direction) : nullptr;
    VehicleManager* registry = VehicleManager::Instance();
    if (!road || !registry) return false;
    const engine::SceneObject* spawn = (rule.leftLane ? road->spawn_point : road->spawn_point_2).get();
    IndicatorState state = IndicatorState::IS_NoIndicator;
    Zorvik_Road* target = nullptr;
    // Rush hour switches turns off, so its cars all drive straight on.
    TrackLINE* lane = _GetRandomTrackForLane(*road, rule.leftLane, state, target, !rush);
    const BezierSpline* spline = lane ? lane->bezierSpline.get() : nullptr;
    if (!spawn || !spline) return false;
    const GameState gs = ModeState();
    // A forced spawn wins over the start state, and any other car begins at the very start of its
    // lane.
    const float t = _vehiclesQueuedToSpawnCloser > 0 ? kCloserSpawnTime
                    : gs == GameState::GS_START      ? kStartSpawnTime
                                                     : 0.0f;
    Vec3 at = spline->GetPoint(t);
    at.y = spawn->transform().position().y;
    // Checked before the car is made, so a blocked lane costs no instantiation.
    if (LaneBlocked(*road, rule.leftLane, at)) return false;
    BriskoCar_Root* car =
        registry->SpawnVehicleAtPosition(at, spawn->transform().rotation(), GetRandomCarVariant());
    if (!car) return false;
    Zorvik_InputController* driver = car->Driver();
    if (!driver) {
        // The car is already in the registry's list by now, so it has to leave through the
        // registry and not just be destroyed.
        registry->RemoveCarImmediately(car);
        return false;
    }
    PutNoseAt(*car, at);
    // Whether a car may turn right is known only once its template has been drawn and spawned. If
    // it may not, the choice is repeated as straight on, which also replaces the lights and the
    // target road, so all three still agree in SetUpDriver.
    if (state == IndicatorState::IS_RightIndicator && !rule.leftLane && driver->disableRightTurn)
        lane = ChooseTrack(*road, rule.leftLane, false, state, target);
    SetUpDriver(*car, *road, rule.leftLane, lane, static_cast<int>(state) < 2, state, target);
    _trafficDifficulty += 1.0f;
    _vehiclesQueuedToSpawnCloser = std::max(0, _vehiclesQueuedToSpawnCloser - 1);
    if (gs == GameState::GS_ENDING) ++_vehiclesSpawnedDuringGameOver;
    return true;
}

// Puts one car in the South road's left lane, going straight on. It skips the LaneBlocked test and
// the difficulty count, so it suits a road that is still empty.
void SpawnManager::SpawnInitialCar() {
    auto* group = crossroad.get();
    Zorvik_Road* road = group ? group->GetRoad(CardinalDirection::CD_South) : nullptr;
    VehicleManager* registry = VehicleManager::Instance();
    const engine::SceneObject* spawn = road ? road->spawn_point.get() : nullptr;
    if (!spawn || !registry) return;
    IndicatorState state = IndicatorState::IS_NoIndicator;
    Zorvik_Road* target = nullptr;
    TrackLINE* lane = ChooseTrack(*road, true, false, state, target);
    const BezierSpline* spline = lane ? lane->bezierSpline.get() : nullptr;
    if (!spline) return;
    // Before a new player's first game the car starts a quarter of the way along the spline's
    // parameter; otherwise it starts just outside the view and drives in.
    const RoundLink* round = RoundLink::Current();
    Vec3 at = round && round->IsPreFirstGame() ? spline->GetPoint(kPreFirstGameSpawnTime)
                                                  : PositionAtViewEdge(*lane, CardinalDirection::CD_South);
    at.y = spawn->transform().position().y;
    BriskoCar_Root* car = registry->SpawnVehicleAtPosition(
        at, spawn->transform().rotation(), GetRandomCarFromList(vehicleInitialSpawnedVariants));
    if (!car || !car->Driver()) return;
    SetUpDriver(*car, *road, true, lane, false, state, target);
    if (RoundLink* link = RoundLink::Current()) link->OnTutorialCarSpawned(*car);
}

// The South road's left lane: stage 1 turns left (onto the road on the South road's left, West), any
// other stage goes straight on.
void SpawnManager::SpawnTutorialCar(int stage) {
    auto* group = crossroad.get();
    Zorvik_Road* road = group ? group->GetRoad(CardinalDirection::CD_South) : nullptr;
    VehicleManager* registry = VehicleManager::Instance();
    const engine::SceneObject* spawn = road ? road->spawn_point.get() : nullptr;
    if (!spawn || !registry) return;
    IndicatorState state = IndicatorState::IS_NoIndicator;
    Zorvik_Road* target = nullptr;
    TrackLINE* lane = ChooseTrack(*road, true, stage == 1, state, target);
    const BezierSpline* spline = lane ? lane->bezierSpline.get() : nullptr;
    if (!spline) return;
    // The South road runs along z, so the spline supplies only the sideways position of the lane,
    // while the distance from the crossroad is fixed.
    const Vec3 at(spline->GetPoint(kTutorialSpawnTime).x, spawn->transform().position().y, kTutorialSpawnZ);
    engine::Log::info("SpawnManager: Tutorial car spawned at " + engine::text::vec3Text(at));
    // Stage 2 uses the event's own car. A null template, from an empty list or an unset handle,
    // makes the registry use its default.
    BriskoCar_Root* templ = stage == 2                ? eventTutorialVehicleVariant.get()
                            : vehicleVariants.empty() ? nullptr
                                                      : vehicleVariants.front().get();
    BriskoCar_Root* car = registry->SpawnVehicleAtPosition(at, spawn->transform().rotation(), templ);
    Zorvik_InputController* driver = car ? car->Driver() : nullptr;
    if (!driver) return;
    PutNoseAt(*car, at);
    SetUpDriver(*car, *road, true, lane, stage == 1, state, target);
    // The round hears of the car once it has its lane, but before its patience is switched off and
    // its stage is set.
    if (RoundLink* link = RoundLink::Current()) link->OnTutorialCarSpawned(*car);
    driver->DisablePatience();
    driver->FlagAsTutorialCar(stage);
}

// ---- Emergencies -----------------------------------------------------------------------------------

std::vector<BriskoCar_Root*> SpawnManager::SpawnEmergencyOnRoad(const EmergencySettings& settings,
                                                                 const std::vector<EmergencyCar>& layout,
                                                                 Zorvik_Road& road) {
    std::vector<BriskoCar_Root*> cars;
    BriskoCar_Root* leader = nullptr;
    for (size_t i = 0; i < layout.size(); ++i) {
        BriskoCar_Root* car = _SpawnEmergencyCarOnRoad(layout[i], road, i + 1 == layout.size());
        if (!car) continue;
        // The leader is the first car actually made, not necessarily slot 0: if slot 0 fails, slot
        // 1 leads. When the settings ask for it, each later car is given the leader as its
        // _limitedCar.
        if (!leader) {
            leader = car;
        } else if (settings.limitSpeedToFirstSpawnedCar) {
            if (Zorvik_InputController* driver = car->Driver()) driver->_limitedCar = leader;
        }
        cars.push_back(car);
    }
    return cars;
}

BriskoCar_Root* SpawnManager::_SpawnEmergencyCarOnRoad(const EmergencyCar& slot, Zorvik_Road& road, bool last) {
    VehicleManager* registry = VehicleManager::Instance();
    const engine::SceneObject* spawn = road.spawn_point.get();
    // The central lane takes precedence, and the slot's side and turn flags matter only without
    // it.
    TrackLINE* lane = slot.useCentralLane ? road.center_straight_emergency.get()
                      : slot.lhs          ? (slot.turns ? road.lhs_left : road.lhs_straight).get()
                                          : (slot.turns ? road.rhs_right : road.rhs_straight).get();
    const BezierSpline* spline = lane ? lane->bezierSpline.get() : nullptr;
    if (!registry || !spawn || !spline) return nullptr;
    const RoundLink* round = RoundLink::Current();
    // In the tutorial the group starts at a fixed point of the lane, regardless of the camera. No
    // LaneBlocked test is made in either case, so emergency cars appear even behind waiting
    // traffic.
    Vec3 at = round && round->IsMidTutorial() ? spline->GetPoint(kTutorialEmergencySpawnTime)
                                            : PositionAtViewEdge(*lane, road.direction);
    // A positive offset starts the slot further back, away from the crossroad; the road's own
    // object is not turned, so its inward direction stands for its forward axis.
    at -= InwardDirection(road.direction) * slot.starting_offset;
    // The height is set last, so neither the spline nor the offset can change it.
    at.y = spawn->transform().position().y;
    BriskoCar_Root* car = registry->SpawnVehicleAtPosition(at, spawn->transform().rotation(), slot.car.get());
    Zorvik_InputController* driver = car ? car->Driver() : nullptr;
    if (!driver) {
        if (car) registry->RemoveCarImmediately(car);
        return nullptr;
    }
    PutNoseAt(*car, at);
    // The driver is set up here rather than through SetUpDriver, because the slot itself goes to
    // SetupTrackLine and supplies the lights. AddCarToCurrentRoad is not called on this path, and
    // no target road is set.
    driver->FlagAsEmergency();
    driver->my_road = road;
    driver->SetupTrackLine(false, lane, false, &slot);
    if (auto* lights = car->lightIndicators.get()) lights->SetState(slot.indicatorState);
    if (auto* motion = car->motion.get()) motion->allow_rev_sound = false;
    // Only the last car of a group drops pick-ups.
    if (!last)
        if (auto* emitter = car->object().get<Zorvik_ObjectEmitter>()) engine::destroy(*emitter);
    return car;
}
