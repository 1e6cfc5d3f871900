// Random numbers: one seeded generator, the engine's shared and shuffle slots, and the source interface.
#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void seed(std::int64_t n) = 0;
    // [0, 1): never 1.
    virtual float value01() = 0;
    // Both ends included, bounds in either order.
    virtual float rangeF(float a, float b) = 0;
    // max excluded; max <= min gives min.
    virtual int rangeI(int min, int max) = 0;
    // [0, n); n <= 0 gives 0.
    virtual int below(int n) = 0;
    virtual Vec3 insideSphere() = 0;
    virtual Quat rotation() = 0;
};

// Gives the same sequence for a seed on every build and platform.
class Rng : public RandomSource {
  public:
    explicit Rng(std::int64_t n = 0) { seed(n); }

    // Only the low 32 bits of n count.
    void seed(std::int64_t n) override;
    std::uint64_t next64();
    std::uint32_t next32();
    float value01() override;
    float rangeF(float a, float b) override;
    int rangeI(int min, int max) override;
    int below(int n) override;
    Vec3 insideSphere() override;
    Quat rotation() override;

  private:
    std::uint32_t belowWidth(std::uint32_t n);

    std::uint64_t state_ = 0;
};

// The engine's two sources: shared for gameplay, shuffle for the game's shuffle helper. Both start
// seeded from the wall clock; a replacement installed with set* stays until set*(nullptr).
class Random {
  public:
    static RandomSource& shared();
    static RandomSource& shuffle();
    static void setShared(RandomSource* source);
    static void setShuffle(RandomSource* source);
    static Rng& sharedRng();
    static Rng& shuffleRng();
    // Seeds both built-in generators from n instead of the clock, so a run can be replayed.
    static void seedAll(std::int64_t n);
};

}  // namespace engine
