/*
 * Builds WAV files byte by byte in memory and checks what SoundClip makes of them: mono 16-bit
 * samples whatever the source format. Bytes that cannot be read give one logged error and a short
 * silent clip, never null, while a cut-off data chunk keeps its whole frames. A round trip through
 * a temporary file covers saving.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Low byte first, as RIFF requires, whatever the byte order of the host.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Reads exactly four characters, so a shorter tag must be padded, as "fmt " is.
void tag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// A WAV with an extra chunk before the format, as many editors write.
std::vector<uint8_t> wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, uint32_t claimedData = 0) {
    std::vector<uint8_t> b;
    tag(b, "RIFF");
    // The overall size stays 0, so these files load only if the reader does not rely on it.
    put32(b, 0);
    tag(b, "WAVE");
    tag(b, "LIST");
    // The size counts three bytes although four follow: RIFF leaves the pad byte out. A reader
    // that skips only three would miss the format chunk.
    put32(b, 3);
    for (uint8_t v : {1, 2, 3, 0}) b.push_back(v);  // odd size, padded
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    // Bytes per second, then bytes per frame: 8-bit stereo at 8000 Hz gives 16000 and 2.
    put32(b, rate * channels * bits / 8);
    put16(b, static_cast<uint16_t>(channels * bits / 8));
    put16(b, bits);
    tag(b, "data");
    // A non-zero claim replaces the true size, which lets a test announce more data than it
    // supplies.
    put32(b, claimedData ? claimedData : static_cast<uint32_t>(data.size()));
    for (uint8_t v : data) b.push_back(v);
    return b;
}

TEST(SoundClipTest, ReadsSampleFormatsAndMixesToMono) {
    LogCapture log;
    // 8-bit stereo: (255, 1) mixes to ~0; (192, 192) is +0.5.
    auto c8 = SoundClip::fromWavBytes("a", wav(1, 2, 8000, 8, {255, 1, 192, 192}));
    ASSERT_EQ(c8->frameCount(), 2);
    EXPECT_EQ(c8->sampleRate(), 8000);
    // 8-bit samples are unsigned around 128: 255 and 1 are +127 and -127 and cancel out, while 192
    // is 64 / 128 = 0.5 of full scale.
    EXPECT_NEAR(c8->samples()[0], 0, 200);
    EXPECT_NEAR(c8->samples()[1], 16384, 200);
    // 24-bit mono: -0.5 full scale.
    auto c24 = SoundClip::fromWavBytes("b", wav(1, 1, 48000, 24, {0x00, 0x00, 0xC0}));
    ASSERT_EQ(c24->frameCount(), 1);
    // The bytes read as 0xC00000, which is -4194304 of 8388608, or -0.5.
    EXPECT_NEAR(c24->samples()[0], -16384, 2);
    // 32-bit float, the second one out of range and clamped.
    std::vector<uint8_t> floats;
    for (float f : {0.25f, 3.0f}) {
        uint32_t bits;
        // Copies the float's bit pattern, where a cast would convert its value.
        std::memcpy(&bits, &f, 4);
        put32(floats, bits);
    }
    // Format 3 is IEEE float: 0.25 becomes 8192, and 3.0 stops at 32767.
    auto cf = SoundClip::fromWavBytes("c", wav(3, 1, 22050, 32, floats));
    ASSERT_EQ(cf->frameCount(), 2);
    EXPECT_NEAR(cf->samples()[0], 8192, 1);
    EXPECT_EQ(cf->samples()[1], 32767);
    EXPECT_EQ(log.records().size(), 0u);
}

TEST(SoundClipTest, ATruncatedDataChunkKeepsWhatIsThere) {
    LogCapture log;
    // 4000 bytes are claimed and five are there: two whole 16-bit frames, 0x4000 and 0xC000, and a
    // stray byte that is dropped without a log entry.
    auto c = SoundClip::fromWavBytes("cut", wav(1, 1, 1000, 16, {0x00, 0x40, 0x00, 0xC0, 0x11}, 4000));
    ASSERT_EQ(c->frameCount(), 2);
    EXPECT_EQ(c->samples()[0], 16384);
    EXPECT_EQ(c->samples()[1], -16384);
    EXPECT_EQ(log.records().size(), 0u);
}

TEST(SoundClipTest, BadFilesLogOnceAndGiveSilence) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"compressed", wav(2, 1, 8000, 4, {1, 2}), "unsupported sample format 2"},
        {"12-bit", wav(1, 1, 8000, 12, {1, 2}), "unsupported bit depth 12"},
        {"no channels", wav(1, 0, 8000, 16, {1, 2}), "no channels"},
    };
    for (auto& c : cases) {
        // A fresh capture per case, so each must log exactly one error of its own.
        LogCapture log;
        auto clip = SoundClip::fromWavBytes("bad", c.bytes);
        EXPECT_EQ(log.count(LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(log.contains(LogLevel::Error, c.reason)) << c.what;
        EXPECT_GT(clip->frameCount(), 0) << c.what;
        EXPECT_EQ(clip->name(), "bad");
    }
}

TEST(SoundClipTest, SavesAndLoadsBack) {
    const fs::path file = fs::temp_directory_path() / ("zorvik-clip-" + std::to_string(getpid()) + ".wav");
    // Holds both 16-bit extremes, so any scaling or clamping on the way out or back would show.
    const std::vector<int16_t> pcm = {0, 1000, -32768, 32767, -5};
    SoundClip clip("Round", 22050, pcm);
    ASSERT_TRUE(clip.saveWav(file));
    auto back = SoundClip::loadWav(file);
    fs::remove(file);
    // The name comes from the file's stem, so "Round" is not kept.
    EXPECT_EQ(back->name(), "zorvik-clip-" + std::to_string(getpid()));
    EXPECT_EQ(back->sampleRate(), 22050);
    EXPECT_EQ(back->samples(), pcm);
    EXPECT_DOUBLE_EQ(back->length(), 5.0 / 22050);
}

TEST(SoundClipTest, AMissingFileLogsAndGivesSilence) {
    LogCapture log;
    auto clip = SoundClip::loadWav("/nonexistent/dir/Honk.wav");
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(clip->name(), "Honk");
    EXPECT_GT(clip->frameCount(), 0);
}

}  // namespace
