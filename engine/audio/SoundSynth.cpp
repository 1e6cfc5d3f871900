#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundClip.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

using Envelope = SoundRecipe::Envelope;
using Filter = SoundRecipe::Filter;
using Layer = SoundRecipe::Layer;
using Note = SoundRecipe::Note;
using Track = SoundRecipe::Track;
using Wave = SoundRecipe::Wave;
using LfoShape = SoundRecipe::LfoShape;
using FilterKind = SoundRecipe::FilterKind;

constexpr double kTwoPi = 6.283185307179586;
// Seam of a looping layer that runs the whole clip: its overrun is faded into its head.
constexpr double kSeamSeconds = 0.08;
// Every one-shot ends on a short fade, in case its last sound was cut mid-wave.
constexpr double kTailFadeSeconds = 0.004;
constexpr double kDcCutoffHz = 18;

// One layer sounding once: either a clip layer, or a voice layer for one note.
struct Instance {
    const Layer* layer;
    double start;    // seconds into the clip
    double noteOff;  // seconds after start
    float freq;      // Hz before sweep and vibrato
    float gain;
    bool spansLoop;  // a looping clip's layer that sounds all the way round
};

// Removes the step of a band-limited edge (saw and square would otherwise alias harshly).
float polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float triangleAt(double phase) {
    double p = phase + 0.25;
    p -= std::floor(p);
    return static_cast<float>(1.0 - 4.0 * std::fabs(p - 0.5));
}

float lfoAt(LfoShape shape, double phase) {
    switch (shape) {
        case LfoShape::Triangle:
            return triangleAt(phase);
        case LfoShape::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        default:
            return static_cast<float>(std::sin(kTwoPi * phase));
    }
}

// A modulation's value, -1..1, at a sample. The sine turns by a fixed rotation from one sample to
// the next, anchored afresh every block and wherever the samples jump (a loop's wrap), so it never
// drifts: a sin() per sample was most of a modulated layer's cost.
class Lfo {
  public:
    Lfo(LfoShape shape, double hz, int rate) : shape_(shape), cyclesPerSample_(hz / rate) {
        stepCos_ = std::cos(kTwoPi * cyclesPerSample_);
        stepSin_ = std::sin(kTwoPi * cyclesPerSample_);
    }

    double at(size_t sample) {
        if (shape_ != LfoShape::Sine) return lfoAt(shape_, phaseAt(sample));
        if (sample != next_ || sample % kAnchorEvery == 0) {
            const double angle = kTwoPi * phaseAt(sample);
            cos_ = std::cos(angle);
            sin_ = std::sin(angle);
        } else {
            const double c = cos_ * stepCos_ - sin_ * stepSin_;
            sin_ = sin_ * stepCos_ + cos_ * stepSin_;
            cos_ = c;
        }
        next_ = sample + 1;
        return sin_;
    }

  private:
    static constexpr size_t kAnchorEvery = 1024;

    double phaseAt(size_t sample) const {
        const double cycles = static_cast<double>(sample) * cyclesPerSample_;
        return cycles - std::floor(cycles);
    }

    LfoShape shape_;
    double cyclesPerSample_;
    double stepCos_, stepSin_;
    double cos_ = 1, sin_ = 0;
    size_t next_ = static_cast<size_t>(-1);
};

float envelopeAt(const Envelope& e, double t, double noteOff) {
    auto held = [&e](double u) {
        if (u < e.attack) return u / e.attack;
        if (u < e.attack + e.decay) {
            const double p = 1.0 - (u - e.attack) / e.decay;
            return e.sustain + (1.0 - e.sustain) * p * p;
        }
        return static_cast<double>(e.sustain);
    };
    if (t < noteOff) return static_cast<float>(held(t));
    if (e.release <= 0) return 0.0f;
    const double p = 1.0 - (t - noteOff) / e.release;
    return p > 0 ? static_cast<float>(held(noteOff) * p * p) : 0.0f;
}

