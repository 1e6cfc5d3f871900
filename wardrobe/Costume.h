// One full costume (data asset "Costume"): three items, the skill it carries and the jobs level from
// which it counts as reachable. List order matters: first-match rules read it.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "wardrobe/CostumeFlag.h"
#include "wardrobe/CostumeSkillType.h"
#include "wardrobe/EquippableItem.h"

class Costume {
  public:
    static constexpr const char* typeTag = "Costume";
    static constexpr const char* kFolder = "Wardrobe/Costumes/";

    // {"type": "Costume", "displayName": "COSTUME_NAME_OFFICER", "costumeFlag": "OFFICER",
    //  "requiredItems": ["Wardrobe/Items/Hat_Officer", ...], "levelRequired": 0, "previewVisual": "",
    //  "skillType": "CST_...", "throwPropOnFullSet": true}. An item path that loads nothing is left out
    //  with a warning.
    static Costume fromJson(const nlohmann::json& json, std::string_view name);

    std::string displayName = "New Costume";
    CostumeFlag costumeFlag = CostumeFlag::NONE;
    std::vector<ItemRef> requiredItems;
    int levelRequired = 0;
    std::string previewVisual;
    CostumeSkillType skillType = CostumeSkillType::CST_NONE;
    bool throwPropOnFullSet = true;

    // All three present and each one of the required items.
    bool HasCostumeEquipped(const EquippableItem* a, const EquippableItem* b, const EquippableItem* c) const;
    bool ItemInCostume(const EquippableItem* item) const;
    // The first required item of that slot, or none.
    ItemRef GetItem(ItemType type) const;
};

using CostumeRef = std::shared_ptr<const Costume>;
