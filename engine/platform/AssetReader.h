// The one way data assets are read: JSON is parsed with a depth limit, and every field is read
// against its kind and bounds. A field that is absent keeps its default quietly; one of the wrong
// kind, out of bounds or not finite gets one warning naming the asset and the field, and keeps its
// default too, so a slip in one field never costs the rest of the asset.
#pragma once
#include <cstddef>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class AssetReader {
  public:
    // Deeper nesting than any asset needs is refused before it can cost a deep recursion.
    static constexpr int kMaxDepth = 64;
    // More entries than any list in an asset needs.
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr float kMaxFloat = std::numeric_limits<float>::max();

    // Parses text as JSON; nothing (and one error naming the file) when it is not JSON or nests
    // deeper than kMaxDepth.
    static std::shared_ptr<const nlohmann::json> parse(std::string_view text, std::string_view file);

    // tag and asset open every warning: "[MotionSettings] MotionSettings: ...".
    AssetReader(const nlohmann::json& json, std::string tag, std::string asset);

    const nlohmann::json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }

    float number(std::string_view key, float fallback, float lo = -kMaxFloat, float hi = kMaxFloat) const;
    int integer(std::string_view key, int fallback, int lo, int hi) const;
    std::int64_t integer64(std::string_view key, std::int64_t fallback, std::int64_t lo,
                           std::int64_t hi) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string text(std::string_view key, std::string fallback) const;
    // A list of texts; a wrong entry is left out with a warning.
    std::vector<std::string> texts(std::string_view key, std::vector<std::string> fallback,
                                   std::size_t maxCount = kMaxEntries) const;
    // [min, max] or {"x": min, "y": max}.
    Vec2 range(std::string_view key, Vec2 fallback) const;
    // [r, g, b, a] of finite numbers.
    Color color(std::string_view key, Color fallback) const;
    // The entries of a list field, at most maxCount (the rest ignored with one warning); none when
    // the field is absent or not a list.
    std::vector<const nlohmann::json*> entries(std::string_view key,
                                               std::size_t maxCount = kMaxEntries) const;
    // The members of an object field, at most maxCount, in name order.
    std::vector<std::pair<std::string, const nlohmann::json*>> members(
        std::string_view key, std::size_t maxCount = kMaxEntries) const;
    // A reader for a nested object (an empty one when absent or not an object).
    AssetReader child(std::string_view key) const;

    // A JSON value as a float of [lo, hi]; false when it is not a finite number in that range.
    static bool toFloat(const nlohmann::json& j, float lo, float hi, float& out);
    // A JSON value as an integer of [lo, hi]; integral floats count, fractions do not.
    static bool toInteger(const nlohmann::json& j, std::int64_t lo, std::int64_t hi, std::int64_t& out);

    void warn(std::string_view message) const;
    void badField(std::string_view key, std::string_view why) const;
    const std::string& tag() const { return tag_; }
    const std::string& asset() const { return asset_; }
    const nlohmann::json& json() const { return json_; }

  private:
    const nlohmann::json& json_;
    std::string tag_;
    std::string asset_;
};

}  // namespace engine
