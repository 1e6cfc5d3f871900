// The frame loop's own cost: 10,000 components on 1,000 objects, of which 1,000 have a per-frame callback.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/World.h"

namespace {

// Overrides no callback, so it adds to the component count without per-frame work of its own.
struct Idle : engine::Component {};

struct Ticking : engine::Component {
    float acc = 0;
    void onFrame() override { acc += 1.0f; }
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    {
        engine::World world;
        const int objects = 1000;
        for (int i = 0; i < objects; ++i) {
            auto& o = world.create("obj" + std::to_string(i));
            o.add<Ticking>();
            // With the one Ticking above, ten components an object: 1,000 × 10 = 10,000, which the
            // counter's factor of 10 below must match.
            for (int k = 0; k < 9; ++k) o.add<Idle>();
        }
        world.start();
        // One untimed frame first, so whatever only the first frame does stays out of the
        // measurement.
        world.frame(1.0 / 60);
        for (auto _ : state) world.frame(1.0 / 60);
        state.counters["components"] = objects * 10;
        state.counters["per_frame_callbacks"] = objects;
    }
    // Runs after the block above has destroyed the world.
    engine::resetStatics();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
