// A font as a data asset: the main face and its fallback chain (e.g. Latin, CJK, Cyrillic, Arabic),
// tried in order for every character. {"type": "Font", "face": {...}, "fallbacks": [{...}, ...]}.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace engine::ui {

class FontFace;

class FontAsset {
  public:
    static constexpr const char* typeTag = "Font";
    static constexpr const char* kDefaultPath = "Ui/Fonts/Default";

    FontAsset() = default;
    FontAsset(std::string name, std::vector<FontSource> chain);
    static FontAsset fromJson(const nlohmann::json& json, std::string_view name);
    // The asset at kDefaultPath; when that is missing, an empty chain (which falls back to any font).
    static std::shared_ptr<const FontAsset> defaultFont();

    const std::string& name() const { return name_; }
    const std::vector<FontSource>& chain() const { return chain_; }
    // The installed faces of the chain, in order; some installed font when none of them is.
    const std::vector<FontFace*>& faces() const;
    // The first face, whose metrics set the line height.
    FontFace* primary() const;
    // The first face preferred for c's script that has c, else the first that has it, else the primary.
    FontFace* faceFor(char32_t c) const;

  private:
    std::string name_;
    std::vector<FontSource> chain_;
    mutable std::vector<FontFace*> faces_;
    mutable std::vector<std::vector<std::string>> scripts_;  // per resolved face
    mutable bool resolved_ = false;
};

}  // namespace engine::ui
