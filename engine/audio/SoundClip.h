// A sound the game can play: mono 16-bit samples at a sample rate, read from WAV or made by the synthesiser.
// A deferred clip makes its samples when first needed, once, on whichever thread needs them first.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class SoundClip {
  public:
    // Makes a deferred clip's samples. It may run on a worker thread, so it reports into notes, which
    // the clip logs on the first samples() after it ran.
    using Render = std::function<std::vector<int16_t>(std::vector<LogRecord>& notes)>;

    SoundClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    SoundClip(std::string name, int sampleRate, Render render);
    // A deferred clip whose length is known beforehand, so asking it makes nothing (a silent device
    // only needs to know when a sound would end). The samples are fitted to that count.
    SoundClip(std::string name, int sampleRate, Render render, int64_t frames);
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // Full scale is 1; anything beyond is clamped.
    static std::shared_ptr<const SoundClip> fromFloats(std::string name, int sampleRate,
                                                       std::span<const float> samples);
    static std::shared_ptr<const SoundClip> silent(std::string name, float seconds, int sampleRate = 22050);

    // PCM (8, 16, 24, 32 bit) or 32-bit float, any channel count (mixed down to mono). A file that
    // cannot be read gives one error line and a short silent clip named after the file.
    static std::shared_ptr<const SoundClip> loadWav(const std::filesystem::path& file);
    static std::shared_ptr<const SoundClip> fromWavBytes(std::string name, std::span<const uint8_t> bytes);
    // As fromWavBytes, but nullptr and the reason in why instead of a log line and silence.
    static std::shared_ptr<const SoundClip> parseWavBytes(std::string name, std::span<const uint8_t> bytes,
                                                          std::string& why);
    // 16-bit mono PCM; false (and one error line) when the file cannot be written.
    bool saveWav(const std::filesystem::path& file) const;
    // The bytes saveWav writes.
    static std::vector<uint8_t> encodeWav(int sampleRate, std::span<const int16_t> pcm);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // These make a deferred clip's samples first, unless its length was given.
    const std::vector<int16_t>& samples() const;
    int64_t frameCount() const { return knownFrames_ >= 0 ? knownFrames_ : static_cast<int64_t>(samples().size()); }
    // Seconds at pitch 1.
    double length() const;

    // Whether the samples exist yet.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Makes a deferred clip's samples now, keeping its notes for the next samples() (worker threads).
    void prepare() const;

  private:
    std::string name_;
    int sampleRate_;
    mutable std::vector<int16_t> samples_;
    mutable Render render_;
    int64_t knownFrames_ = -1;
    mutable std::vector<LogRecord> notes_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_{false};
    mutable std::atomic<bool> reported_{false};
};

}  // namespace engine
