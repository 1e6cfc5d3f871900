// Forty cars driving the crossroad's lanes under physics: the cost of one simulated frame (car hubs,
// motion forces, the physics step and contacts), and one rendered frame at 720x1280 on the offscreen
// video driver (software GL) under the game camera. CARS_BENCH_SHOT=file.png saves the last frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "round/ZorvikScene.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/content/CrossroadBuilder.h"
#include "traffic/content/CrossroadMeshes.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"
#include "traffic/dev/DevLane_InputController.h"
#include "traffic/crossroad/TrackLINE.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/crossroad/Zorvik_Road.h"

namespace {

using BriskoTools::BriskoCar_Root;
using engine::Vec3;

// Four roads with five lanes each make 20 lanes, so 40 cars put exactly two on each. Another count
// changes how the lanes fill in buildTraffic.
constexpr int kCars = 40;
constexpr double kFrame = 1.0 / 60.0;

// Puts a car that finished its lane back at the lane's start, so the traffic never thins out.
struct LaneLoop : engine::Component {
    engine::Handle<BriskoCar_Root> car;
    engine::Handle<DevLane_InputController> driver;
    void onFrame() override {
        DevLane_InputController* d = driver.get();
        BriskoCar_Root* c = car.get();
        // Either handle may have lost its object, and a car still on its way is left alone.
        if (!d || !c || !d->LaneDone()) return;
        Vec3 start, dir;
        d->lane->GetPointOnSpline(0.0f, start, dir);
        // Only x and z come from the lane; the car keeps its own height. The direction is
        // flattened, so a slope in the lane cannot tilt the car.
        c->transform().setPose(Vec3(start.x, c->transform().position().y, start.z),
                               engine::math::looking(Vec3(dir.x, 0, dir.z)));
        // Without this the car would carry the speed and spin from the end of its lane into the
        // start.
        c->rigidbody->setVelocity(Vec3(0.0f));
        c->rigidbody->setAngularVelocity(Vec3(0.0f));
    }
};

// Lists the lanes road by road, five to a road, in a fixed order that buildTraffic relies on. The
// pointers are borrowed from the group and do not keep the lanes alive.
std::vector<TrackLINE*> lanes(BriskoTools::CrossroadTrackGroup& group) {
    std::vector<TrackLINE*> out;
    for (const auto& road : {group.NorthRoad, group.EastRoad, group.SouthRoad, group.WestRoad})
        for (const auto& lane :
             {road->lhs_straight, road->lhs_left, road->rhs_straight, road->rhs_right, road->center_straight_emergency})
            out.push_back(lane.get());
    return out;
}

// Two cars a lane, one at its start and one a third of the way in, of every kind in turn.
void buildTraffic(engine::World& world) {
    world.system<engine::PhysicsWorld>();
    // Registered first, because CarTemplates::Find looks the kinds up for each spawn below.
    CarTemplates::RegisterAll(world);
    auto& group = CrossroadBuilder::Build(world);
    CrossroadMeshes::Build(world, CrossroadLayout(), VehicleManager::kGroundMarkerHeight);
    auto& registry = world.create("VehicleManager").add<VehicleManager>();
    registry.vehicleFolder = world.create("Vehicles");
    auto& loop = world.create("Loops");
    const std::vector<TrackLINE*> all = lanes(group);
    for (int i = 0; i < kCars; ++i) {
        // Wraps round after the last lane: car 3 and car 23 both get lane 3, the first at 0.0 and
        // the second at 0.3.
        TrackLINE* lane = all[static_cast<size_t>(i % static_cast<int>(all.size()))];
        Vec3 at, dir;
        lane->GetPointOnSpline(i < static_cast<int>(all.size()) ? 0.0f : 0.3f, at, dir);
        // Skips the value 0: car 0 gets kind 1, the numbers climb to kVehicleTypeFlagCount - 1,
        // and the next car starts at 1 again.
        const auto kind = static_cast<BriskoTools::VehicleTypeFlag>(1 + i % (BriskoTools::kVehicleTypeFlagCount - 1));
        BriskoCar_Root* car = registry.SpawnVehicleAtPosition(at, engine::math::looking(Vec3(dir.x, 0, dir.z)),
                                                              CarTemplates::Find(world, kind));
        // The spawned car's own controller gives way to one that follows a lane. The motion must
        // be pointed at the new driver below, or it would go on using the destroyed one.
        engine::destroy(*car->inputController);
        auto& driver = car->object().add<DevLane_InputController>();
        driver.lane = *lane;
        driver.throttle = 0.5f;
        car->motion->UpdateIO_Controller(&driver);
        driver.InitializeComponent(*car);
        auto& l = world.create("Loop", &loop).add<LaneLoop>();
        l.car = *car;
        l.driver = driver;
    }
}

void BM_FortyCarsSimulatedFrame(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    {
        engine::World world;
        buildTraffic(world);
        world.start();
        // 120 frames are two simulated seconds, run before the timed loop so that building and
        // setting off are not measured.
        world.runFrames(120, kFrame);
        auto& physics = world.system<engine::PhysicsWorld>();
        for (auto _ : state) world.frame(kFrame);
        state.counters["cars"] = static_cast<double>(VehicleManager::instance()->list.size());
        state.counters["bodies"] = static_cast<double>(physics.bodyCount());
        state.counters["touching_pairs"] = static_cast<double>(physics.touchingPairs());
        // Worked out, not counted: a sixtieth of a second over a 0.02 second step is about 0.83,
        // so some frames run no step. It has to follow any change of the step length.
        state.counters["steps_per_frame"] = kFrame / 0.02;
    }
    engine::resetStatics();
}
BENCHMARK(BM_FortyCarsSimulatedFrame)->Unit(benchmark::kMicrosecond);

void BM_FortyCarsRenderedFrame(benchmark::State& state) {
    // Must be set before the window is opened, as SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    engine::GlWindow win;
    if (!win.open("CarsBench", 720, 1280, false)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    int w = 0, h = 0;
    win.drawableSize(w, h);
    engine::Screen::setWindowSize(w, h);
    {
        // The inner block ends the world before the window closes, so its clean-up still has a GL
        // context.
        engine::World world;
        const char* shot = std::getenv("CARS_BENCH_SHOT");
        bool last = false;
        // Added before the renderer is first asked for, so the picture is saved ahead of the
        // renderer's own end-of-frame work; the swap hook comes after both.
        world.addHook(engine::FramePhase::Present, [&] {
            if (last && shot) engine::Screen::capture().save(shot);
        });
        auto& renderer = world.system<engine::Renderer>();
        world.addHook(engine::FramePhase::Present, [&win] { win.swap(); });
        ZorvikScene::BuildView(world);
        buildTraffic(world);
        world.start();
        world.runFrames(150, kFrame);
        // Waits for the warm-up's drawing, which would otherwise be charged to the first timed
        // frame. The call inside the loop makes each iteration include its own drawing, since GL
        // may queue commands.
        glFinish();
        for (auto _ : state) {
            world.frame(kFrame);
            glFinish();
        }
        state.counters["meshes"] = renderer.lastFrame().visuals;
        state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
        state.counters["triangles"] = renderer.lastFrame().triangles;
        // One more frame outside the timed loop, so writing the file does not count.
        last = true;
        world.frame(kFrame);
        // Done while the window, and with it the context, is still open.
        renderer.releaseGpu();
    }
    engine::resetStatics();
    win.close();
}
BENCHMARK(BM_FortyCarsRenderedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
