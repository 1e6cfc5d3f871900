// Numbered sprites for inline <sprite=N> tags: a data asset listing sprite names by index.
// {"type": "SpriteSheet", "sprites": ["Coin", "Heart", "emoji:1F600", ...]}
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine::ui {

class SpriteSheet {
  public:
    static constexpr const char* typeTag = "SpriteSheet";
    static constexpr const char* kDefaultPath = "Ui/SpriteSheets/Default";

    SpriteSheet() = default;
    explicit SpriteSheet(std::vector<std::string> names) : names_(std::move(names)) {}
    static SpriteSheet fromJson(const nlohmann::json& json);
    // The asset at kDefaultPath, or an empty sheet when it is missing.
    static std::shared_ptr<const SpriteSheet> defaultSheet();

    int count() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& names() const { return names_; }
    // Empty outside the sheet.
    Sprite sprite(int index) const;

  private:
    std::vector<std::string> names_;
};

}  // namespace engine::ui
