// The whole game scene in a headless world, seeded, with taps injected through the engine's input and
// helpers to find, place and release cars. Analytics go to a recorder, preferences to memory.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "progression/OnboardingManager.h"
#include "progression/SettingsMenu.h"
#include "progression/UI.h"
#include "round/InGameUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "round/GameMode_Zorvik.h"
#include "round/ZorvikScene.h"
#include "tests/support/WorldFixture.h"
#include "traffic/crossroad/BezierSpline.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"
#include "traffic/SpawnManager.h"
#include "traffic/crossroad/TrackLINE.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/crossroad/Zorvik_Road.h"

namespace test {

class RoundFixture : public WorldFixture {
  protected:
    using Car = BriskoTools::BriskoCar_Root;
    using GameState = BriskoTools::GameState;

    // tutorial false marks the in-round tutorial as played before the first round.
    void Build(bool tutorial = false, int64_t seed = 7) {
        engine::Random::shared().seed(seed);
        engine::Random::shuffle().seed(seed + 1);
        BuildScene();
        if (!tutorial) OnboardingManager::Instance()->_hasCompletedTutorialSequence = true;
        frames(2);
        // The boot sequence holds input back (a new player's intro starts the round by itself).
        RunUntil([] { return !OnboardingManager::Instance()->BootSequenceRunning(); }, 12.0);
        engine::Random::shared().seed(seed);
        engine::Random::shuffle().seed(seed + 1);
    }

    // The game scene started in the current world, its first frames still to come.
    void BuildScene() {
        auto recorder = std::make_unique<engine::RecordingAnalytics>();
        analytics = recorder.get();
        engine::Analytics::install(std::move(recorder));
        ZorvikScene::Build(*world);
        world->start();
        settings = SettingsMenu::Instance();
    }

    // A new launch: a new world, every static back to its start.
    void FreshWorld() {
        world.reset();
        engine::resetStatics();
        engine::Audio::forceNullDevice(true);
        world = std::make_unique<engine::World>();
    }

    GameMode_Zorvik& mode() const { return *GameMode_Zorvik::Instance(); }
    GameState state() const { return mode().gameState; }
    VehicleManager& registry() const { return *VehicleManager::Instance(); }
    SpawnManager& spawner() const { return *mode().spawnManager; }
    BriskoTools::CrossroadTrackGroup& crossroad() const { return *mode().crossroad; }
    Zorvik_Road& road(BriskoTools::CardinalDirection d) const { return *crossroad().GetRoad(d); }

    static Zorvik_InputController* driver(const Car& car) { return car.Driver(); }

    // A press this frame and its release the next, at a screen point.
    // The interface hears it too, as the app's loop passes touches on.
    void tapAt(const engine::Vec2& screen) {
        engine::Input::injectTouch(0, engine::TouchPhase::Began, screen);
        engine::ui::Ui::feedPointer(0, engine::TouchPhase::Began, screen);
        frames(1);
        engine::Input::injectTouch(0, engine::TouchPhase::Ended, screen);
        engine::ui::Ui::feedPointer(0, engine::TouchPhase::Ended, screen);
        frames(1);
    }
    engine::Vec2 screenOf(const engine::Vec3& point) const {
        const engine::Vec3 s = engine::Camera::main()->worldToScreen(point);
        return {s.x, s.y};
    }
    void tapCar(const Car& car) { tapAt(screenOf(car.transform().position())); }
    // Away with the game-over card when it shows, then a click on the Play button once it has come to rest.
    // A new player's intro has started the round by itself: no Play to click.
    void clickPlay() {
        if (state() == GameState::GS_START) return;
        if (auto* card = engine::Scene::findFirst<InGameUI>(); card && card->GameOverShown()) {
            // The card slides in before it takes the tap.
            std::optional<engine::Vec2> at;
            for (int i = 0; i < 120 && !(at = card->GameOverCardPoint()); ++i) frames(1);
            if (at) tapAt(*at);
        }
        std::optional<engine::Vec2> play;
        for (int i = 0; i < 240 && !(play = UI::Instance()->PlayButtonPoint()); ++i) frames(1);
        ASSERT_TRUE(play.has_value()) << "the Play button never came to rest";
        tapAt(*play);
    }

    // From idle to play: Play, then the first car tapped.
    void StartRound() {
        clickPlay();
        Car* first = mode().Flow().TutorialCar();
        ASSERT_NE(first, nullptr);
        tapCar(*first);
        ASSERT_EQ(state(), GameState::GS_PLAYING);
    }

    // Play with no traffic of its own and no tutorial: the spawner's next gap never ends.
    void QuietPlay() {
        mode().Flow().SetDoTutorialIntro(false);
        mode().SetGameState(GameState::GS_PLAYING);
        spawner()._spawnTargetTimer = 1e9f;
    }

    // A car set up as the spawner does, on a road's straight lane at spline time t.
    Car* SpawnCar(BriskoTools::CardinalDirection d, bool leftLane, float t = 0.15f,
                  BriskoTools::VehicleTypeFlag kind = BriskoTools::VehicleTypeFlag::VTF_RedCar) {
        Zorvik_Road& r = road(d);
        TrackLINE* lane = (leftLane ? r.lhs_straight : r.rhs_straight).get();
        const engine::SceneObject* spawn = (leftLane ? r.spawn_point : r.spawn_point_2).get();
        engine::Vec3 at = lane->bezierSpline->GetPoint(t);
        at.y = spawn->transform().position().y;
        Car* car = registry().SpawnVehicleAtPosition(at, spawn->transform().rotation(),
                                                     CarTemplates::Find(*world, kind));
        Zorvik_InputController* dr = driver(*car);
        dr->my_road = r;
        dr->SetupTrackLine(leftLane, lane, false);
        dr->AddCarToCurrentRoad(*car);
        dr->target_road = crossroad().GetOppositeRoadFromDirection(d);
        return car;
    }

    // The live car waiting at the centre's edge that has waited longest, or nullptr.
    Car* WaitingCar() const {
        Car* best = nullptr;
        for (const auto& entry : registry().list) {
            Car* car = entry.get();
            const Zorvik_InputController* d = car ? driver(*car) : nullptr;
            if (!d || !car->IsAlive() || d->IsReleased() || d->IsApproachingCrossroad()) continue;
            if (!best || d->GetPatience() < driver(*best)->GetPatience()) best = car;
        }
        return best;
    }

    // Frames of 1/64 s until done() or the time runs out; true when done() held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64.0); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    engine::RecordingAnalytics* analytics = nullptr;
    SettingsMenu* settings = nullptr;
};

}  // namespace test
