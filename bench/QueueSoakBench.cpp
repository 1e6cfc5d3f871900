// Whole rounds of the game's own traffic at its densest (the last traffic round's spawn gaps at full
// difficulty, every kind of vehicle), played twice: once with nobody tapping (drivers give up and
// leave by themselves) and once by the autoplay. It counts what makes a round unfair: two cars of one
// road touching before the centre's edge (a queue that shoves), a queued car touched by one of its
// own road that has gone on (a turning car's tail), and live cars whose centre leaves the road
// surface. All should stay at 0. Rounds end with their crash; one that runs past a few minutes
// of game time is ended by the soak, and counted, as is a next round that never begins. ZORVIK_SOAK_SEED=N
// plays another random stream (11 by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "progression/OnboardingManager.h"
#include "progression/TaskManager.h"
#include "progression/UI.h"
#include "round/DevRoundScript.h"
#include "round/GameMode_Zorvik.h"
#include "round/InGameUI.h"
#include "round/ZorvikScene.h"
#include "traffic/SpawnManager.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/crossroad/CrossroadLayout.h"

namespace {

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRounds = 20;
constexpr double kRoundCap = 240.0;

uint32_t SoakSeed() {
    const char* text = std::getenv("ZORVIK_SOAK_SEED");
    if (!text || !*text) return 11;
    char* end = nullptr;
    const unsigned long seed = std::strtoul(text, &end, 10);
    if (*end != '\0') {
        std::fprintf(stderr, "ZORVIK_SOAK_SEED needs a whole number; playing seed 11\n");
        return 11;
    }
    return static_cast<uint32_t>(seed);
}

Zorvik_InputController* DriverOf(const BriskoCar_Root& car) {
    auto* c = car.inputController.get();
    return c ? c->As_Zorvik() : nullptr;
}

struct Figures {
    std::set<std::pair<int32_t, int32_t>> queueTouches;  // car pairs, by object id
    // Which kinds of touch: one behind the other on a lane, or side by side on the road's two lanes.
    int rearEnd = 0, sideBySide = 0;
    std::set<int32_t> offRoad;                          // cars
    // Queued cars touched by a car of their own road that has left the queue (a turning car's tail):
    // the shove it gives shows up later as queue touches of the car it pushed.
    std::set<std::pair<int32_t, int32_t>> fromOwnRoad;
    // Cars hit by a car of another road (crossing traffic or a wreck) or by an emergency's, and the cars
    // they push in turn: what follows is that crash's doing, not the queue's.
    std::set<int32_t> struck;
    int rounds = 0;
    int capped = 0;
    int stalled = 0;
    int cars = 0;
};
Figures* g_figures = nullptr;

// The round is played; after its crash every car is sent into the pile-up on purpose.
bool Playing() {
    const GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    return mode && mode->gameState == GameState::GS_PLAYING;
}

// Two cars of one road, both still short of the centre and unhurt.
bool InOneQueue(const BriskoCar_Root& a, const BriskoCar_Root& b) {
    const Zorvik_InputController* da = DriverOf(a);
    const Zorvik_InputController* db = DriverOf(b);
    return da && db && !da->_isEmergency && !db->_isEmergency && da->my_road == db->my_road &&
           da->IsApproaching() && db->IsApproaching() && a.IsAlive() && b.IsAlive();
}

// On every car: notes a touch of another car of its own queue.
struct QueueWatch : engine::Component {
    void onContactBegin(const engine::Contact& c) override { Note(c, true); }
    void onContactStay(const engine::Contact& c) override { Note(c, false); }
    void Note(const engine::Contact& c, bool begin) {
        const BriskoCar_Root* self = object().get<BriskoCar_Root>();
        const BriskoCar_Root* other = BriskoTools::BriskoCar_Reference::Resolve(c.otherObject.get());
        if (!g_figures || !Playing() || !self || !other || other == self) return;
        // An emergency's cars come down a road with no eye for the queue: clearing the way for them is the
        // player's task, and nobody taps here.
        const bool fromOutside = !DriverOf(*other) || !DriverOf(*self) || !other->IsAlive() ||
                                 DriverOf(*other)->_isEmergency || DriverOf(*self)->_isEmergency ||
                                 DriverOf(*self)->my_road != DriverOf(*other)->my_road;
        if (fromOutside) {
            g_figures->struck.insert(self->object().id());
            g_figures->struck.insert(other->object().id());
        }
        if (begin && fromOutside && std::getenv("ZORVIK_SOAK_DETAIL") && DriverOf(*self) && DriverOf(*other) &&
            DriverOf(*self)->IsApproaching()) {
            const engine::Vec3 p = self->transform().position();
            const engine::Vec3 q = other->transform().position();
            std::fprintf(
                stderr, "cross %s (%s) at (%.2f, %.2f) hit by %s (state %d, %s, %s) at (%.2f, %.2f) v %.2f\n",
                self->object().name().c_str(), DriverOf(*self)->IsReleased() ? "moving" : "held", p.x, p.z,
                other->object().name().c_str(), static_cast<int>(DriverOf(*other)->GetCrossingState()),
                DriverOf(*other)->_trackCurves ? "turning" : "straight", other->IsAlive() ? "alive" : "dead",
                q.x, q.z, glm::length(other->rigidbody->velocity()));
        }
        const int32_t a = self->object().id(), b = other->object().id();
        // A car pushed by a struck one is part of that crash too.
        if (g_figures->struck.contains(a) || g_figures->struck.contains(b)) {
            g_figures->struck.insert(a);
            g_figures->struck.insert(b);
            return;
        }
        if (!InOneQueue(*self, *other)) {
            const Zorvik_InputController* ds = DriverOf(*self);
            const Zorvik_InputController* dother = DriverOf(*other);
            // A car the player started and stopped again has left the queue too.
            if (!ds->IsApproaching() || dother->IsApproaching() || ds->WasTriggeredByPlayer() ||
                ds->WasStoppedByPlayer() ||
                !g_figures->fromOwnRoad.insert({std::min(a, b), std::max(a, b)}).second ||
                !std::getenv("ZORVIK_SOAK_DETAIL"))
                return;
            const engine::Vec3 p = self->transform().position(), q = other->transform().position();
            std::fprintf(stderr,
                         "own road: %s (held, v %.2f) at (%.2f, %.2f) hit by %s (state %d, %s, %s lane) at "
                         "(%.2f, %.2f) facing (%.2f, %.2f)\n",
                         self->object().name().c_str(), glm::length(self->rigidbody->velocity()), p.x, p.z,
                         other->object().name().c_str(), static_cast<int>(dother->GetCrossingState()),
                         dother->_trackCurves ? "turning" : "straight", dother->left_lane ? "left" : "right",
                         q.x, q.z, other->transform().forward().x, other->transform().forward().z);
            return;
        }
        if (!g_figures->queueTouches.insert({std::min(a, b), std::max(a, b)}).second) return;
        const bool sameLane = DriverOf(*self)->left_lane == DriverOf(*other)->left_lane;
        ++(sameLane ? g_figures->rearEnd : g_figures->sideBySide);
        // ZORVIK_SOAK_DETAIL=1 prints each touch, to find what made it.
        if (!std::getenv("ZORVIK_SOAK_DETAIL")) return;
        const engine::Vec3 d = other->transform().position() - self->transform().position();
        const engine::Vec3 local = self->transform().toLocalDir(d);
        std::fprintf(stderr,
                     "touch %s(%s, v %.2f) at (%.2f, %.2f) & %s(%s, v %.2f) at (%.2f, %.2f): %s, ahead %.2f, "
                     "aside %.2f, yaw apart %.1f\n",
                     self->object().name().c_str(), DriverOf(*self)->IsReleased() ? "moving" : "held",
                     glm::length(self->rigidbody->velocity()), self->transform().position().x,
                     self->transform().position().z, other->object().name().c_str(),
                     DriverOf(*other)->IsReleased() ? "moving" : "held",
                     glm::length(other->rigidbody->velocity()), other->transform().position().x,
                     other->transform().position().z, sameLane ? "same lane" : "next lane", local.z, local.x,
                     engine::math::angleDeg(self->transform().forward(), other->transform().forward()));
    }
};

// The asphalt: both roads' strips (to their ends and beyond, where cars leave) and the centre box.
bool OnRoad(const engine::Vec3& p) {
    const CrossroadLayout layout;
    const float half = layout.halfRoadWidth(), box = layout.centreHalfSize();
    return std::fabs(p.x) <= half || std::fabs(p.z) <= half || (std::fabs(p.x) <= box && std::fabs(p.z) <= box);
}

// Keeps the spawner at its densest, every kind in its pool, and watches every car.
struct DensestTraffic : engine::Component {
    static constexpr int order = -10;
    void onFrame() override {
        SpawnManager* spawner = GameMode_Zorvik::Instance()->spawnManager.get();
        spawner->_trafficRound = static_cast<int>(spawner->roundStopsImpactingSpawnsAt);
        spawner->_trafficDifficulty = spawner->GetCarsToMaxDifficulty();
        for (const auto& entry : VehicleManager::Instance()->list) {
            BriskoCar_Root* car = entry.get();
            if (!car) continue;
            if (!car->object().get<QueueWatch>()) {
                car->object().add<QueueWatch>();
                ++g_figures->cars;
            }
            if (!Playing() || !car->IsAlive() || g_figures->struck.contains(car->object().id()) ||
                OnRoad(car->transform().position()))
                continue;
            if (!g_figures->offRoad.insert(car->object().id()).second || !std::getenv("ZORVIK_SOAK_DETAIL")) continue;
            const Zorvik_InputController* d = DriverOf(*car);
            const engine::Vec3 p = car->transform().position(), f = car->transform().forward();
            std::fprintf(
                stderr,
                "off road %s at (%.2f, %.2f) facing (%.2f, %.2f), v %.2f, state %d, %s, %s lane, t %.3f\n",
                car->object().name().c_str(), p.x, p.z, f.x, f.z, glm::length(car->rigidbody->velocity()),
                d ? static_cast<int>(d->GetCrossingState()) : -1, d && d->IsReleased() ? "moving" : "held",
                d && d->left_lane ? "left" : "right", d ? d->GetUnitProgress() : -1.0f);
        }
    }
};

// Starts every round and taps only the round's first car, which the game needs to begin.
struct NobodyTaps : engine::Component {
    bool pressed = false;
    void onFrame() override {
        if (pressed) {
            engine::Input::injectTouch(0, engine::TouchPhase::Ended, engine::Input::pointerPosition());
            pressed = false;
            return;
        }
        GameMode_Zorvik& mode = *GameMode_Zorvik::Instance();
        const auto* ui = engine::Scene::findFirst<InGameUI>();
        switch (mode.gameState) {
            case GameState::GS_IDLE:
                // Nobody takes prizes either: an empty gift meter brings no prize screen to stand over
                // the next round's first car.
                TaskManager::OnRewardCollect();
                mode.PlayWasPressed();
                break;
            case GameState::GS_START:
                if (BriskoCar_Root* first = mode.Flow().TutorialCar())
                    if (Zorvik_InputController* d = DriverOf(*first);
                        d && !d->IsReleased() && !d->IsApproachingCrossroad()) {
                        const engine::Vec3 at = engine::Camera::main()->worldToScreen(first->transform().position());
                        engine::Input::injectTouch(0, engine::TouchPhase::Began, engine::Vec2(at.x, at.y));
                        pressed = true;
                    }
                break;
            case GameState::GS_ENDING:
                if (ui && ui->GameOverShown() && !mode.GameOver().CanPickUpDuringEnd()) {
                    TaskManager::OnRewardCollect();
                    mode.PlayWasPressed();
                }
                break;
            default:
                break;
        }
    }
};

std::vector<BriskoTools::BriskoCar_Root*> AllKinds(engine::World& world) {
    std::vector<BriskoCar_Root*> kinds;
    for (int f = 1; f <= static_cast<int>(BriskoTools::VehicleTypeFlag::VTF_Reindeer); ++f)
        if (auto* car = CarTemplates::Find(world, static_cast<BriskoTools::VehicleTypeFlag>(f))) kinds.push_back(car);
    return kinds;
}

void Soak(benchmark::State& state, bool autoplay) {
    engine::Log::setConsoleEnabled(false);
    for (auto _ : state) {
        engine::resetStatics();
        engine::Audio::forceNullDevice(true);
        engine::Random::seedAll(SoakSeed());
        Figures figures;
        g_figures = &figures;
        {
            engine::World world;
            world.system<engine::InputSystem>();
            ZorvikScene::Build(world);
            world.create("DensestTraffic").add<DensestTraffic>();
            if (autoplay) {
                world.create("DevRoundScript").add<DevRoundScript>();
            } else {
                world.create("NobodyTaps").add<NobodyTaps>();
            }
            world.start();
            OnboardingManager::Instance()->_hasCompletedTutorialSequence = true;
            GameMode_Zorvik& mode = *GameMode_Zorvik::Instance();
            SpawnManager& spawner = *mode.spawnManager;
            spawner._allowedCarVariants.clear();
            for (BriskoCar_Root* kind : AllKinds(world)) spawner._allowedCarVariants.emplace_back(kind);
            mode.Flow().SetDoTutorialIntro(false);
            while (figures.rounds < kRounds) {
                double t = 0.0;
                while (mode.gameState != GameState::GS_PLAYING && t < kRoundCap) world.frame(kFrame), t += kFrame;
                if (mode.gameState != GameState::GS_PLAYING) {
                    // The next round never began: what stands in the way is a fault of its own.
                    ++figures.stalled;
                    break;
                }
                t = 0.0;
                while (mode.gameState == GameState::GS_PLAYING && t < kRoundCap) world.frame(kFrame), t += kFrame;
                if (mode.gameState == GameState::GS_PLAYING) {
                    ++figures.capped;
                    mode.TriggerGameOver();
                }
                ++figures.rounds;
                if (std::getenv("ZORVIK_SOAK_DETAIL"))
                    std::fprintf(stderr, "round %d: state %d after %.1f s, %d cars so far\n", figures.rounds,
                                 static_cast<int>(mode.gameState), t, figures.cars);
            }
        }
        g_figures = nullptr;
        engine::resetStatics();
        state.counters["seed"] = SoakSeed();
        state.counters["rounds"] = figures.rounds;
        state.counters["rounds_capped"] = figures.capped;
        state.counters["rounds_never_started"] = figures.stalled;
        state.counters["cars"] = figures.cars;
        state.counters["queue_contacts"] = static_cast<double>(figures.queueTouches.size());
        state.counters["rear_end"] = figures.rearEnd;
        state.counters["side_by_side"] = figures.sideBySide;
        state.counters["off_road_cars"] = static_cast<double>(figures.offRoad.size());
        state.counters["hit_by_own_road"] = static_cast<double>(figures.fromOwnRoad.size());
        state.counters["cars_struck"] = static_cast<double>(figures.struck.size());
    }
}

void BM_QueueSoak_NobodyTaps(benchmark::State& state) { Soak(state, false); }
void BM_QueueSoak_Autoplay(benchmark::State& state) { Soak(state, true); }
BENCHMARK(BM_QueueSoak_NobodyTaps)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_QueueSoak_Autoplay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
