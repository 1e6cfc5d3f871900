// Lenient reading of a data asset's fields: a field of the wrong shape gets one warning and keeps its
// new-asset value, so a slip in one field never costs the rest of the asset.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/math/Math.h"

namespace engine {
class SoundClip;
}

namespace QvLib {

class AssetFields {
  public:
    // tag and asset name open every warning: "[SFXGroup] HornShort: ...".
    AssetFields(const nlohmann::json& json, std::string tag, std::string asset);

    float number(std::string_view key, float fallback) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string text(std::string_view key, std::string fallback) const;
    // [min, max] or {"x": min, "y": max}.
    engine::Vec2 range(std::string_view key, engine::Vec2 fallback) const;
    // Inline {"keys": [...]} or the path of a curve asset; anything else gives a curve without keys.
    engine::Curve curve(std::string_view key) const;
    // A clip name of the clip bank; null, absent or unknown gives none (unknown with a warning).
    std::shared_ptr<const engine::SoundClip> clip(std::string_view key) const;
    // A list of clip names; an entry that names no clip stays in the list as none.
    std::vector<std::shared_ptr<const engine::SoundClip>> clips(std::string_view key) const;

    const nlohmann::json* find(std::string_view key) const;
    void warn(std::string_view message) const;

  private:
    std::shared_ptr<const engine::SoundClip> clipNamed(const nlohmann::json& entry) const;
    void badField(std::string_view key) const;

    const nlohmann::json& json_;
    std::string tag_;
    std::string asset_;
};

}  // namespace QvLib
