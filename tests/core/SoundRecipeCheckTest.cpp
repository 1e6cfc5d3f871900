// Every sound recipe rendered as the game plays it, held to one bar: clean ends, headroom, seamless
// loops, enough above 200 Hz for a small speaker, and a loudness that suits its sound group's kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/ClipBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/DataPaths.h"

using nlohmann::json;

namespace {

// The speakers of phones and laptops give little below this.
constexpr double kSmallSpeakerHz = 200;
constexpr double kLowestToneHz = 20;
constexpr double kCeilingDb = -1;
constexpr double kMaxDc = 0.001;
constexpr double kMaxEndStep = 0.01;  // first or last sample of a one-shot, of full scale
constexpr double kMaxSeamDb = 1;
constexpr double kLevelWindow = 0.02;         // seconds, for the seam
constexpr double kLoudWindow = 0.4;           // seconds, a momentary loudness
constexpr double kSeamZone[] = {-0.02, 0.1};  // seconds around a loop's start

struct Bar {
    const char* kind;
    double minShareAbove;   // of the energy above kSmallSpeakerHz at the group's lowest pitch
    double loudLo, loudHi;  // dB: momentary loudness on a small speaker at the group's top volume
};
// One row per sfxType of the groups.
const Bar kBars[] = {
    {"Effect", 0.20, -31, -15},
    {"UI", 0.50, -40, -16},
    {"Voice", 0.40, -30, -15},
    {"Music", 0.40, -30, -18},
    {"Ambient", 0.25, -40, -28},  // a bed under the effects
};

const Bar* barFor(const std::string& kind) {
    for (const Bar& b : kBars)
        if (kind == b.kind) return &b;
    return nullptr;
}

// How the groups play a clip.
struct Use {
    std::string kind;
    double volume = 0;  // loudest
    double pitch = 0;   // lowest
};

std::map<std::string, Use> usesByClip() {
    std::map<std::string, Use> out;
    for (const auto& file :
         std::filesystem::directory_iterator(engine::DataPaths::assetsDir() / "Audio/Groups")) {
        std::ifstream in(file.path());
        const json g = json::parse(in);
        for (const json& clip : g.at("Clips")) {
            Use& u = out[clip.get<std::string>()];
            const auto kind = g.at("sfxType").get<std::string>();
            u.kind = u.kind.empty() || u.kind == kind ? kind : "mixed";
            u.volume = std::max(u.volume, g.at("volume").at(1).get<double>());
            const double lo = g.at("pitch").at(0).get<double>();
            u.pitch = u.pitch > 0 ? std::min(u.pitch, lo) : lo;
        }
    }
    return out;
}

// The lowest pitch any tone layer of a recipe reaches, downward sweeps and vibrato included.
double lowestTone(const engine::SoundRecipe& r) {
    using Wave = engine::SoundRecipe::Wave;
    double lowest = 1e9;
    auto visit = [&](const engine::SoundRecipe::Layer& l, double hz) {
        if (l.wave == Wave::Noise) return;
        const double semis = std::min(0.0f, l.sweep) - l.vibrato.depth;
        lowest = std::min(lowest, hz * std::exp2(semis / 12));
    };
    for (const auto& l : r.layers) visit(l, l.freq);
    for (const auto& t : r.tracks)
        for (const auto& n : t.notes)
            for (const auto& l : t.voice) visit(l, l.freq > 0 ? l.freq : n.freq * l.ratio);
    return lowest;
}

using Complex = std::complex<double>;

void fft(std::vector<Complex>& a, bool inverse) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = (inverse ? 2 : -2) * M_PI / static_cast<double>(len);
        const Complex step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            Complex w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    if (inverse)
        for (auto& v : a) v /= static_cast<double>(n);
}

double toDb(double power) {
    return 10 * std::log10(std::max(power, 1e-20));
}

// Mean power of `window` samples starting at each of `starts`, the clip read cyclically (loops) or
// with silence after its end.
std::vector<double> powers(const std::vector<double>& x, size_t window, const std::vector<long>& starts,
                           bool cyclic) {
    const long n = static_cast<long>(x.size());
    std::vector<double> sum(x.size() + 1, 0);
    for (size_t i = 0; i < x.size(); ++i) sum[i + 1] = sum[i] + x[i] * x[i];
    auto range = [&](long a, long b) {  // [a, b) within [0, n]
        a = std::clamp(a, 0L, n), b = std::clamp(b, 0L, n);
        return b > a ? sum[static_cast<size_t>(b)] - sum[static_cast<size_t>(a)] : 0.0;
    };
    std::vector<double> out;
    for (long s : starts) {
        const long w = static_cast<long>(window);
        double e = 0;
        if (cyclic) {
            long a = ((s % n) + n) % n;
            long left = w;
            while (left > 0) {
                const long take = std::min(left, n - a);
                e += range(a, a + take);
                left -= take;
                a = 0;
            }
        } else {
            e = range(s, s + w);
        }
        out.push_back(e / static_cast<double>(window));
    }
    return out;
}

