/*
 * Parses JSON text and reads typed fields from it, putting the caller's fallback in place of what
 * is missing or malformed. The single-value readers look a key up through find: an absent key is
 * silent, while a value of the wrong type or out of range is logged with the tag and asset name.
 * The number converters check a value before they write it, and the readers build on them. child,
 * entries and members step into nested data.
 */
#include "engine/platform/AssetReader.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/math/FloatText.h"

namespace engine {
namespace {

// Static, so a reference to it stays valid after child returns.
const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

struct TooDeep : std::runtime_error {
    TooDeep()
        : std::runtime_error("it nests deeper than " + std::to_string(AssetReader::kMaxDepth) + " levels") {}
};

}  // namespace

std::shared_ptr<const nlohmann::json> AssetReader::parse(std::string_view text, std::string_view file) {
    // The parser itself keeps its own stack; refusing depth here keeps copies and walks of the
    // result shallow as well.
    auto limit = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // Throwing refuses the whole file; returning false would merely drop the deep value and
        // let the rest load. The catch below turns it into the same logged error and nullptr as
        // bad syntax.
        if (depth > kMaxDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                  event == nlohmann::json::parse_event_t::array_start))
            throw TooDeep();
        return true;
    };
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.begin(), text.end(), limit));
    } catch (const std::exception& e) {
        Log::error("[Resources] Cannot parse " + std::string(file) + ": " + e.what());
        return nullptr;
    }
}

AssetReader::AssetReader(const nlohmann::json& json, std::string tag, std::string asset)
    : json_(json), tag_(std::move(tag)), asset_(std::move(asset)) {}

// A reader over something other than an object acts as if it had no fields. A key whose value is
// JSON null is still found, so the typed readers report it as a wrong type.
const nlohmann::json* AssetReader::find(std::string_view key) const {
    if (!json_.is_object()) return nullptr;
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

void AssetReader::warn(std::string_view message) const {
    Log::warning("[" + tag_ + "] " + asset_ + ": " + std::string(message));
}

void AssetReader::badField(std::string_view key, std::string_view why) const {
    warn("ignored the '" + std::string(key) + "' field (" + std::string(why) + "); it keeps its default.");
}

bool AssetReader::toFloat(const nlohmann::json& j, float lo, float hi, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // Compared as double before narrowing, so 1e39 is refused instead of overflowing the float
    // cast. out stays untouched on failure.
    if (!std::isfinite(v) || v < lo || v > hi) return false;
    out = static_cast<float>(v);
    return true;
}

bool AssetReader::toInteger(const nlohmann::json& j, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    std::int64_t v = 0;
    // The unsigned test comes first because is_number_integer is true for unsigned values too;
    // above 2^63 - 1 the value would not fit the signed result.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        v = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        // A whole float such as 3.0 is accepted as 3, while 3.5 is refused.
        if (d != std::floor(d)) return false;
        // The lowest int64 marks a float that does not fit, so that value itself is refused when
        // written as a float.
        constexpr std::int64_t outside = std::numeric_limits<std::int64_t>::min();
        v = math::checkedCast<std::int64_t>(d, outside);
        if (v == outside) return false;
    } else {
        return false;
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

namespace {
std::string bounds(float lo, float hi) {
    if (lo == -AssetReader::kMaxFloat && hi == AssetReader::kMaxFloat) return "not a finite number";
    return "not a finite number from " + text::floatText(lo) + " to " + text::floatText(hi);
}
}  // namespace

float AssetReader::number(std::string_view key, float fallback, float lo, float hi) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    float v = fallback;
    if (toFloat(*j, lo, hi, v)) return v;
    badField(key, bounds(lo, hi));
    return fallback;
}

std::int64_t AssetReader::integer64(std::string_view key, std::int64_t fallback, std::int64_t lo,
                                    std::int64_t hi) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    std::int64_t v = fallback;
    if (toInteger(*j, lo, hi, v)) return v;
    badField(key, "not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return fallback;
}

int AssetReader::integer(std::string_view key, int fallback, int lo, int hi) const {
    return static_cast<int>(integer64(key, fallback, lo, hi));
}

Color AssetReader::color(std::string_view key, Color fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    float c[4] = {};
    bool ok = j->is_array() && j->size() == 4;
    // The loop stops at the first bad channel, and does not index at all when the size is wrong.
    // Channels are not held to 0..1.
    for (std::size_t i = 0; ok && i < 4; ++i) ok = toFloat((*j)[i], -kMaxFloat, kMaxFloat, c[i]);
    if (ok) return Color{c[0], c[1], c[2], c[3]};
    warn(std::string(key) + " is not [r, g, b, a]; keeping its default.");
    return fallback;
}

bool AssetReader::flag(std::string_view key, bool fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    if (j->is_boolean()) return j->get<bool>();
    badField(key, "not true or false");
    return fallback;
}

std::string AssetReader::text(std::string_view key, std::string fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    if (j->is_string()) return j->get<std::string>();
    badField(key, "not text");
    return fallback;
}

std::vector<std::string> AssetReader::texts(std::string_view key, std::vector<std::string> fallback,
                                            std::size_t maxCount) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    if (!j->is_array()) {
        badField(key, "not a list");
        return fallback;
    }
    std::vector<std::string> out;
    // From here the fallback is out of play: an empty list, or one with no text in it, returns an
    // empty result.
    for (const nlohmann::json* e : entries(key, maxCount)) {
        if (e->is_string())
            out.push_back(e->get<std::string>());
        else
            warn("an entry of '" + std::string(key) + "' is not text; it is left out.");
    }
    return out;
}