// Whole cycles over the loop, so the wave ends in the phase it began in.
float lockToLoop(float hz, double loopSeconds) {
    if (hz <= 0) return hz;
    return static_cast<float>(std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds);
}

class Oscillator {
  public:
    Oscillator(Wave wave, float duty, uint32_t seed) : wave_(wave), duty_(duty), rng_(seed) {
        from_ = noise();
        to_ = noise();
    }

    // Advances by one sample at freq/rate cycles.
    float next(double dt) {
        const double t = phase_;
        float v = 0;
        switch (wave_) {
            case Wave::Sine:
                v = static_cast<float>(std::sin(kTwoPi * t));
                break;
            case Wave::Saw:
                v = static_cast<float>(2.0 * t - 1.0) - polyBlep(t, dt);
                break;
            case Wave::Square: {
                double off = t + 1.0 - duty_;
                off -= std::floor(off);
                v = (t < duty_ ? 1.0f : -1.0f) + polyBlep(t, dt) - polyBlep(off, dt) - (2.0f * duty_ - 1.0f);
                break;
            }
            case Wave::Triangle:
                v = triangleAt(t);
                break;
            case Wave::Noise:
                // Without a frequency: white; with one, smooth random steps at that rate (rumble, crackle).
                v = dt <= 0 ? noise() : from_ + (to_ - from_) * static_cast<float>(t);
                break;
        }
        phase_ += dt;
        if (phase_ >= 1.0) {
            phase_ -= std::floor(phase_);
            from_ = to_;
            to_ = noise();
        }
        return v;
    }

  private:
    float noise() { return rng_.value01() * 2.0f - 1.0f; }

    Wave wave_;
    float duty_;
    Rng rng_;
    double phase_ = 0;
    float from_ = 0, to_ = 0;
};

class FilterChain {
  public:
    FilterChain(const std::vector<Filter>& filters, int rate, double span)
        : filters_(filters), rate_(rate), span_(span) {
        for (const auto& f : filters_) {
            state_.emplace_back(static_cast<size_t>(f.poles), 0.0f);
            coeffs_.push_back(coefficient(f, 0));
        }
    }

    float process(float x, double t) {
        for (size_t i = 0; i < filters_.size(); ++i) {
            const Filter& f = filters_[i];
            // An exp per sample and filter was most of a filtered layer's cost: a fixed cutoff works
            // its coefficient out once, a sweeping one every few samples, far too often to hear.
            if (f.cutoffEnd > 0 && samples_ % kSweepEvery == 0) coeffs_[i] = coefficient(f, t);
            const float a = coeffs_[i];
            for (float& s : state_[i]) {
                s += a * (x - s);
                x = f.kind == FilterKind::LowPass ? s : x - s;
            }
        }
        ++samples_;
        return x;
    }

  private:
    static constexpr size_t kSweepEvery = 8;

    float coefficient(const Filter& f, double t) const {
        double hz = f.cutoff;
        if (f.cutoffEnd > 0 && span_ > 0)
            hz = f.cutoff * std::pow(f.cutoffEnd / f.cutoff, std::min(1.0, t / span_));
        hz = std::min(hz, rate_ * 0.45);
        return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / rate_));
    }

    const std::vector<Filter>& filters_;
    int rate_;
    double span_;
    std::vector<std::vector<float>> state_;
    std::vector<float> coeffs_;
    size_t samples_ = 0;
};

// The layer's pitch at t seconds into it, sweep and vibrato (the LFO's value there) included.
double pitchAt(const Layer& l, float freq, double sweepTime, double t, double vibrato, int rate) {
    double hz = freq;
    double semis = sweepTime > 0 ? l.sweep * std::min(1.0, t / sweepTime) : 0.0;
    if (l.vibrato.depth > 0) semis += l.vibrato.depth * vibrato;
    if (semis != 0) hz *= std::exp2(semis / 12.0);
    return std::min(hz, rate * 0.45);
}

