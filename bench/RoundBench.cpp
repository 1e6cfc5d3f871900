// A busy round on the whole game scene: the game mode, the spawner at its densest and forty-odd cars
// under the traffic driver (lane following, front rays, patience, scoring, near-miss search) and
// physics. A waiting car is sent on every quarter second and crashes do not end the round, so queues
// stand at every lane while others cross.
#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "progression/OnboardingManager.h"
#include "round/GameMode_Zorvik.h"
#include "round/CollectableObject.h"
#include "round/ZorvikScene.h"
#include "round/pickups/PickupTemplates.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/SpawnManager.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"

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
    mode._doTutorialIntro = false;
    mode.SetGameState(BriskoTools::GameState::GS_PLAYING);
}

// The busy round warmed up for 40 s, then setUp, then one frame per iteration; report adds counters.
template <class SetUp, class Report>
void RunBusyRound(benchmark::State& state, SetUp setUp, Report report) {
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    engine::Audio::forceNullDevice(true);
    engine::Random::shared().seed(5);
    engine::Random::shuffle().seed(6);
    {
        engine::World world;
        BuildBusyRound(world);
        world.runFrames(60 * 40, kFrame);
        setUp(world);
        for (auto _ : state) world.frame(kFrame);
        report(world);
        state.counters["cars"] = static_cast<double>(VehicleManager::instance()->list.size());
    }
    engine::resetStatics();
}

void BM_BusyRoundFrame(benchmark::State& state) {
    RunBusyRound(
        state, [](engine::World&) {},
        [&state](engine::World& world) {
            state.counters["bodies"] = static_cast<double>(world.system<engine::PhysicsWorld>().bodyCount());
        });
}
BENCHMARK(BM_BusyRoundFrame)->Unit(benchmark::kMicrosecond);

// The same busy round with forty coins and gems lying on the road, which the traffic pushes around.
void BM_BusyRoundFrameWithPickups(benchmark::State& state) {
    RunBusyRound(
        state,
        [](engine::World& world) {
            engine::Rng place(11);
            for (int i = 0; i < 40; ++i) {
                engine::SceneObject& templ =
                    *world.findTemplate(i % 5 == 0 ? PickupTemplates::kGem : PickupTemplates::kCoin);
                const engine::Vec3 at(place.rangeF(-6.5f, 6.0f), 0.3f, place.rangeF(-9.5f, 9.5f));
                world.instantiate(templ, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            world.runFrames(120, kFrame);
        },
        [&state](engine::World& world) {
            const auto pickups = world.findAll<CollectableObject>();
            int asleep = 0;
            for (const CollectableObject* p : pickups)
                if (const auto* b = p->object().get<engine::Body>()) asleep += b->sleeping() ? 1 : 0;
            state.counters["pickups"] = static_cast<double>(pickups.size());
            state.counters["asleep"] = asleep;
        });
}
BENCHMARK(BM_BusyRoundFrameWithPickups)->Unit(benchmark::kMicrosecond);

}  // namespace
