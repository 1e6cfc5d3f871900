// The synthesis of each sound recipe, one benchmark per clip: what start-up or a first play pays to
// render it, the render stage's limiter included.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/platform/DataPaths.h"

namespace {

void renderOne(benchmark::State& state, const std::string& name, const engine::SoundRecipe& recipe) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundSynth::renderClip(name, recipe));
    state.counters["clip_s"] = engine::SoundSynth::renderClip(name, recipe)->length();
}

[[maybe_unused]] const bool kRegistered = [] {
    std::ifstream in(engine::DataPaths::assetsDir() / "Audio/SoundRecipes.json");
    const auto table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object()) return false;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.key().empty() || it.key()[0] == '_') continue;
        benchmark::RegisterBenchmark(("BM_SynthesiseClip/" + it.key()).c_str(), renderOne, it.key(),
                                     engine::SoundRecipe::fromJson(it.value()))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
