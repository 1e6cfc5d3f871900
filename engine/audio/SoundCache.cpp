/*
 * Stores rendered samples as WAV files and reads them back, with the file name serving as the
 * cache key. The name hashes everything that shapes the sound, so nothing in the file has to be
 * compared with the recipe. Neither read nor write throws for a damaged or unwritable file; the
 * caller gets a note and can go on with freshly made samples.
 */
#include "engine/audio/SoundCache.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSynth.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits: stable across runs, builds and machines.
uint64_t hash64(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    // The xor comes before the multiply, as FNV-1a requires, and the product wraps modulo 2^64.
    // The unsigned char keeps bytes above 127 from being sign-extended.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

std::string SoundCache::fileName(const nlohmann::json& row, uint32_t seed) {
    // The dump lists an object's keys in sorted order, so equal recipes hash alike.
    const std::string text =
        "synth " + std::to_string(SoundSynth::kVersion) + " seed " + std::to_string(seed) + " " + row.dump();
    // Sixteen hex digits and the terminator; zero padding gives every name the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash64(text)));
    return std::string(hex) + ".wav";
}

std::optional<std::vector<int16_t>> SoundCache::read(const fs::path& file, int sampleRate,
                                                     std::vector<LogRecord>& notes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto clip = SoundClip::parseWavBytes(file.stem().string(), bytes, why);
    // A good parse leaves why empty, so text here marks the clip as refused even though it was
    // read.
    if (clip && clip->sampleRate() != sampleRate) why = "sample rate " + std::to_string(clip->sampleRate());
    if (!clip || !why.empty()) {
        notes.push_back({LogLevel::Warning, "[Audio] Cached sound " + file.string() + " is unreadable (" + why +
                                                "); it is made again."});
        return std::nullopt;
    }
    return clip->samples();
}

void SoundCache::write(const fs::path& file, int sampleRate, const std::vector<int16_t>& samples,
                       std::vector<LogRecord>& notes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The part file sits beside its target, so the rename stays on one file system, and the
    // process id keeps two running games from sharing it.
    const fs::path part = file.string() + "." + std::to_string(getpid()) + ".part";
    const std::vector<uint8_t> bytes = SoundClip::encodeWav(sampleRate, samples);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(part, file, ec);
    if (ec) {
        fs::remove(part, ec);
        notes.push_back({LogLevel::Warning, "[Audio] Cannot keep sound in the cache at " + file.string() + "."});
    }
}

}  // namespace engine
