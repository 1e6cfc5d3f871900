/*
 * Stores keys in time order and interpolates between neighbours with cubic Hermite segments. The
 * constructor and addKey both keep that order, which evaluate needs for its binary search. Outside
 * the keys the curve holds its first or last value, and an empty curve reads as 0.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

bool earlier(const CurveKey& a, const CurveKey& b) { return a.time < b.time; }

float tangentFromJson(const nlohmann::json& j) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "inf" || s == "Infinity" || s == "+inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf" || s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    throw std::runtime_error("a tangent must be a number, \"inf\" or \"-inf\"");
}

CurveKey keyFromJson(const nlohmann::json& row, size_t index) {
    const std::string where = "key " + std::to_string(index);
    if (!row.is_array() || (row.size() != 2 && row.size() != 4))
        throw std::runtime_error(where + " must be [t, v] or [t, v, in, out]");
    if (!row[0].is_number() || !row[1].is_number()) throw std::runtime_error(where + " needs a numeric time and value");
    // Two-element keys get flat tangents, which ease in and out: between [0, 0] and [1, 1], time
    // 0.25 gives 0.15625 rather than 0.25.
    CurveKey k{row[0].get<float>(), row[1].get<float>(), 0.0f, 0.0f};
    // A JSON number such as 1e39 is valid but too large for a float, and a non-finite time would
    // spoil the ordering.
    if (!std::isfinite(k.time) || !std::isfinite(k.value)) throw std::runtime_error(where + " is not finite");
    if (row.size() == 4) {
        k.inTangent = tangentFromJson(row[2]);
        k.outTangent = tangentFromJson(row[3]);
    }
    return k;
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order; such a pair makes a sudden jump in
    // value.
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

Curve Curve::fromJson(const nlohmann::json& json) {
    const nlohmann::json& rows = json.at("keys");
    if (!rows.is_array()) throw std::runtime_error("\"keys\" must be a list");
    std::vector<CurveKey> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys.push_back(keyFromJson(rows[i], i));
    return Curve(std::move(keys));
}

Curve Curve::constant(float value) { return Curve({CurveKey{0.0f, value, 0.0f, 0.0f}}); }

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the slope, the cubic reduces to a straight line: (0, 1) to (2,
    // 5) has slope 2. Equal times take slope 0 to avoid dividing by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({CurveKey{t0, v0, slope, slope}, CurveKey{t1, v1, slope, slope}});
}

void Curve::addKey(const CurveKey& key) {
    // upper_bound places the new key after those with the same time, as the stable sort would.
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, earlier), key);
}

float Curve::startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
float Curve::endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

float Curve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // NaN has to be caught here: it compares false with every key, so the search below would
    // return end().
    if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // First key later than t; its predecessor starts the segment (t lies strictly inside the keys).
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
    return segment(*(next - 1), *next, t);
}

float Curve::segment(const CurveKey& k0, const CurveKey& k1, float t) const {
    // An infinite tangent on either side marks a step, which holds the earlier value until the
    // next key's time.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // Above zero, because evaluate picks k0.time <= t < k1.time.
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt on both.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
