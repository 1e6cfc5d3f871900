// A busy round on the whole game scene, headless and rendered. Held fixed: exactly 40 cars (the
// spawner tops the round up one car at a time and never past 40), under the game's own traffic
// driver (lane following, front rays, patience, scoring, near-miss search), spawner and physics;
// a waiting car is sent on every frame and crashes do not end the round, so queues stand at every
// lane while others cross. Timing starts ten game seconds after the round first holds 40 cars and
// runs a fixed window of frames, reported per frame. The seeds are fixed (ZORVIK_BENCH_SEED=N plays
// another stream). The plain round has no traffic events; its emergency case keeps one emergency
// after another in progress among the 40.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "bench/BenchWindow.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "core/SaveManager.h"
#include "progression/OnboardingManager.h"
#include "round/CollectableObject.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "progression/UI.h"
#include "round/ZorvikScene.h"
#include "round/pickups/PickupTemplates.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/RagdollController_Conductor.h"
#include "traffic/SpawnManager.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/emergencies/Emergency.h"
#include "traffic/emergencies/EmergencyBank.h"
#include "traffic/emergencies/EmergencySettings.h"
#include "traffic/emergencies/EmergencyVehicles.h"
#include "traffic/scenery/Crossroad_Visual.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr size_t kCars = 40;
constexpr int kSettleFrames = 60 * 10;
constexpr int kMaxWarmUpFrames = 60 * 300;
constexpr int kWindowFrames = 60 * 30;
constexpr int kRenderedWindowFrames = 60 * 2;

size_t CarCount() {
    return VehicleManager::Instance()->list.size();
}

Zorvik_InputController* DriverOf(const BriskoTools::BriskoCar_Root& car) {
    auto* c = car.inputController.get();
    return c ? c->As_Zorvik() : nullptr;
}

// Sends every car waiting at the centre's edge on, as a quick player would.
struct Releaser : engine::Component {
    void onFrame() override {
        for (const auto& entry : VehicleManager::Instance()->list)
            if (auto* car = entry.get())
                if (auto* d = DriverOf(*car); d && !d->IsReleased() && !d->IsApproachingCrossroad())
                    d->ForceEngineStart(true, false);
    }
};

// Lets the spawner tick at once while the round is short of its cars, and never while it is full.
struct TopUp : engine::Component {
    engine::Handle<SpawnManager> spawner;
    void onFrame() override {
        if (SpawnManager* s = spawner.get()) s->_timeSinceLastSpawn = CarCount() < kCars ? 1e9f : -1e9f;
    }
};

void BuildBusyRound(engine::World& world) {
    ZorvikScene::Build(world);
    world.create("Releaser").add<Releaser>();
    world.start();
    OnboardingManager::Instance()->_hasCompletedTutorialSequence = true;
    GameMode_Zorvik& mode = *GameMode_Zorvik::Instance();
    SpawnManager& spawner = *mode.spawnManager;
    // Copies take the template's values: no crash ends this round.
    for (auto& templ : spawner._allowedCarVariants) DriverOf(*templ)->insignificant = true;
    spawner.maxCarsPerLane = 6;
    spawner.maxCarsSpawnedOnTick = 1;
    spawner._trafficRound = 7;
    world.create("TopUp").add<TopUp>().spawner = spawner;
    for (const auto& entry : EmergencyVehicles::All())
        DriverOf(*engine::Scene::findTemplate(entry.templateName)->get<BriskoTools::BriskoCar_Root>())->insignificant = true;
    for (auto flag : {BriskoTools::VehicleTypeFlag::VTF_Chicken, BriskoTools::VehicleTypeFlag::VTF_Ghost})
        DriverOf(*CarTemplates::Find(world, flag))->insignificant = true;
    mode.Flow().SetDoTutorialIntro(false);
    mode.SetGameState(BriskoTools::GameState::GS_PLAYING);
    // Plain traffic: no event comes unless a case brings one.
    mode.StopEventLoop();
}

