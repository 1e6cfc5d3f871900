// The declared names of the wardrobe's enumerations, as data assets and log lines spell them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "wardrobe/CostumeFlag.h"
#include "wardrobe/CostumeSkillType.h"
#include "wardrobe/EyeVariation.h"
#include "wardrobe/ItemType.h"

namespace WardrobeNames {

std::string Name(CostumeFlag v);
std::string Name(CostumeSkillType v);
std::string Name(ItemType v);
std::string Name(EyeVariation v);

// None for a name outside the list.
std::optional<CostumeFlag> ParseCostumeFlag(std::string_view name);
std::optional<CostumeSkillType> ParseSkillType(std::string_view name);
std::optional<ItemType> ParseItemType(std::string_view name);
std::optional<EyeVariation> ParseEyeVariation(std::string_view name);

}  // namespace WardrobeNames
