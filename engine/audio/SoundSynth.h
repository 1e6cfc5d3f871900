// The small synthesiser behind the clip bank: renders a SoundRecipe to samples in [-1, 1].
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundClip;

class SoundSynth {
  public:
    // Peaks above this are scaled down to it, so no recipe can clip: a little under -1 dBFS, so
    // that rounding to 16 bits stays under it too.
    static constexpr float kCeiling = 0.89f;
    // Bumped whenever the same recipe would render different samples, so cached clips are made again.
    static constexpr int kVersion = 2;

    // Deterministic for a recipe and seed.
    static std::vector<float> render(const SoundRecipe& recipe, uint32_t seed);
    // How many samples render gives, without rendering them.
    static size_t frameCount(const SoundRecipe& recipe);
    static std::shared_ptr<const SoundClip> renderClip(const std::string& name, const SoundRecipe& recipe);
    // Stable across runs and builds (the noise seed of a recipe without its own).
    static uint32_t nameSeed(const std::string& name);
};

}  // namespace engine
