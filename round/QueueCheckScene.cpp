/*
 * The first frame puts the game into play with the tutorial and the regular spawning out of the
 * way. From then on each frame offers both lanes their next car, and a lane whose start is still
 * occupied simply tries again on the next frame. Once no car has been added for the settling time,
 * the drivers get their tempers, a single time.
 */
#include "round/QueueCheckScene.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "progression/OnboardingManager.h"
#include "progression/UI.h"
#include "round/GameMode_Zorvik.h"
#include "round/ZorvikScene.h"
#include "traffic/crossroad/BezierSpline.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"
#include "traffic/SpawnManager.h"
#include "traffic/crossroad/TrackLINE.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/crossroad/Zorvik_Road.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::CardinalDirection;
using BriskoTools::VehicleTypeFlag;

namespace {

// Left lane, then right lane, front to back.
constexpr std::array<std::array<VehicleTypeFlag, 3>, 2> kQueues = {{
    {VehicleTypeFlag::VTF_Chicken, VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Taxi},
    {VehicleTypeFlag::VTF_Monster, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_TimeMachine},
}};
// The spawner's clearance round a lane's start.
constexpr float kClearance = 7.0f;
// Long enough for the last car to reach its place.
constexpr float kSettleSeconds = 25.0f;

}  // namespace

void QueueCheckScene::Build(engine::World& world) {
    ZorvikScene::Build(world);
    world.create("QueueCheck").add<QueueCheckScene>();
}

void QueueCheckScene::Register() {
    engine::World::registerScene(kName, Build);
}

// After every first frame, the game mode's reset to idle among them.
void QueueCheckScene::StartPlay() {
    // Set before anything can return early, so the start is attempted once and not repeated.
    _playing = true;
    // The tutorial is turned off in both places that track it, the onboarding and the round flow,
    // before the state changes to playing.
    if (OnboardingManager* onboarding = OnboardingManager::Instance()) onboarding->_hasCompletedTutorialSequence = true;
    GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    if (!mode) return;
    mode->Flow().SetDoTutorialIntro(false);
    // The display as a round's start leaves it: the score shown, the message gone.
    if (UI* ui = mode->gameUI.get()) ui->OnSetStarting();
    mode->SetGameState(BriskoTools::GameState::GS_PLAYING);
    // Only these cars: the spawner's next gap never ends.
    if (SpawnManager* spawner = mode->spawnManager.get()) spawner->_spawnTargetTimer = 1e9f;
}

// Returns nullptr when the lane's start is not free or a needed part is missing, and the caller
// then keeps the same car for its next try. It is called after onFrame has found the game mode and
// its crossroad, which the code below uses unchecked.
BriskoCar_Root* QueueCheckScene::SpawnAtLaneStart(Zorvik_Road& road, bool left, VehicleTypeFlag kind) {
    TrackLINE* lane = (left ? road.lhs_straight : road.rhs_straight).get();
    const engine::SceneObject* spawn = (left ? road.spawn_point : road.spawn_point_2).get();
    VehicleManager* registry = VehicleManager::Instance();
    if (!lane || !spawn || !registry) return nullptr;
    // The curve gives the place along the ground, the spawn point gives the height.
    engine::Vec3 at = lane->bezierSpline->GetPoint(0.0f);
    at.y = spawn->transform().position().y;
    // The cars of the whole road are checked, not just those of this lane, so a car beside the
    // start holds this one back too.
    for (const auto& entry : road.cars_on_road)
        if (const BriskoCar_Root* other = entry.get(); other && glm::length(other->transform().position() - at) < kClearance)
            return nullptr;
    BriskoCar_Root* car = registry->SpawnVehicleAtPosition(at, spawn->transform().rotation(),
                                                           CarTemplates::Find(engine::World::current(), kind));
    Zorvik_InputController* d = car && car->inputController ? car->inputController->As_Zorvik() : nullptr;
    // A car without this controller or a front locator stays where it was spawned, without a lane,
    // but still counts as placed.
    if (!d || !d->frontLocator) return car;
    // The nose on the lane's start, as the spawner places a car.
    const engine::Vec3 nose = d->frontLocator->transform().position();
    // The car moves by the gap between its nose and the lane's start: with the start at x 10 and
    // the nose at x 12, it goes back by 2. The height is left alone.
    car->transform().setPosition(car->transform().position() + engine::Vec3(at.x - nose.x, 0.0f, at.z - nose.z));
    // The road comes first, since AddCarToCurrentRoad is not told which road is meant.
    d->my_road = road;
    d->SetupTrackLine(left, lane, false);
    d->AddCarToCurrentRoad(*car);
    d->target_road = GameMode_Zorvik::Instance()->crossroad->GetOppositeRoadFromDirection(CardinalDirection::CD_South);
    d->DisablePatience();
    return car;
}

void QueueCheckScene::onFrame() {
    if (!_playing) {
        StartPlay();
        return;
    }
    GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    Zorvik_Road* south = mode && mode->crossroad ? mode->crossroad->GetRoad(CardinalDirection::CD_South) : nullptr;
    if (!south) return;
    // Lane 0 is the left one. The index moves on only when a car was really placed, so the order
    // within a lane is kept.
    for (size_t lane = 0; lane < kQueues.size(); ++lane)
        if (_next[lane] < kQueues[lane].size())
            if (BriskoCar_Root* car = SpawnAtLaneStart(*south, lane == 0, kQueues[lane][_next[lane]])) {
                _cars.emplace_back(car);
                ++_next[lane];
                _sinceLast = 0.0f;
            }
    _sinceLast += engine::Time::delta();
    if (!_tempersSet && _sinceLast > kSettleSeconds) SetTempers();
}

// Angry at the front, calm at the back.
void QueueCheckScene::SetTempers() {
    _tempersSet = true;
    // Integer division pairs the cars in order of spawning: 0 and 1 get 0.6, 2 and 3 get 1.9, 4
    // and 5 get 3.2. A pair is one row of the queue as long as both lanes fill in step.
    for (size_t i = 0; i < _cars.size(); ++i)
        if (BriskoCar_Root* car = _cars[i].get())
            car->inputController->As_Zorvik()->SetCurrentPatience(0.6f + 1.3f * static_cast<float>(i / 2));
}