struct Figures {
    double dc = 0, peakDb = -200;
    bool fullScale = false;
    double startStep = 0, endStep = 0;  // one-shots: the first and last sample
    double seamStep = 0, maxStep = 0;   // loops: the jump from the last sample to the first, and elsewhere
    // Loops: how far the seam's level falls under, or rises over, the range it keeps elsewhere.
    double seamDipDb = 0, seamRiseDb = 0;
    double shareAbove = 0;  // of the energy, above a small speaker's floor
    double loudDb = -200;   // momentary, on a small speaker, at the group's volume
    double lowestHz = 0;
};

void measureSamples(const std::vector<double>& x, const std::vector<int16_t>& pcm, Figures& f) {
    for (size_t i = 0; i < x.size(); ++i) {
        f.fullScale = f.fullScale || pcm[i] == 32767 || pcm[i] == -32768;
        f.dc += x[i];
        f.peakDb = std::max(f.peakDb, 20 * std::log10(std::max(std::fabs(x[i]), 1e-10)));
        if (i > 0) f.maxStep = std::max(f.maxStep, std::fabs(x[i] - x[i - 1]));
    }
    f.dc /= static_cast<double>(x.size());
    f.startStep = std::fabs(x.front());
    f.endStep = std::fabs(x.back());
    f.seamStep = std::fabs(x.front() - x.back());
}

// What a small speaker plays of the clip at the lowest pitch its groups play it at: the share of
// the energy, and the loudest 400 ms at the group's top volume.
void measureSmallSpeaker(const std::vector<double>& x, int rate, bool loop, const Use& use, Figures& f) {
    size_t n = 1;
    while (n < x.size()) n <<= 1;
    std::vector<Complex> spectrum(x.begin(), x.end());
    spectrum.resize(n);
    fft(spectrum, false);
    const double floorHz = kSmallSpeakerHz / use.pitch;
    double total = 0, above = 0;
    for (size_t k = 0; k < n; ++k) {
        const double hz = static_cast<double>(std::min(k, n - k)) * rate / static_cast<double>(n);
        const double p = std::norm(spectrum[k]);
        total += p;
        if (hz >= floorHz)
            above += p;
        else
            spectrum[k] = 0;
    }
    f.shareAbove = total > 0 ? above / total : 0;
    fft(spectrum, true);
    std::vector<double> heard(x.size());
    for (size_t i = 0; i < x.size(); ++i) heard[i] = spectrum[i].real();
    const auto window = static_cast<size_t>(kLoudWindow * rate);
    std::vector<long> starts;
    for (long at = loop ? 0 : -static_cast<long>(window); at < static_cast<long>(x.size()); at += rate / 100)
        starts.push_back(at);
    for (double p : powers(heard, window, starts, loop))
        f.loudDb = std::max(f.loudDb, toDb(p) + 20 * std::log10(use.volume));
}

void measureSeam(const std::vector<double>& x, int rate, Figures& f) {
    const auto window = static_cast<size_t>(kLevelWindow * rate);
    const long size = static_cast<long>(x.size());
    const long zoneLo = std::lround(kSeamZone[0] * rate) - static_cast<long>(window);
    const long zoneHi = std::lround(kSeamZone[1] * rate);
    std::vector<long> seam, rest;
    for (long at = 0; at < size; at += rate / 400) {
        const long fromSeam = at > size / 2 ? at - size : at;
        (fromSeam >= zoneLo && fromSeam <= zoneHi ? seam : rest).push_back(at);
    }
    const auto seamP = powers(x, window, seam, true), restP = powers(x, window, rest, true);
    f.seamDipDb = toDb(*std::min_element(restP.begin(), restP.end())) -
                  toDb(*std::min_element(seamP.begin(), seamP.end()));
    f.seamRiseDb = toDb(*std::max_element(seamP.begin(), seamP.end())) -
                   toDb(*std::max_element(restP.begin(), restP.end()));
}

