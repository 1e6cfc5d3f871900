/*
 * Reads WAV bytes into mono 16-bit samples, writes them back, and holds either finished samples or
 * a function that renders them later. Parsing walks the chunks, turns each frame into one float
 * and hands the floats to fromFloats. Parse errors travel as exceptions inside the file and become
 * a log line with silence, or a reason string, at the public functions. A deferred clip renders
 * through prepare, which samples calls first, so readers never see a half-made vector.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kFallbackSeconds = 0.1f;

uint32_t readU32(std::span<const uint8_t> b, size_t at) {
    // WAV numbers are little-endian: the bytes 44 AC 00 00 give 44100. Callers check the bounds
    // beforehand.
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t readU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

bool tagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    bool isFloat = false;
};

Format readFormat(std::span<const uint8_t> chunk) {
    // The fields read below end at byte 16. Byte rate and block align, at 8 to 13, are skipped
    // because mixDown works out the frame size itself.
    if (chunk.size() < 16) throw std::runtime_error("format chunk too short");
    Format f;
    uint16_t tag = readU16(chunk, 0);
    f.channels = readU16(chunk, 2);
    f.rate = static_cast<int>(readU32(chunk, 4));
    f.bits = readU16(chunk, 14);
    // Extensible files keep the real format tag at the start of the sub-format GUID.
    if (tag == 0xFFFE && chunk.size() >= 26) tag = readU16(chunk, 24);
    if (tag == 3) {
        f.isFloat = true;
        if (f.bits != 32) throw std::runtime_error("only 32-bit float samples are supported");
    } else if (tag != 1) {
        throw std::runtime_error("unsupported sample format " + std::to_string(tag));
    } else if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
        throw std::runtime_error("unsupported bit depth " + std::to_string(f.bits));
    }
    if (f.channels < 1) throw std::runtime_error("no channels");
    // A rate too large for int turns negative in the cast above and is refused here too.
    if (f.rate < 1 || f.rate > 384000) throw std::runtime_error("bad sample rate " + std::to_string(f.rate));
    return f;
}

float readSample(std::span<const uint8_t> b, size_t at, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 gives
            // about 0.992.
            return (static_cast<float>(b[at]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(readU16(b, at))) / 32768.0f;
        case 24: {
            // The three bytes fill the top of the word so that the shift back down carries the
            // sign: FF FF FF becomes -256, then -1.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(b[at]) << 8 |
                                             static_cast<uint32_t>(b[at + 1]) << 16 |
                                             static_cast<uint32_t>(b[at + 2]) << 24);
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default: {
            uint32_t bits = readU32(b, at);
            if (f.isFloat) {
                float v;
                std::memcpy(&v, &bits, sizeof v);
                // A NaN or infinity would spoil the whole frame's sum in mixDown, so it counts as
                // silence.
                return std::isfinite(v) ? v : 0.0f;
            }
            return static_cast<float>(static_cast<double>(static_cast<int32_t>(bits)) / 2147483648.0);
        }
    }
}

std::vector<float> mixDown(std::span<const uint8_t> data, const Format& f) {
    const size_t bytesPerSample = static_cast<size_t>(f.bits / 8);
    const size_t frameBytes = bytesPerSample * static_cast<size_t>(f.channels);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames. It
    // cannot divide by zero, because readFormat admits only depths of 8 bits or more and at least
    // one channel.
    const size_t frames = data.size() / frameBytes;
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < f.channels; ++c)
            sum += readSample(data, i * frameBytes + static_cast<size_t>(c) * bytesPerSample, f);
        // Averaging, not adding, keeps channels that are all at full scale within full scale.
        out[i] = sum / static_cast<float>(f.channels);
    }
    return out;
}

std::shared_ptr<const SoundClip> parseWav(std::string name, std::span<const uint8_t> b) {
    if (b.size() < 12 || !tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE"))
        throw std::runtime_error("not a RIFF/WAVE file");
    std::optional<Format> format;
    size_t at = 12;
    // Each step needs a whole 8-byte chunk header. Chunks other than the format and the data are
    // passed over, and the first data chunk ends the walk.
    while (at + 8 <= b.size()) {
        const size_t size = readU32(b, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more than the file holds is read as far as it goes (truncated downloads).
        const size_t avail = std::min(size, b.size() - body);
        auto chunk = b.subspan(body, avail);
        if (tagIs(b, at, "fmt ")) format = readFormat(chunk);
        if (tagIs(b, at, "data")) {
            if (!format) throw std::runtime_error("sample data before the format chunk");
            auto floats = mixDown(chunk, *format);
            return SoundClip::fromFloats(std::move(name), format->rate, floats);
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte. A 5-byte chunk
        // with its body at 20 puts the next header at 26. Using avail rather than the claimed size
        // keeps the position from running far past the end.
        at = body + avail + (avail & 1);
    }
    throw std::runtime_error(format ? "no sample data" : "no format chunk");
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

SoundClip::SoundClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)) {
    // The samples are already here, so prepare returns at once and never enters call_once.
    ready_.store(true, std::memory_order_release);
}

SoundClip::SoundClip(std::string name, int sampleRate, Render render)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), render_(std::move(render)) {}

SoundClip::SoundClip(std::string name, int sampleRate, Render render, int64_t frames)
    : SoundClip(std::move(name), sampleRate, std::move(render)) {
    // Zero or more marks the length as known; the default of -1 makes frameCount render the clip
    // to count its samples.
    knownFrames_ = std::max<int64_t>(0, frames);
}

void SoundClip::prepare() const {
    if (ready()) return;
    // Other threads that arrive during the render wait here until it is done. If render_ throws,
    // call_once stays open and the next caller tries again.
    std::call_once(once_, [this] {
        if (render_) samples_ = render_(notes_);
        if (knownFrames_ >= 0 && static_cast<int64_t>(samples_.size()) != knownFrames_) {
            notes_.push_back({LogLevel::Warning, "[Audio] Sound '" + name_ + "' came out " +
                                                     std::to_string(samples_.size()) + " samples long, not " +
                                                     std::to_string(knownFrames_) + "; fitted."});
            // Cuts the surplus or adds silence, so that samples() agrees with the length
            // frameCount has been giving: 98 samples for a known 100 gain two zeros.
            samples_.resize(static_cast<size_t>(knownFrames_), 0);
        }
        // Frees whatever the render function captured, since it will not run again.
        render_ = nullptr;
        // Comes last: a thread that sees ready() return true through its acquire load also sees
        // the finished samples and notes.
        ready_.store(true, std::memory_order_release);
    });
}

const std::vector<int16_t>& SoundClip::samples() const {
    prepare();
    // The exchange lets a single caller through, so the notes are logged once even when several
    // threads ask together.
    if (!notes_.empty() && !reported_.exchange(true))
        for (const LogRecord& n : notes_) Log::write(n.level, n.message);
    return samples_;
}

std::shared_ptr<const SoundClip> SoundClip::fromFloats(std::string name, int sampleRate,
                                                       std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float v = std::isfinite(samples[i]) ? samples[i] : 0.0f;
        // Full scale is lopsided in 16 bits: -1 gives -32768, while 1 gives 32768 and is clamped
        // to 32767. A value of 0.5 gives 16384.
        pcm[i] = static_cast<int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
    }
    return std::make_shared<const SoundClip>(std::move(name), sampleRate, std::move(pcm));
}

std::shared_ptr<const SoundClip> SoundClip::silent(std::string name, float seconds, int sampleRate) {
    const auto frames =
        static_cast<size_t>(std::llround(std::max(0.0, static_cast<double>(seconds)) * sampleRate));
    return std::make_shared<const SoundClip>(std::move(name), sampleRate, std::vector<int16_t>(frames, 0));
}

double SoundClip::length() const {
    return static_cast<double>(frameCount()) / sampleRate_;
}

std::shared_ptr<const SoundClip> SoundClip::fromWavBytes(std::string name, std::span<const uint8_t> bytes) {
    try {
        // The name is copied, not moved, because the handler below still needs it for the message
        // and the silent clip.
        return parseWav(name, bytes);
    } catch (const std::exception& e) {
        Log::error("[Audio] Cannot read sound '" + name + "': " + e.what());
        return silent(std::move(name), kFallbackSeconds);
    }
}

std::shared_ptr<const SoundClip> SoundClip::parseWavBytes(std::string name, std::span<const uint8_t> bytes,
                                                         std::string& why) {
    try {
        return parseWav(std::move(name), bytes);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

std::shared_ptr<const SoundClip> SoundClip::loadWav(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("[Audio] Cannot open sound file " + file.string());
        return silent(std::move(name), kFallbackSeconds);
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromWavBytes(std::move(name), bytes);
}

std::vector<uint8_t> SoundClip::encodeWav(int sampleRate, std::span<const int16_t> pcm) {
    std::vector<uint8_t> out;
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    putTag(out, "RIFF");
    // Counts everything after the first 8 bytes: 36 bytes of header and the samples. Four samples
    // take 8 bytes, so this field holds 44 and the file is 52 bytes long.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    // Format tag 1 is integer PCM, and the 1 after it is the channel count. The rest follow from
    // mono 16-bit: two bytes a frame, hence twice the sample rate in bytes a second.
    putU16(out, 1);
    putU16(out, 1);
    putU32(out, static_cast<uint32_t>(sampleRate));
    putU32(out, static_cast<uint32_t>(sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (int16_t s : pcm) putU16(out, static_cast<uint16_t>(s));
    return out;
}

bool SoundClip::saveWav(const std::filesystem::path& file) const {
    const std::vector<uint8_t> out = encodeWav(sampleRate_, samples());
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
        Log::error("[Audio] Cannot write sound file " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
