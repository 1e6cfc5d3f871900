// Shared helpers behind every random pick: shuffles, weighted pools, a real-time wait, midpoints.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Math.h"

class Extensions {
public:
    // The launch-long source of Shuffle(list); seeded from the clock at start-up, not the gameplay source.
    static engine::RandomSource& rng() { return engine::Random::shuffle(); }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, rng());
    }
    // Draws go from the largest range down, so a seeded source repeats the same order.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::RandomSource& rand) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = rand.below(n);
            n = n - 1;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    template <class T>
    static void AddWithWeight(std::vector<T>& list, const T& toAdd, int weight) {
        for (int i = 0; i < weight; ++i) list.push_back(toAdd);
    }

    // A routine wait in real time: starts counting at its first poll, so slow motion and pause don't stretch it.
    class RealSecondsWait {
    public:
        explicit RealSecondsWait(float time) : time_(time) {}
        bool stillWaiting();

    private:
        float time_;
        double start_ = 0;
        bool started_ = false;
    };
    static RealSecondsWait WaitForRealSeconds(float time) { return RealSecondsWait(time); }

    static engine::Vec3 Center(const engine::Vec3& a, const engine::Vec3& b) { return (a + b) / 2.0f; }

    // multiple × |r / multiple| for r drawn from [rangeMin, rangeMax) on the gameplay source; multiple 0 gives 0.
    static int RandomRoundedIntWithinRange(int rangeMin, int rangeMax, int multiple);
};

// Two vector swizzles of the toolkit.
class ExtensionMethodss {
public:
    static engine::Vec2 xz(const engine::Vec3& v) { return {v.x, v.z}; }
    static engine::Vec2 xy(const engine::Vec3& v) { return {v.x, v.y}; }
    template <class Obj>
    static void UpdateMe(Obj&) {}
};
