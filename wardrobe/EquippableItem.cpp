/*
 * Builds an item from its JSON asset and answers whether the player owns it. The key made from the
 * slot and uniqueID ties Unlock, Lock and IsUnlocked together, so changing either value in an
 * asset cuts the item off from its stored state. ItemManagement can also grant ownership, whatever
 * the store holds.
 */
#include "wardrobe/EquippableItem.h"

#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "core/qvlib/AssetFields.h"
#include "core/qvlib/SFXGroup.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/WardrobeNames.h"

EquippableItem EquippableItem::fromJson(const nlohmann::json& json, std::string_view name) {
    const QvLib::AssetFields f(json, typeTag, std::string(name));
    EquippableItem item;
    item.assetPath = std::string(name);
    item.displayName = f.text("displayName", item.displayName);
    item.visualObject = f.text("visualObject", item.visualObject);
    item.uniqueID = f.text("uniqueID", item.uniqueID);
    const std::string type = f.text("itemType", "IT_None");
    if (auto t = WardrobeNames::ParseItemType(type)) {
        item.type = *t;
    } else {
        f.warn("unknown item type '" + type + "'; the item is of no slot.");
    }
    const std::string eyes = f.text("eyeVariation", "EV_DEFAULT");
    if (auto e = WardrobeNames::ParseEyeVariation(eyes)) {
        item.eyeVariation = *e;
    } else {
        f.warn("unknown eye variation '" + eyes + "'; the default eyes stay.");
    }
    const std::string sfx = f.text("onSelectSFX", "");
    // Without a sound name the pointer stays null, so whoever plays it has to check first.
    if (!sfx.empty()) item.onSelectSFX = QvLib::SFXGroup::Load(sfx);
    // Anything but a JSON object is passed over and leaves model null.
    if (const nlohmann::json* m = f.find("model"); m && m->is_object()) item.model = *m;
    return item;
}

// These prefixes are part of the stored keys: altering one loses the unlocks already saved under
// it.
std::string EquippableItem::_GetItemTypeString(ItemType t) {
    switch (t) {
        case ItemType::IT_Prop: return "prop_";
        case ItemType::IT_Hat: return "hat_";
        case ItemType::IT_Outfit: return "outfit_";
        default: return "none_";
    }
}

// A hat with uniqueID "officer" gives "item_hat_officer"; the slot in the key lets a prop and a
// hat share an ID.
std::string EquippableItem::GetSerializationString() const {
    return "item_" + _GetItemTypeString(type) + uniqueID;
}

bool EquippableItem::isDefaultItem() const {
    return ItemManagement::IsDefaultItem(this);
}

// The store is asked last, and a key never written reads as 0, locked.
bool EquippableItem::IsUnlocked() const {
    return isDefaultItem() || ItemManagement::InOwnedCostume(this) ||
           SaveManager::GetInt(GetSerializationString(), 0) == 1;
}

void EquippableItem::Unlock() const {
    SaveManager::SetInt(GetSerializationString(), 1);
}

// Clears the stored flag only; a default item or one of an owned costume still counts as unlocked.
void EquippableItem::Lock() const {
    SaveManager::SetInt(GetSerializationString(), 0);
}

bool EquippableItem::IsClothing() const {
    return type == ItemType::IT_Prop || type == ItemType::IT_Hat || type == ItemType::IT_Outfit;
}

std::string EquippableItem::LocalizedName() const {
    return LocMaster::GetText(displayName);
}
