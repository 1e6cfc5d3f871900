/*
 * Renders sound recipes written as JSON text and checks the samples. SoundRecipe parses the text
 * and refuses bad input by throwing; SoundSynth turns an accepted recipe and a seed into float
 * samples, or into a clip of 16-bit ones. The tests cover length, level, repeatability, the join
 * of a loop, note pitches and the wording of errors. Sample counts follow from the recipe's rate,
 * which is 44100 when it names none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

using namespace engine;
using nlohmann::json;

namespace {

float peakOf(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

// Frames are seconds times rate. Four beats at 120 bpm last 2 s, or 88200; the square layer's
// start, length and release add up to 0.1 + 0.2 + 0.2 = 0.5 s; the 60 bpm notes last 1 s and ring
// 0.5 s more, 1.5 * 8000 = 12000.
TEST(SoundSynthTest, RendersTheRequestedLength) {
    struct Case {
        const char* what;
        const char* recipe;
        size_t frames;
    } cases[] = {
        {"duration", R"({"duration": 0.5, "layers": [{"wave": "sine", "freq": 440}]})", 22050},
        {"beats at a tempo",
         R"({"bpm": 120, "beats": 4, "loop": true, "layers": [{"wave": "saw", "freq": 110}]})", 88200},
        {"a layer's length plus release",
         R"({"layers": [{"wave": "square", "freq": 300, "start": 0.1, "length": 0.2,
                                            "env": {"attack": 0.01, "release": 0.2}}]})",
         22050},
        {"notes to the end of the last release",
         R"({"bpm": 60, "sampleRate": 8000, "tracks": [{"seq": "C4:0.5 -:0.25 E4+G4:0.25",
            "voice": [{"wave": "triangle", "env": {"release": 0.5}}]}]})",
         12000},
        {"duration cuts ringing notes", R"({"duration": 0.1, "tracks": [{"notes": [{"note": "A4", "len": 2}],
                                         "voice": [{"wave": "sine"}]}]})",
         4410},
    };
    for (const auto& c : cases) {
        const auto recipe = SoundRecipe::fromJson(json::parse(c.recipe));
        EXPECT_EQ(SoundSynth::render(recipe, 1).size(), c.frames) << c.what;
    }
}

TEST(SoundSynthTest, StaysWithinFullScaleHoweverHotTheRecipe) {
    const auto recipe = SoundRecipe::fromJson(json::parse(R"({"duration": 0.3, "gain": 4, "layers": [
        {"wave": "square", "freq": 220, "gain": 4}, {"wave": "saw", "freq": 7000, "sweep": 40, "gain": 4},
        {"wave": "noise", "gain": 4}, {"wave": "noise", "freq": 50, "gain": 4, "filter": {"type": "lowpass", "cutoff": 100, "poles": 4}}]})"));
    const auto samples = SoundSynth::render(recipe, 7);
    // Checked before the peak, because std::max(p, NaN) keeps p and peakOf would miss it.
    for (float v : samples) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(peakOf(samples), SoundSynth::kCeiling + 1e-6f);
    EXPECT_GT(peakOf(samples), 0.5f);
    EXPECT_EQ(SoundSynth::render(recipe, 7), samples) << "the same seed gives the same sound";
    const auto clip = SoundSynth::renderClip("Hot", recipe);
    int peak16 = 0;
    for (int16_t v : clip->samples()) peak16 = std::max(peak16, std::abs(int{v}));
    // -1 dB is a factor of about 0.891, so the largest peak that passes is 29204.
    EXPECT_LT(20 * std::log10(peak16 / 32768.0), -1.0) << "under -1 dBFS once rounded to 16 bits";
}

// Root mean square level in dB: ten times the log of the mean square equals twenty times the log
// of its root. The range must lie inside v and count must not be zero.
double rmsDb(const std::vector<float>& v, size_t from, size_t count) {
    double e = 0;
    for (size_t i = from; i < from + count; ++i) e += static_cast<double>(v[i]) * v[i];
    return 10 * std::log10(e / static_cast<double>(count));
}

TEST(SoundSynthTest, LoopsRunSeamlesslyIntoTheirStart) {
    struct Case {
        const char* what;
        const char* recipe;
    } cases[] = {
        // Neither would line up at the seam by chance.
        {"a detuned tone and filtered noise", R"({"duration": 1.0, "loop": true, "layers": [
            {"wave": "saw", "freq": 101.3, "gain": 0.3, "filter": {"type": "lowpass", "cutoff": 800}},
            {"wave": "noise", "gain": 0.3, "filter": {"type": "lowpass", "cutoff": 300, "poles": 2}}]})"},
        // Vibrato lifts the average pitch off the whole cycles the base pitch was rounded to.
        {"a wailing tone", R"({"duration": 4.0, "loop": true, "layers": [
            {"wave": "sine", "freq": 980, "gain": 0.5, "vibrato": {"rate": 0.5, "depth": 6.0}}]})"},
        {"a sweep over the loop", R"({"duration": 1.0, "loop": true, "layers": [
            {"wave": "triangle", "freq": 300.7, "sweep": 7, "gain": 0.5}]})"},
    };
    for (const auto& c : cases) {
        const auto s = SoundSynth::render(SoundRecipe::fromJson(json::parse(c.recipe)), 3);
        // Holds the largest step between neighbours, not an average. Going from the last sample
        // back to the first is one more such step and may not be bigger, or the loop would click.
        float typicalStep = 0;
        for (size_t i = 1; i < s.size(); ++i) typicalStep = std::max(typicalStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), typicalStep) << c.what;
        EXPECT_GT(peakOf(s), 0.05f) << c.what;
        // The seam's crossfade lies at the loop's start; the level there matches the middle's.
        const size_t stretch = 4410;
        // The shortest loop here has 44100 samples, so the middle stretch ends well inside it. A
        // fade that mixed two unrelated signals at half gain would drop by 3 dB at its midpoint.
        const double seam = rmsDb(s, 0, stretch), middle = rmsDb(s, s.size() / 2, stretch);
        EXPECT_NEAR(seam, middle, 1.0) << c.what;
    }
}

TEST(SoundSynthTest, NoteNames) {
    EXPECT_FLOAT_EQ(SoundRecipe::noteFrequency("A4"), 440.0f);
    // Nine semitones below A4: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(SoundRecipe::noteFrequency("C4"), 261.626f, 0.01f);
    EXPECT_NEAR(SoundRecipe::noteFrequency("C5"), 523.251f, 0.01f);
    EXPECT_FLOAT_EQ(SoundRecipe::noteFrequency("C#5"), SoundRecipe::noteFrequency("Db5"));
    // Refused are an empty name, a letter outside the scale, a missing octave, a second octave
    // digit, a lower-case letter and an octave too high.
    for (const char* bad : {"", "H4", "C", "C#", "C44", "c4", "C9"})
        EXPECT_THROW(SoundRecipe::noteFrequency(bad), std::runtime_error) << bad;
}

TEST(SoundSynthTest, BrokenRecipesSayWhy) {
    struct Case {
        const char* recipe;
        const char* reason;
    } cases[] = {
        {R"({"duration": 1})", "no layers"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "atack": 0.1}]})", "unknown field 'atack'"},
        {R"({"layers": [{"wave": "organ", "freq": 440}]})", "unknown wave 'organ'"},
        {R"({"layers": [{"wave": "sine"}]})", "needs a freq"},
        {R"({"layers": [{"wave": "sine", "freq": -5}]})", "'freq' is out of range"},
        {R"({"layers": [{"wave": "sine", "freq": "high"}]})", "'freq' must be a number"},
        {R"({"loop": true, "layers": [{"wave": "sine", "freq": 440}]})", "a loop needs a duration"},
        {R"({"tracks": [{"seq": "C4:x", "voice": [{"wave": "sine"}]}]})", "bad length in note 'C4:x'"},
        {R"({"tracks": [{"seq": "Q4", "voice": [{"wave": "sine"}]}]})", "bad note name 'Q4'"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "filter": {"type": "lowpass"}}]})",
         "filter needs a cutoff"},
        {R"([1, 2])", "recipe must be an object"},
    };
    // Parsing must throw. If it returns, ADD_FAILURE notes it and the loop goes on to the next
    // recipe. The catch takes runtime_error, so the JSON library's own parse error would escape it
    // and fail the test.
    for (const auto& c : cases) {
        try {
            SoundRecipe::fromJson(json::parse(c.recipe));
            ADD_FAILURE() << "accepted " << c.recipe;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
