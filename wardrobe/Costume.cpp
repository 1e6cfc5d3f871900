/*
 * Reads a costume from its JSON asset and answers which items make it up. An unknown flag or
 * skill, or an item that cannot be used, gives a warning, and the costume is still returned
 * without it. The membership tests compare item addresses, not names or paths, so an equal-looking
 * copy of an item does not count.
 */
#include "wardrobe/Costume.h"

#include <algorithm>

#include "core/qvlib/AssetFields.h"
#include "engine/platform/Resources.h"
#include "wardrobe/WardrobeNames.h"

Costume Costume::fromJson(const nlohmann::json& json, std::string_view name) {
    const QvLib::AssetFields f(json, typeTag, std::string(name));
    Costume c;
    c.displayName = f.text("displayName", c.displayName);
    const std::string flag = f.text("costumeFlag", "NONE");
    if (auto v = WardrobeNames::ParseCostumeFlag(flag)) {
        c.costumeFlag = *v;
    } else {
        f.warn("unknown costume flag '" + flag + "'; it counts as NONE.");
    }
    if (const nlohmann::json* items = f.find("requiredItems"); items && items->is_array()) {
        for (const auto& entry : *items) {
            if (!entry.is_string()) {
                f.warn("ignored a required item that is not a path.");
                continue;
            }
            const std::string path = entry.get<std::string>();
            if (auto item = engine::Resources::loadAsset<EquippableItem>(path)) {
                // Skipped entries leave no gap: the list can be shorter than the JSON array but
                // keeps its order.
                c.requiredItems.push_back(item);
            } else {
                f.warn("the item '" + path + "' could not be loaded; the costume goes without it.");
            }
        }
    }
    // The cast drops the fraction: 4.9 in the asset gives level 4.
    c.levelRequired = static_cast<int>(f.number("levelRequired", 0.0f));
    c.previewVisual = f.text("previewVisual", "");
    const std::string skill = f.text("skillType", "CST_NONE");
    if (auto s = WardrobeNames::ParseSkillType(skill)) {
        c.skillType = *s;
    } else {
        f.warn("unknown skill '" + skill + "'; the costume carries none.");
    }
    c.throwPropOnFullSet = f.flag("throwPropOnFullSet", true);
    return c;
}

bool Costume::ItemInCostume(const EquippableItem* item) const {
    return item && std::any_of(requiredItems.begin(), requiredItems.end(),
                               [item](const ItemRef& r) { return r.get() == item; });
}

bool Costume::HasCostumeEquipped(const EquippableItem* a, const EquippableItem* b, const EquippableItem* c) const {
    // Nulls are refused first; the order of the three and their slots play no part.
    return a && b && c && ItemInCostume(a) && ItemInCostume(b) && ItemInCostume(c);
}

ItemRef Costume::GetItem(ItemType type) const {
    for (const ItemRef& r : requiredItems)
        if (r && r->type == type) return r;
    return nullptr;
}