Figures measure(const engine::SoundClip& clip, const engine::SoundRecipe& recipe, const Use& use) {
    Figures f;
    f.lowestHz = lowestTone(recipe);
    const auto& pcm = clip.samples();
    if (pcm.empty()) return f;
    std::vector<double> x(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) x[i] = pcm[i] / 32768.0;
    measureSamples(x, pcm, f);
    measureSmallSpeaker(x, clip.sampleRate(), recipe.loop, use, f);
    if (recipe.loop) measureSeam(x, clip.sampleRate(), f);
    return f;
}

std::string verdict(const Figures& f, bool loop, const Bar& bar) {
    std::ostringstream why;
    if (std::fabs(f.dc) > kMaxDc) why << " DC;";
    if (f.fullScale) why << " full scale;";
    if (f.peakDb >= kCeilingDb) why << " peak over " << kCeilingDb << " dBFS;";
    if (!loop && (f.startStep > kMaxEndStep || f.endStep > kMaxEndStep)) why << " click at an end;";
    if (loop && f.seamStep > f.maxStep) why << " click at the seam;";
    if (loop && std::max(f.seamDipDb, f.seamRiseDb) > kMaxSeamDb) why << " level jumps at the seam;";
    if (f.shareAbove < bar.minShareAbove) why << " too little above " << kSmallSpeakerHz << " Hz;";
    if (f.loudDb < bar.loudLo || f.loudDb > bar.loudHi) why << " loudness out of its band;";
    if (f.lowestHz < kLowestToneHz) why << " a tone below " << kLowestToneHz << " Hz;";
    return why.str().empty() ? "ok" : "FAIL:" + why.str();
}

std::string row(const std::string& name, const Use& use, const Figures& f, bool loop, const std::string& v) {
    char ends[64], seam[64], line[400];
    if (loop) {
        std::snprintf(ends, sizeof ends, "seam step %.3f of %.3f", f.seamStep, f.maxStep);
        std::snprintf(seam, sizeof seam, "%+5.2f/%+5.2f", f.seamDipDb, f.seamRiseDb);
    } else {
        std::snprintf(ends, sizeof ends, "ends %.3f/%.3f", f.startStep, f.endStep);
        std::snprintf(seam, sizeof seam, "-");
    }
    std::snprintf(line, sizeof line,
                  "%-16s | %-7s | %4.2f | %+.4f | %6.2f | %-24s | %-11s | %5.1f %% | %6.1f | %6.1f | %s\n",
                  name.c_str(), use.kind.c_str(), use.pitch, f.dc, f.peakDb, ends, seam, 100 * f.shareAbove,
                  f.loudDb, f.lowestHz, v.c_str());
    return line;
}

class SoundRecipeCheck : public ::testing::Test {
  protected:
    SoundRecipeCheck() { engine::resetStatics(); }
    ~SoundRecipeCheck() override { engine::resetStatics(); }
};

TEST_F(SoundRecipeCheck, EveryRecipeMeetsTheBarOfItsKind) {
    std::ifstream in(engine::DataPaths::assetsDir() / "Audio/SoundRecipes.json");
    const json recipes = json::parse(in);
    const auto uses = usesByClip();
    std::string table =
        "clip | kind | lowest pitch | DC | peak dBFS | clicks | seam dip/rise dB | share above 200 Hz | "
        "loudness dB | lowest tone Hz | verdict\n";
    bool allOk = true;
    for (const std::string& name : engine::ClipBank::recipeNames()) {
        const auto use = uses.find(name);
        if (use == uses.end()) {
            ADD_FAILURE() << name << " is in no sound group, so nothing says how it plays";
            continue;
        }
        const Bar* bar = barFor(use->second.kind);
        if (!bar) {
            ADD_FAILURE() << name << ": no bar for sound kind '" << use->second.kind << "'";
            continue;
        }
        const auto recipe = engine::SoundRecipe::fromJson(recipes.at(name));
        const auto clip = engine::ClipBank::get(name);
        // A silent device trusts the announced length to end the sound.
        EXPECT_EQ(clip->samples().size(), engine::SoundSynth::frameCount(recipe)) << name;
        const Figures f = measure(*clip, recipe, use->second);
        const std::string v = verdict(f, recipe.loop, *bar);
        allOk = allOk && v == "ok";
        table += row(name, use->second, f, recipe.loop, v);
    }
    std::cout << table;
    EXPECT_TRUE(allOk) << table;
}

}  // namespace
