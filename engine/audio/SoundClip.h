// A sound the game can play: mono 16-bit samples at a sample rate, read from WAV or made by the synthesiser.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class SoundClip {
  public:
    SoundClip(std::string name, int sampleRate, std::vector<int16_t> samples);

    // Full scale is 1; anything beyond is clamped.
    static std::shared_ptr<const SoundClip> fromFloats(std::string name, int sampleRate,
                                                       std::span<const float> samples);
    static std::shared_ptr<const SoundClip> silent(std::string name, float seconds, int sampleRate = 22050);

    // PCM (8, 16, 24, 32 bit) or 32-bit float, any channel count (mixed down to mono). A file that
    // cannot be read gives one error line and a short silent clip named after the file.
    static std::shared_ptr<const SoundClip> loadWav(const std::filesystem::path& file);
    static std::shared_ptr<const SoundClip> fromWavBytes(std::string name, std::span<const uint8_t> bytes);
    // 16-bit mono PCM; false (and one error line) when the file cannot be written.
    bool saveWav(const std::filesystem::path& file) const;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int64_t frameCount() const { return static_cast<int64_t>(samples_.size()); }
    // Seconds at pitch 1.
    double length() const;

  private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
