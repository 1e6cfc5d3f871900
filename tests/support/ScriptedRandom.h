// Random source for tests: hands out queued answers and records every call with its arguments.
#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace engine {

// Each override first records its call and then takes the oldest answer of the matching queue, so
// a test can check both the order of draws and what came of them. Answers are returned unchecked:
// after pushInt(9), below(3) gives 9.
class ScriptedRandom : public RandomSource {
  public:
    struct Call {
        std::string name;
        std::vector<double> args;
        // Arguments compare exactly, as doubles. A float widens when recorded, so rangeF(0.1f, 1)
        // equals a Call holding double(0.1f), not one holding 0.1.
        bool operator==(const Call&) const = default;
    };

    // value01 and rangeF take floats, rangeI and below take ints; an empty queue answers with the
    // lowest legal value (0, the first bound, min, the zero vector, identity).
    ScriptedRandom& pushFloat(float v) { return push(floats_, v); }
    ScriptedRandom& pushInt(int v) { return push(ints_, v); }
    ScriptedRandom& pushVec3(const Vec3& v) { return push(vecs_, v); }
    ScriptedRandom& pushQuat(const Quat& q) { return push(quats_, q); }

    // A live reference: calls made later show up in it, and clearCalls empties it.
    const std::vector<Call>& calls() const { return calls_; }
    int count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
    }
    // Queued answers stay; just the record goes.
    void clearCalls() { calls_.clear(); }

    // Seeding leaves the queues as they are, so scripted answers survive it.
    void seed(std::int64_t n) override { record("seed", {static_cast<double>(n)}); }
    float value01() override {
        record("value01", {});
        return pop(floats_, 0.0f);
    }
    float rangeF(float a, float b) override {
        record("rangeF", {a, b});
        return pop(floats_, a);
    }
    int rangeI(int min, int max) override {
        record("rangeI", {double(min), double(max)});
        return pop(ints_, min);
    }
    int below(int n) override {
        record("below", {double(n)});
        return pop(ints_, 0);
    }
    Vec3 insideSphere() override {
        record("insideSphere", {});
        return pop(vecs_, Vec3(0.0f));
    }
    Quat rotation() override {
        record("rotation", {});
        return pop(quats_, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

  private:
    template <typename T>
    ScriptedRandom& push(std::deque<T>& q, const T& v) {
        q.push_back(v);
        return *this;
    }
    // The front value is copied out before pop_front, which destroys the element a reference would
    // point at.
    template <typename T>
    static T pop(std::deque<T>& q, const T& fallback) {
        if (q.empty()) return fallback;
        T v = q.front();
        q.pop_front();
        return v;
    }
    void record(const char* name, std::vector<double> args) { calls_.push_back({name, std::move(args)}); }

    std::deque<float> floats_;
    std::deque<int> ints_;
    std::deque<Vec3> vecs_;
    std::deque<Quat> quats_;
    std::vector<Call> calls_;
};

}  // namespace engine