// A looping layer's cycles per sample over one loop, scaled so the loop holds a whole number of
// cycles. Rounding the base pitch alone is not enough: vibrato and sweeps move the average away
// from it, and a fractional cycle makes the seam's crossfade cancel.
std::vector<double> loopSteps(const Layer& l, float freq, float vibRate, double sweepTime, size_t frames,
                              int rate) {
    std::vector<double> steps(frames);
    Lfo vibrato(l.vibrato.shape, vibRate, rate);
    const bool bends = l.sweep != 0 || l.vibrato.depth > 0;
    double cycles = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        steps[i] =
            (bends ? pitchAt(l, freq, sweepTime, t, vibrato.at(i), rate) : std::min(freq, rate * 0.45f)) /
            rate;
        cycles += steps[i];
    }
    if (cycles > 0) {
        const double scale = std::max(1.0, std::round(cycles)) / cycles;
        for (double& s : steps) s *= scale;
    }
    return steps;
}

// The layer's own samples, from its start, `count` long. A layer spanning a loop runs on the loop's
// clock past its end, so its overrun repeats its head.
std::vector<float> renderInstance(const Instance& in, size_t count, int rate, size_t loopFrames,
                                  uint32_t seed) {
    const Layer& l = *in.layer;
    const double loopSeconds = static_cast<double>(loopFrames) / rate;
    float vibRate = l.vibrato.rate, tremRate = l.tremolo.rate;
    if (in.spansLoop) {
        vibRate = lockToLoop(vibRate, loopSeconds);
        tremRate = lockToLoop(tremRate, loopSeconds);
    }
    const double sweepTime = l.sweepTime > 0 ? l.sweepTime : in.noteOff;
    const bool bends = l.sweep != 0 || l.vibrato.depth > 0;
    std::vector<double> steps;
    if (in.spansLoop) steps = loopSteps(l, in.freq, vibRate, sweepTime, loopFrames, rate);
    const double flatStep = std::min(static_cast<double>(in.freq), rate * 0.45) / rate;
    Oscillator osc(l.wave, l.duty, seed);
    FilterChain filters(l.filters, rate, in.noteOff);
    Lfo vibrato(l.vibrato.shape, vibRate, rate), tremolo(l.tremolo.shape, tremRate, rate);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = in.spansLoop ? i % loopFrames : i;
        const double t = static_cast<double>(at) / rate;
        const double step = in.spansLoop ? steps[at]
                            : bends      ? pitchAt(l, in.freq, sweepTime, t, vibrato.at(at), rate) / rate
                                         : flatStep;
        float v = filters.process(osc.next(step), t);
        float level = in.spansLoop ? 1.0f : envelopeAt(l.env, t, in.noteOff);
        if (l.tremolo.depth > 0)
            level *= 1.0f - l.tremolo.depth * (0.5f - 0.5f * static_cast<float>(tremolo.at(at)));
        out[i] = v * level * in.gain;
    }
    return out;
}

// A tone's overrun repeats its head, so a plain crossfade keeps the level; noise overruns are
// unrelated to the head, so they take an equal-power fade instead.
void foldSeam(std::vector<float>& own, size_t frames, size_t seam, bool noise) {
    for (size_t i = 0; i < seam; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(seam);
        const double keep = noise ? std::sin(w * kTwoPi / 4) : w;
        const double over = noise ? std::cos(w * kTwoPi / 4) : 1.0 - w;
        own[i] = static_cast<float>(own[i] * keep + own[frames + i] * over);
    }
    own.resize(frames);
}

void collectInstances(const SoundRecipe& r, std::vector<Instance>& out) {
    for (const Layer& l : r.layers) {
        const bool spans = r.loop && l.length < 0 && l.start == 0;
        const double off =
            l.length >= 0 ? l.length : std::max(0.0, r.duration - static_cast<double>(l.start));
        out.push_back({&l, l.start, off, l.freq, l.gain, spans});
    }
    const double spb = r.secondsPerBeat();
    for (const Track& track : r.tracks)
        for (const Note& n : track.notes)
            for (const Layer& l : track.voice) {
                const double off = l.length >= 0 ? l.length : n.len * spb;
                const float hz = l.freq > 0 ? l.freq : n.freq * l.ratio;
                out.push_back({&l, n.at * spb + l.start, off, hz, l.gain * n.gain * track.gain, false});
            }
}