// Until the round first holds its 40 cars, then ten game seconds more; false if it never fills.
bool WarmUp(engine::World& world) {
    int i = 0;
    for (; i < kMaxWarmUpFrames && CarCount() < kCars; ++i) world.frame(kFrame);
    if (CarCount() < kCars) return false;
    for (int k = 0; k < kSettleFrames; ++k) world.frame(kFrame);
    return true;
}

// The busy round built and filled; false, with the benchmark told why, if it never fills.
bool ReadyBusyRound(engine::World& world, benchmark::State& state) {
    BuildBusyRound(world);
    if (WarmUp(world)) return true;
    state.SkipWithError("the round never held 40 cars");
    return false;
}

// Its own function, so an instruction counter can collect exactly the measured frames
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame(engine::World& world) {
    world.frame(kFrame);
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds per frame of the plain busy round's window in this process, for the ratio the
// heavier busy rounds report beside their own figure.
std::optional<double> g_plainFrameCpu;

// Builds, fills and runs the plain busy round's window outside any benchmark loop (and outside
// MeasuredFrame, so an instruction count of the other bench leaves it out), when it has not run yet.
void MeasurePlainRoundOnce() {
    if (g_plainFrameCpu) return;
    bench::SeedAndSilence();
    {
        engine::World world;
        BuildBusyRound(world);
        if (WarmUp(world)) {
            const double start = ThreadCpuSeconds();
            for (int i = 0; i < kWindowFrames; ++i) world.frame(kFrame);
            g_plainFrameCpu = (ThreadCpuSeconds() - start) / kWindowFrames;
        }
    }
    engine::resetStatics();
}

struct CarRange {
    size_t least = kCars, most = 0;
    void note() {
        least = std::min(least, CarCount());
        most = std::max(most, CarCount());
    }
    void report(benchmark::State& state) const {
        state.counters["cars_min"] = static_cast<double>(least);
        state.counters["cars_max"] = static_cast<double>(most);
    }
};

// The timed window of a headless bench, with the range of cars it held; gives the main thread's CPU
// seconds a frame.
double MeasureWindow(benchmark::State& state, engine::World& world) {
    CarRange cars;
    const double start = ThreadCpuSeconds();
    for (auto _ : state) {
        MeasuredFrame(world);
        cars.note();
    }
    cars.report(state);
    return (ThreadCpuSeconds() - start) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_BusyRoundFrame(benchmark::State& state) {
    bench::SeedAndSilence();
    {
        engine::World world;
        if (!ReadyBusyRound(world, state)) return;
        g_plainFrameCpu = MeasureWindow(state, world);
        state.counters["bodies"] = static_cast<double>(world.system<engine::PhysicsWorld>().bodyCount());
    }
    engine::resetStatics();
}
BENCHMARK(BM_BusyRoundFrame)->Iterations(kWindowFrames)->Unit(benchmark::kMicrosecond);

// Keeps an emergency in progress: as soon as one is over the next variant of the bank comes down the
// next road, warning sign, lane hold, hopping, stomping, abducting and all.
struct EmergencyKeeper : engine::Component {
    size_t next = 0;
    int direction = 0;
    void onFrame() override {
        GameMode_Zorvik& mode = *GameMode_Zorvik::Instance();
        TrafficEventLoop& events = mode.Events();
        if (mode.IsEmergencyEvent()) return;
        const auto& bank = events.emergencyBank->bank;
        events._selectedEmergencySettings = bank[next++ % bank.size()];
        mode._emergencyDirection = static_cast<BriskoTools::CardinalDirection>(direction++ % 4);
        events._currentEvent = std::make_shared<Emergency>(events._selectedEmergencySettings->eventDuration);
    }
};

size_t EmergencyCars() {
    size_t n = 0;
    for (const auto& entry : VehicleManager::Instance()->list)
        if (auto* car = entry.get())
            if (auto* d = DriverOf(*car); d && d->IsEmergencyVehicle()) ++n;
    return n;
}

// The plain busy round with one emergency after another among its 40 cars.
void BM_EmergencyRoundFrame(benchmark::State& state) {
    bench::SeedAndSilence();
    {
        engine::World world;
        if (!ReadyBusyRound(world, state)) return;
        world.create("EmergencyKeeper").add<EmergencyKeeper>();
        for (int k = 0; k < kSettleFrames; ++k) world.frame(kFrame);
        CarRange cars;
        double emergencyCars = 0.0;
        for (auto _ : state) {
            MeasuredFrame(world);
            cars.note();
            emergencyCars += static_cast<double>(EmergencyCars());
        }
        cars.report(state);
        state.counters["emergency_cars"] = benchmark::Counter(emergencyCars, benchmark::Counter::kAvgIterations);
    }
    engine::resetStatics();
}
BENCHMARK(BM_EmergencyRoundFrame)->Iterations(kWindowFrames)->Unit(benchmark::kMicrosecond);

// The same round with forty coins and gems lying on the road, which the traffic drives over or pushes; they
// are put down once the round holds its cars and given two seconds to land. x_plain: its CPU time
// per frame over that of the plain busy round's latest run in this process (run first when the
// filter left it out); asleep: pick-ups whose bodies sleep at the end.
void BM_BusyRoundFrameWithPickups(benchmark::State& state) {
    MeasurePlainRoundOnce();
    bench::SeedAndSilence();
    {
        engine::World world;
        if (!ReadyBusyRound(world, state)) return;
        engine::Rng place(11);
        for (int i = 0; i < 40; ++i) {
            engine::SceneObject& templ =
                *world.findTemplate(i % 5 == 0 ? PickupTemplates::kGem : PickupTemplates::kCoin);
            const engine::Vec3 at(place.rangeF(-6.5f, 6.0f), 0.3f, place.rangeF(-9.5f, 9.5f));
            world.instantiate(templ, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        for (int k = 0; k < 120; ++k) world.frame(kFrame);
        const double perFrame = MeasureWindow(state, world);
        if (g_plainFrameCpu) state.counters["x_plain"] = perFrame / *g_plainFrameCpu;
        const auto pickups = world.findAll<CollectableObject>();
        int asleep = 0;
        for (const CollectableObject* p : pickups)
            if (const auto* b = p->object().get<engine::Body>()) asleep += b->sleeping() ? 1 : 0;
        state.counters["pickups"] = static_cast<double>(pickups.size());
        state.counters["asleep"] = asleep;
    }
    engine::resetStatics();
}
BENCHMARK(BM_BusyRoundFrameWithPickups)->Iterations(kWindowFrames)->Unit(benchmark::kMicrosecond);

// The same round with the conductor thrown as his ragdoll and two drivers' ragdolls limp beside him,
// all three flung at once when the round holds its cars; the figures of 15 bodies each lie on the
// road where the traffic runs into them. x_plain: its CPU time per frame over the plain busy round's,
// as for the pick-ups (1.5 at most).
void BM_BusyRoundFrameWithRagdolls(benchmark::State& state) {
    MeasurePlainRoundOnce();
    bench::SeedAndSilence();
    {
        engine::World world;
        if (!ReadyBusyRound(world, state)) return;
        Conductor_Static& conductor = *GameMode_Zorvik::Instance()->conductor;
        conductor.TriggerRagdoll(conductor.transform().position() + engine::Vec3(0.0f, 0.0f, -1.0f), 215.0f);
        for (const engine::Vec3 at : {engine::Vec3(-2.5f, 3.0f, 2.0f), engine::Vec3(2.5f, 3.0f, -2.0f)}) {
            engine::SceneObject& copy = world.instantiate(*world.findTemplate("Ragdoll_Driver0"), at,
                                                          engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            auto* driver = copy.get<RagdollController_Conductor>();
            driver->ActivateRagdoll();
            driver->AddForce(at + engine::Vec3(1.0f, 0.0f, 1.0f), 90.0f);
        }
        for (int k = 0; k < 60; ++k) world.frame(kFrame);
        const auto ragdolls = world.findAll<RagdollController_Conductor>();
        // Share of the window's frames in which a figure's root body slept.
        double asleep = 0.0;
        auto countAsleep = [&] {
            for (const RagdollController_Conductor* r : ragdolls)
                if (const engine::Body* b = r->PartBody(0)) asleep += b->sleeping() ? 1.0 : 0.0;
        };
        CarRange cars;
        const double start = ThreadCpuSeconds();
        for (auto _ : state) {
            MeasuredFrame(world);
            cars.note();
            countAsleep();
        }
        const double perFrame = (ThreadCpuSeconds() - start) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        cars.report(state);
        if (g_plainFrameCpu) state.counters["x_plain"] = perFrame / *g_plainFrameCpu;
        state.counters["asleep"] = asleep / static_cast<double>(std::max<size_t>(1, ragdolls.size()) * kWindowFrames);
        state.counters["ragdolls"] = static_cast<double>(ragdolls.size());
        state.counters["bodies"] = static_cast<double>(world.system<engine::PhysicsWorld>().bodyCount());
    }
    engine::resetStatics();
}
BENCHMARK(BM_BusyRoundFrameWithRagdolls)->Iterations(kWindowFrames)->Unit(benchmark::kMicrosecond);


// The same round drawn at 720x1280 on the offscreen video driver (software GL), every frame
// finished before the next, with the town round the crossroad (scenery 1) or without it (0).
// BUSY_ROUND_SHOT=file.png saves the last frame to look at.
void BM_BusyRoundRenderedFrame(benchmark::State& state) {
    CarRange cars;
    bench::RenderedFrames(
        state, "RoundBench", "BUSY_ROUND_SHOT",
        [&state](engine::World& world) -> const char* {
            BuildBusyRound(world);
            // Filling the round is not what this measures: the camera sees nothing meanwhile.
            engine::Camera* camera = engine::Camera::main();
            const uint32_t mask = camera ? camera->cullingMask() : 0;
            if (camera) camera->setCullingMask(0);
            const bool filled = WarmUp(world);
            if (camera) camera->setCullingMask(mask);
            // Hidden only after it has rolled, so both runs draw the same random numbers and play the same round.
            if (state.range(0) == 0)
                for (Crossroad_Visual* town : engine::Scene::findAll<Crossroad_Visual>()) town->object().setActive(false);
            if (!filled) return "the round never held 40 cars";
            for (int i = 0; i < 30; ++i) world.frame(kFrame);
            return nullptr;
        },
        [&cars] { cars.note(); },
        [&cars, &state](const engine::Renderer& renderer) {
            cars.report(state);
            state.counters["meshes"] = renderer.lastFrame().visuals;
            state.counters["triangles"] = renderer.lastFrame().triangles;
        });
}
BENCHMARK(BM_BusyRoundRenderedFrame)
    ->ArgName("scenery")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kRenderedWindowFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The idle menu over the empty crossroad, drawn at 720x1280 on the offscreen video driver (software GL):
// the title, the player's card, Play between the jobs and settings buttons.
// MENU_SHOT=file.png saves the last frame to look at.
bool MenuIn() { return UI::Instance() && UI::Instance()->MenuItemsShown(); }

void BM_MenuRenderedFrame(benchmark::State& state) {
    bench::RenderedFrames(
        state, "MenuBench", "MENU_SHOT",
        [](engine::World& world) -> const char* {
            return bench::MenuAtRest(world, MenuIn) ? nullptr : "the menu never came in";
        },
        [] {}, [](const engine::Renderer&) {});
}
BENCHMARK(BM_MenuRenderedFrame)->Iterations(kRenderedWindowFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
