// A keyframed curve: keys with in and out tangents, cubic Hermite between them, ends held.
// Loaded as a data asset: {"type": "Curve", "keys": [[t, v, in, out], ...]}.
#pragma once
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    static constexpr const char* typeTag = "Curve";

    Curve() = default;
    // Keys are kept sorted by time; equal times keep their given order.
    explicit Curve(std::vector<CurveKey> keys);
    // Rows [t, v] (flat tangents) or [t, v, in, out]; a tangent may be "inf" or "-inf" for a step.
    // Throws on a malformed row, so the asset loader reports the file once.
    static Curve fromJson(const nlohmann::json& json);

    static Curve constant(float value);
    static Curve linear(float t0, float v0, float t1, float v1);

    // 0 without keys; the end values hold outside the keys.
    float evaluate(float t) const;
    float operator()(float t) const { return evaluate(t); }

    int keyCount() const { return static_cast<int>(keys_.size()); }
    const CurveKey& key(int i) const { return keys_.at(static_cast<size_t>(i)); }
    const std::vector<CurveKey>& keys() const { return keys_; }
    void addKey(const CurveKey& key);
    // Time of the first and last key (0 without keys).
    float startTime() const;
    float endTime() const;

private:
    float segment(const CurveKey& k0, const CurveKey& k1, float t) const;

    std::vector<CurveKey> keys_;
};

}  // namespace engine