double naturalLength(const std::vector<Instance>& all) {
    double end = 0;
    for (const Instance& in : all) end = std::max(end, in.start + in.noteOff + in.layer->env.release);
    return end;
}

size_t framesOf(const SoundRecipe& r, const std::vector<Instance>& all) {
    const double seconds = r.duration > 0 ? r.duration : naturalLength(all);
    return static_cast<size_t>(std::llround(seconds * r.sampleRate));
}

// Takes out DC and sub-bass that speakers cannot play but that would eat headroom. A loop runs
// through once first, so the filter enters its start already in the state its end leaves.
void blockDc(std::vector<float>& mix, int rate, bool loop) {
    const float a = static_cast<float>(1.0 - std::exp(-kTwoPi * kDcCutoffHz / rate));
    float low = 0;
    if (loop)
        for (float v : mix) low += a * (v - low);
    for (float& v : mix) {
        low += a * (v - low);
        v -= low;
    }
}

void finish(std::vector<float>& mix, const SoundRecipe& r) {
    blockDc(mix, r.sampleRate, r.loop);
    float peak = 0;
    for (float& v : mix) {
        v *= r.gain;
        peak = std::max(peak, std::fabs(v));
    }
    if (peak > SoundSynth::kCeiling)
        for (float& v : mix) v *= SoundSynth::kCeiling / peak;
    if (r.loop) return;
    const size_t fade = std::min(mix.size(), static_cast<size_t>(kTailFadeSeconds * r.sampleRate));
    for (size_t i = 0; i < fade; ++i)
        mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

uint32_t SoundSynth::nameSeed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

size_t SoundSynth::frameCount(const SoundRecipe& r) {
    std::vector<Instance> all;
    collectInstances(r, all);
    return framesOf(r, all);
}

std::vector<float> SoundSynth::render(const SoundRecipe& r, uint32_t seed) {
    std::vector<Instance> all;
    collectInstances(r, all);
    const size_t frames = framesOf(r, all);
    std::vector<float> mix(frames, 0.0f);
    if (frames == 0) return mix;
    const size_t seam = std::min(frames / 2, static_cast<size_t>(kSeamSeconds * r.sampleRate));
    for (size_t k = 0; k < all.size(); ++k) {
        const Instance& in = all[k];
        const uint32_t instSeed = seed ^ static_cast<uint32_t>(k * 0x9E3779B9u);
        const auto first = static_cast<size_t>(std::llround(in.start * r.sampleRate));
        if (in.spansLoop) {
            auto own = renderInstance(in, frames + seam, r.sampleRate, frames, instSeed);
            foldSeam(own, frames, seam, in.layer->wave == Wave::Noise);
            for (size_t i = 0; i < frames; ++i) mix[i] += own[i];
            continue;
        }
        const auto count =
            static_cast<size_t>(std::ceil((in.noteOff + in.layer->env.release) * r.sampleRate));
        auto own = renderInstance(in, count, r.sampleRate, frames, instSeed);
        for (size_t i = 0; i < count; ++i) {
            size_t at = first + i;
            // A loop's notes that ring past its end sound again at its start, as they would when it repeats.
            if (r.loop)
                at %= frames;
            else if (at >= frames)
                break;
            mix[at] += own[i];
        }
    }
    finish(mix, r);
    return mix;
}

std::shared_ptr<const SoundClip> SoundSynth::renderClip(const std::string& name, const SoundRecipe& recipe) {
    const uint32_t seed = recipe.seed != 0 ? static_cast<uint32_t>(recipe.seed) : nameSeed(name);
    auto samples = render(recipe, seed);
    return SoundClip::fromFloats(name, recipe.sampleRate, samples);
}

}  // namespace engine
