/*
 * Reads a list of sprite names from JSON and resolves an index to a sprite through Sprites at each
 * call.
 */
#include "engine/ui/SpriteSheet.h"

#include "engine/platform/Resources.h"
#include "engine/ui/Sprites.h"

namespace engine::ui {

// Throws when "sprites" is missing or is not a list of strings.
SpriteSheet SpriteSheet::fromJson(const nlohmann::json& json) {
    return SpriteSheet(json.at("sprites").get<std::vector<std::string>>());
}

std::shared_ptr<const SpriteSheet> SpriteSheet::defaultSheet() {
    if (auto s = Resources::loadAsset<SpriteSheet>(kDefaultPath)) return s;
    static const auto empty = std::make_shared<const SpriteSheet>();
    return empty;
}

Sprite SpriteSheet::sprite(int index) const {
    if (index < 0 || index >= count()) return Sprite();
    return Sprites::get(names_[static_cast<size_t>(index)]);
}

}  // namespace engine::ui
