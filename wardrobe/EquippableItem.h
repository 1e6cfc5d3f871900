// One wearable item (data asset "EquippableItem"): a hat, a prop held in the hand or an outfit. Its
// owned state lives in the stored preferences under its key, so every query reads the store afresh.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "wardrobe/EyeVariation.h"
#include "wardrobe/ItemType.h"

namespace QvLib {
class SFXGroup;
}

class EquippableItem {
  public:
    static constexpr const char* typeTag = "EquippableItem";
    static constexpr const char* kFolder = "Wardrobe/Items/";

    // {"type": "EquippableItem", "displayName": "ITEM_HAT_OFFICER", "visualObject": "ItemModel_hat_officer",
    //  "itemType": "IT_Hat", "uniqueID": "officer", "onSelectSFX": "Audio/Groups/...",
    //  "eyeVariation": "EV_DEFAULT", "model": {...}}; a bad field warns and keeps its default.
    static EquippableItem fromJson(const nlohmann::json& json, std::string_view name);

    // A localisation key.
    std::string displayName = "New Item";
    // Template name of the stand-alone preview model.
    std::string visualObject;
    ItemType type = ItemType::IT_None;
    std::string uniqueID = "newItem1";
    std::shared_ptr<const QvLib::SFXGroup> onSelectSFX;
    EyeVariation eyeVariation = EyeVariation::EV_DEFAULT;
    // How the preview model is built (shape and colours); read by ItemModels.
    nlohmann::json model;
    // The asset's path, for log lines.
    std::string assetPath;

    static std::string _GetItemTypeString(ItemType t);
    std::string GetSerializationString() const;
    // A default item, an item of an owned-from-the-start costume, or stored as 1.
    bool IsUnlocked() const;
    bool isDefaultItem() const;
    // Neither flushes the store.
    void Unlock() const;
    void Lock() const;
    bool IsClothing() const;
    // The display name in the current language.
    std::string LocalizedName() const;
};

using ItemRef = std::shared_ptr<const EquippableItem>;
