/*
 * Produces repeatable random numbers from a 64-bit counter whose steps are scrambled, and holds
 * the two sources the engine draws from. Floats, integers, points and rotations all come down to
 * next32, so the number and order of draws is part of the sequence a seed gives. The two slots
 * point at built-in generators unless a replacement is installed; seeding touches the built-in
 * ones only.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

// Keeps the two generators on different sequences when both are seeded from one number.
constexpr std::uint32_t kShuffleSalt = 0x9E3779B9u;

struct Slots {
    Rng sharedRng;
    Rng shuffleRng;
    RandomSource* shared = &sharedRng;
    RandomSource* shuffle = &shuffleRng;

    // Runs at the first use of slots(), so a wall clock installed before then decides the seeds.
    Slots() {
        auto bits = static_cast<std::uint32_t>(Clock::wall().nowUtc());
        sharedRng.seed(bits);
        shuffleRng.seed(bits ^ kShuffleSalt);
    }
};

Slots& slots() {
    static Slots s;
    return s;
}

// Seeds are fixed here, not taken from the clock, so runs after a reset repeat; they equal those
// of seedAll(0).
ENGINE_STATIC_RESET([] {
    Slots& s = slots();
    s.shared = &s.sharedRng;
    s.shuffle = &s.shuffleRng;
    s.sharedRng.seed(0);
    s.shuffleRng.seed(kShuffleSalt);
});

}  // namespace

void Rng::seed(std::int64_t n) {
    state_ = static_cast<std::uint32_t>(n);
}

std::uint64_t Rng::next64() {
    // The step is odd, so the state passes through all 2^64 values before it repeats.
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rng::next32() {
    return static_cast<std::uint32_t>(next64() >> 32);
}

float Rng::value01() {
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216, still below 1.
    return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
}

float Rng::rangeF(float a, float b) {
    // Dividing by 2^24 - 1 lets u reach exactly 1, so b can come up. The draw comes before the
    // equality test, so equal bounds use up a number too.
    float u = static_cast<float>(next32() >> 8) / 16777215.0f;
    // Equal bounds must come back exactly, which the blend below does not promise.
    if (a == b) return a;
    return a * (1.0f - u) + b * u;
}

std::uint32_t Rng::belowWidth(std::uint32_t n) {
    // Multiply-shift with rejection of the short low buckets, so every result is equally likely.
    std::uint64_t m = static_cast<std::uint64_t>(next32()) * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n) {
        // This is 2^32 mod n. For n = 6 it is 4, so a low half of 0 to 3 is drawn again.
        std::uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(next32()) * n;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Rng::below(int n) {
    return n <= 0 ? 0 : static_cast<int>(belowWidth(static_cast<std::uint32_t>(n)));
}

int Rng::rangeI(int min, int max) {
    // Taken in 64 bits because the full int range has a width of 4294967295, which overflows int
    // but fits belowWidth.
    std::int64_t width = static_cast<std::int64_t>(max) - min;
    if (width <= 0) return min;
    return static_cast<int>(min + static_cast<std::int64_t>(belowWidth(static_cast<std::uint32_t>(width))));
}

Vec3 Rng::insideSphere() {
    // About half of the cube's points lie in the sphere, so the number of draws varies, three per
    // try.
    for (;;) {
        float x = rangeF(-1.0f, 1.0f);
        float y = rangeF(-1.0f, 1.0f);
        float z = rangeF(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

Quat Rng::rotation() {
    // Separate initialisers run left to right, which fixes the order of the draws.
    float u1 = value01(), u2 = value01(), u3 = value01();
    // The squares of a and b add up to 1, so the quaternion has unit length.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    float t2 = 2.0f * math::kPi * u2, t3 = 2.0f * math::kPi * u3;
    return Quat(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3));
}

RandomSource& Random::shared() {
    return *slots().shared;
}
RandomSource& Random::shuffle() {
    return *slots().shuffle;
}
void Random::setShared(RandomSource* source) {
    // The source is not owned and must outlive its time in the slot.
    slots().shared = source ? source : &slots().sharedRng;
}
void Random::setShuffle(RandomSource* source) {
    slots().shuffle = source ? source : &slots().shuffleRng;
}
Rng& Random::sharedRng() {
    return slots().sharedRng;
}
Rng& Random::shuffleRng() {
    return slots().shuffleRng;
}
void Random::seedAll(std::int64_t n) {
    slots().sharedRng.seed(n);
    slots().shuffleRng.seed(static_cast<std::uint32_t>(n) ^ kShuffleSalt);
}

}  // namespace engine
