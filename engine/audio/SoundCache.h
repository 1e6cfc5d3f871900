// Synthesised clips kept on disk between launches: one 16-bit mono WAV per recipe under
// <cache folder>/sounds/, named by a hash of the recipe, its noise seed and the synthesiser's version,
// so a changed recipe or synthesiser never reads an old file. Safe to use from any thread: it reports
// into notes instead of the log.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class SoundCache {
  public:
    // The file name of a recipe row with its effective noise seed.
    static std::string fileName(const nlohmann::json& row, uint32_t seed);
    // The cached samples, or nothing when there is no file; a file that does not read as this
    // recipe's clip adds a warning to notes and is taken as missing.
    static std::optional<std::vector<int16_t>> read(const std::filesystem::path& file, int sampleRate,
                                                    std::vector<LogRecord>& notes);
    // Written whole or not at all (a temporary file renamed into place); a failure adds a warning.
    static void write(const std::filesystem::path& file, int sampleRate, const std::vector<int16_t>& samples,
                      std::vector<LogRecord>& notes);
};

}  // namespace engine