Vec2 AssetReader::range(std::string_view key, Vec2 fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    Vec2 v;
    // Takes [1, 2] or an object with x and y. A value cannot be both array and object, so a
    // half-read first form does not mix with the second.
    if (j->is_array() && j->size() == 2 && toFloat((*j)[0], -kMaxFloat, kMaxFloat, v.x) &&
        toFloat((*j)[1], -kMaxFloat, kMaxFloat, v.y))
        return v;
    if (j->is_object() && j->contains("x") && j->contains("y") &&
        toFloat(j->at("x"), -kMaxFloat, kMaxFloat, v.x) && toFloat(j->at("y"), -kMaxFloat, kMaxFloat, v.y))
        return v;
    badField(key, "not a pair of finite numbers");
    return fallback;
}

// Returns pointers into the parsed JSON, not copies, so they hold only while that JSON lives
// unchanged. A missing key or a non-list gives an empty result without a warning, which is why
// texts checks the type first.
std::vector<const nlohmann::json*> AssetReader::entries(std::string_view key, std::size_t maxCount) const {
    std::vector<const nlohmann::json*> out;
    const nlohmann::json* j = find(key);
    if (!j || !j->is_array()) return out;
    if (j->size() > maxCount)
        warn("'" + std::string(key) + "' has " + std::to_string(j->size()) + " entries; only the first " +
             std::to_string(maxCount) + " are read.");
    const std::size_t n = std::min(j->size(), maxCount);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(&(*j)[i]);
    return out;
}

std::vector<std::pair<std::string, const nlohmann::json*>> AssetReader::members(std::string_view key,
                                                                                std::size_t maxCount) const {
    std::vector<std::pair<std::string, const nlohmann::json*>> out;
    const nlohmann::json* j = find(key);
    if (!j || !j->is_object()) return out;
    if (j->size() > maxCount)
        warn("'" + std::string(key) + "' has " + std::to_string(j->size()) + " members; only the first " +
             std::to_string(maxCount) + " are read.");
    // The default nlohmann object keeps its keys sorted, so the cut at maxCount follows key order,
    // not the order in the file.
    for (auto it = j->begin(); it != j->end() && out.size() < maxCount; ++it)
        out.emplace_back(it.key(), &*it);
    return out;
}

AssetReader AssetReader::child(std::string_view key) const {
    const nlohmann::json* j = find(key);
    // A missing or non-object field becomes an empty object, so nested reads return their
    // fallbacks and callers need no null check.
    return AssetReader(j && j->is_object() ? *j : emptyObject(), tag_, asset_);
}

}  // namespace engine
