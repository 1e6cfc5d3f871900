// One rendered frame at 720x1280 on the offscreen video driver (software GL): a crossroad of road
// slabs with 40 small cars driving across, seen by the game's top-down orthographic camera, with and
// without sun shadows, and with the town's scenery round it or without.
// RENDER_BENCH_SHOT=file.png saves the last frame to look at.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "bench/BenchWindow.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "traffic/content/SceneryContent.h"
#include "traffic/crossroad/CrossroadLayout.h"

namespace {

using engine::Color;
using engine::Vec3;

// Moves by a fixed sixtieth of a second per frame, the same step the benchmark passes to the
// world, so positions depend only on how many frames have run.
struct Driving : engine::Component {
    Vec3 velocity{0.0f};
    void onFrame() override {
        Vec3 p = transform().position() + velocity * (1.0f / 60.0f);
        // Shifting by the full 24-unit span keeps the overshoot: x = 12.05 becomes -11.95, so
        // spacing between cars in a lane survives the wrap.
        if (p.x > 12.0f) p.x -= 24.0f;
        if (p.x < -12.0f) p.x += 24.0f;
        if (p.z > 20.0f) p.z -= 40.0f;
        if (p.z < -20.0f) p.z += 40.0f;
        transform().setPosition(p);
    }
};

// Builds three submeshes in the order body, glass, tyres; buildScene lists its materials in that
// same order, so the two must change together.
std::shared_ptr<engine::Mesh> carMesh() {
    engine::MeshBuilder b;
    b.color(Color{1, 1, 1, 1}).box(Vec3(0.9f, 0.35f, 1.8f), Vec3(0, 0.3f, 0));
    b.nextSubmesh().color(Color{0.75f, 0.85f, 0.95f, 1}).box(Vec3(0.75f, 0.3f, 0.9f), Vec3(0, 0.62f, -0.1f));
    b.nextSubmesh().color(Color{0.12f, 0.12f, 0.14f, 1});
    // Wheel centres sit 0.18 up, equal to the cylinder's radius, so the tyres touch y = 0.
    for (float x : {-0.47f, 0.47f})
        for (float z : {-0.55f, 0.55f})
            b.place(Vec3(x, 0.18f, z), engine::math::euler(Vec3(0, 0, 90))).cylinder(0.18f, 0.12f, 8);
    return b.build("Car");
}

void buildScene(engine::World& world) {
    auto& camObj = world.create("Camera");
    camObj.transform().setPose(Vec3(0, 30, 0), engine::math::euler(Vec3(90, 0, 0)));
    auto& cam = camObj.add<engine::Camera>();
    cam.setMain(true);
    cam.setOrthographicSize(16.0f);
    cam.setClearColor(Color{0.36f, 0.62f, 0.33f, 1});
    world.create("Sun").add<engine::Light>(engine::LightType::Directional, Color{1, 0.96f, 0.9f, 1}, 0.7f)
        .transform().setRotation(engine::math::euler(Vec3(55, -30, 0)));

    // The slab is 0.2 thick and placed at y = -0.1, which puts its top at y = 0, where the cars
    // stand.
    auto slab = engine::Mesh::box(Vec3(4, 0.2f, 4));
    auto asphalt = engine::Material::create("Asphalt", Color{0.3f, 0.31f, 0.33f, 1});
    // Nine 4-unit slabs spaced 4 apart cover -18 to 18 without gaps.
    for (int i = -4; i <= 4; ++i) {
        world.create("RoadNS").add<engine::MeshVisual>(slab, asphalt).transform().setPosition(Vec3(0, -0.1f, i * 4.0f));
        // The north-south strip already has a slab at the centre; a second would lie in exactly
        // the same place.
        if (i != 0)
            world.create("RoadEW").add<engine::MeshVisual>(slab, asphalt).transform().setPosition(Vec3(i * 4.0f, -0.1f, 0));
    }
    auto car = carMesh();
    const Color paints[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.9f, 0.9f, 0.9f, 1}};
    std::shared_ptr<engine::Material> bodies[4];
    for (int k = 0; k < 4; ++k) bodies[k] = engine::Material::create("Paint", paints[k]);
    auto glass = engine::Material::create("Glass", Color{1, 1, 1, 1});
    auto tyre = engine::Material::create("Tyre", Color{1, 1, 1, 1});
    // The index picks axis by i % 2, lane by (i / 2) % 2 and row by i / 4. Car 7 runs east-west in
    // lane -1, row 1: along = -14.2, so x = -8.52. The ten rows end at 16.2, within Driving's wrap
    // limits on both axes.
    for (int i = 0; i < 40; ++i) {
        auto& o = world.create("Car");
        const bool northSouth = i % 2 == 0;
        const float lane = (i / 2) % 2 == 0 ? 1.0f : -1.0f;
        const float along = -18.0f + static_cast<float>(i / 4) * 3.8f;
        o.transform().setPose(northSouth ? Vec3(lane, 0, along) : Vec3(along * 0.6f, 0, lane),
                              engine::math::euler(Vec3(0, northSouth ? (lane > 0 ? 0 : 180) : (lane > 0 ? 270 : 90), 0)));
        auto& v = o.add<engine::MeshVisual>(car);
        // Axis and lane also repeat every four cars, so each paint belongs to one lane of one
        // road.
        v.setMaterials({bodies[i % 4], glass, tyre});
        // Reads the heading from the pose set above, so setPose must come first.
        o.add<Driving>().velocity = o.transform().forward() * 4.0f;
    }
}

void BM_RenderFrame(benchmark::State& state) {
    // Must be set before the window opens; the final 1 replaces a value already in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    engine::GlWindow win;
    const char* samples = std::getenv("RENDER_BENCH_SAMPLES");
    if (!bench::OpenWindow(state, win, "RenderBench", samples ? std::atoi(samples) : engine::GlWindow::kAutoSamples))
        return;
    {
        // The inner block destroys the world before the statics are reset and the window closes.
        engine::World world;
        const char* shot = std::getenv("RENDER_BENCH_SHOT");
        // Stays false through the timed loop and turns true for one extra frame afterwards,
        // keeping the screenshot out of the timing.
        bool last = false;
        bench::AddLastFrameShot(world, shot, last);
        auto& renderer = world.system<engine::Renderer>();
        renderer.setShadowsEnabled(state.range(0) != 0);
        world.addHook(engine::FramePhase::Present, [&win] { win.swap(); });
        buildScene(world);
        if (state.range(1) != 0) SceneryContent::Build(world, CrossroadLayout(), 0.0f);
        world.start();
        // An untimed first frame takes the one-off setup cost, and glFinish keeps its GL work from
        // spilling into the first iteration.
        world.frame(1.0 / 60);
        glFinish();
        for (auto _ : state) {
            world.frame(1.0 / 60);
            // Waits for the GL work to complete; otherwise an iteration could end with drawing
            // still pending.
            glFinish();
        }
        // These counters describe the last timed frame alone, not an average.
        state.counters["meshes"] = renderer.lastFrame().visuals;
        state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
        state.counters["triangles"] = renderer.lastFrame().triangles;
        last = true;
        world.frame(1.0 / 60);
        renderer.releaseGpu();
    }
    engine::resetStatics();
    win.close();
}
// Arguments: sun shadows on (1) or off (0); the scenery placed (1) or not (0).
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"shadows", "scenery"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
