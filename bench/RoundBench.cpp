// A busy round on the whole game scene, with and without an emergency in progress: the game mode, the spawner at its densest and forty-odd cars
// under the traffic driver (lane following, front rays, patience, scoring, near-miss search) and
// physics. A waiting car is sent on every quarter second and crashes do not end the round, so queues
// stand at every lane while others cross.
#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "progression/OnboardingManager.h"
#include "round/GameMode_Zorvik.h"
#include "round/ZorvikScene.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/SpawnManager.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/emergencies/Emergency.h"
#include "traffic/emergencies/EmergencyBank.h"
#include "traffic/emergencies/EmergencySettings.h"
#include "traffic/emergencies/EmergencyVehicles.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

Zorvik_InputController* DriverOf(const BriskoTools::BriskoCar_Root& car) {
    auto* c = car.inputController.get();
    return c ? c->As_Zorvik() : nullptr;
}

// Sends every car waiting at the centre's edge on, as a quick player would.
struct Releaser : engine::Component {
    void onFrame() override {
        for (const auto& entry : VehicleManager::instance()->list)
            if (auto* car = entry.get())
                if (auto* d = DriverOf(*car); d && !d->can_move && !d->approachingCrossroad)
                    d->ForceEngineStart(true, false);
    }
};

void BuildBusyRound(engine::World& world) {
    ZorvikScene::Build(world);
    world.create("Releaser").add<Releaser>();
    world.start();
    OnboardingManager::Instance()->_hasCompletedTutorialSequence = true;
    GameMode_Zorvik& mode = *GameMode_Zorvik::_Instance();
    SpawnManager& spawner = *mode.spawnManager;
    // Copies take the template's values: no crash ends this round.
    for (auto& templ : spawner._allowedCarVariants) DriverOf(*templ)->insignificant = true;
    spawner.maxCarsPerLane = 6;
    spawner._trafficRound = 7;
    for (const auto& spec : EmergencyVehicles::All())
        DriverOf(*engine::Scene::findTemplate(spec.templateName)->get<BriskoTools::BriskoCar_Root>())->insignificant = true;
    for (auto flag : {BriskoTools::VehicleTypeFlag::VTF_Chicken, BriskoTools::VehicleTypeFlag::VTF_Ghost})
        DriverOf(*CarTemplates::Find(world, flag))->insignificant = true;
    mode._doTutorialIntro = false;
    mode.SetGameState(BriskoTools::GameState::GS_PLAYING);
    // Plain traffic: no event comes unless a case brings one.
    mode.stopRoutine(mode.eventLoopCoroutine);
}

void BM_BusyRoundFrame(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    engine::Audio::forceNullDevice(true);
    engine::Random::shared().seed(5);
    engine::Random::shuffle().seed(6);
    {
        engine::World world;
        BuildBusyRound(world);
        world.runFrames(60 * 40, kFrame);
        for (auto _ : state) world.frame(kFrame);
        state.counters["cars"] = static_cast<double>(VehicleManager::instance()->list.size());
        state.counters["bodies"] = static_cast<double>(world.system<engine::PhysicsWorld>().bodyCount());
    }
    engine::resetStatics();
}
BENCHMARK(BM_BusyRoundFrame)->Unit(benchmark::kMicrosecond);

// Keeps an emergency in progress: as soon as one is over the next variant of the bank comes down the
// next road, warning sign, lane hold, hopping, stomping, abducting and all.
struct EmergencyKeeper : engine::Component {
    size_t next = 0;
    int direction = 0;
    void onFrame() override {
        GameMode_Zorvik& mode = *GameMode_Zorvik::_Instance();
        TrafficEventLoop& events = *mode.eventLoop;
        if (mode.IsEmergencyEvent()) return;
        const auto& bank = events.emergencyBank->bank;
        events._selectedEmergencySettings = bank[next++ % bank.size()];
        mode._emergencyDirection = static_cast<BriskoTools::CardinalDirection>(direction++ % 4);
        events._currentEvent = std::make_shared<Emergency>(events._selectedEmergencySettings->eventDuration);
    }
};

int EmergencyCars() {
    int n = 0;
    for (const auto& entry : VehicleManager::instance()->list)
        if (auto* car = entry.get())
            if (auto* d = DriverOf(*car); d && d->IsEmergencyVehicle()) ++n;
    return n;
}

void BM_EmergencyRoundFrame(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    engine::Audio::forceNullDevice(true);
    engine::Random::shared().seed(5);
    engine::Random::shuffle().seed(6);
    {
        engine::World world;
        BuildBusyRound(world);
        world.create("EmergencyKeeper").add<EmergencyKeeper>();
        world.runFrames(60 * 40, kFrame);
        double emergencyCars = 0.0;
        for (auto _ : state) {
            world.frame(kFrame);
            emergencyCars += EmergencyCars();
        }
        state.counters["cars"] = static_cast<double>(VehicleManager::instance()->list.size());
        state.counters["emergency cars"] = benchmark::Counter(emergencyCars, benchmark::Counter::kAvgIterations);
    }
    engine::resetStatics();
}
BENCHMARK(BM_EmergencyRoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
