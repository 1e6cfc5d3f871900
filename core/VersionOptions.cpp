/*
 * Fills an edition's options from JSON and picks costume box pictures from them. fromJson starts
 * with an object holding the defaults and passes each field through a read overload chosen by the
 * field's type. Each overload offers the field's current value as the fallback, so the defaults in
 * the class are the only ones to maintain.
 */
#include "core/VersionOptions.h"

#include "engine/platform/AssetReader.h"

namespace {
// Has static lifetime because Get2DCostumeBox returns a reference, which a local empty string
// could not outlive.
const std::string kNone;

void read(const engine::AssetReader& j, const char* key, std::string& field) { field = j.text(key, field); }
void read(const engine::AssetReader& j, const char* key, bool& field) { field = j.flag(key, field); }
void read(const engine::AssetReader& j, const char* key, float& field) { field = j.number(key, field); }
void read(const engine::AssetReader& j, const char* key, std::vector<std::string>& field) {
    field = j.texts(key, field);
}
}  // namespace

VersionOptions VersionOptions::fromJson(const nlohmann::json& json, std::string_view name) {
    // A new option needs both a member with its default and a read line here; without the line the
    // JSON value is ignored.
    VersionOptions v;
    const engine::AssetReader j(json, typeTag, std::string(name));
    read(j, "displayName", v.displayName);
    read(j, "productIdentifier", v.productIdentifier);
    read(j, "icon", v.icon);
    read(j, "feature_chineseFlagEnabled", v.feature_chineseFlagEnabled);
    read(j, "feature_autoRotationEnabled", v.feature_autoRotationEnabled);
    read(j, "feature_jobRewardDisplayedInButtonsEnabled", v.feature_jobRewardDisplayedInButtonsEnabled);
    read(j, "feature_testMode", v.feature_testMode);
    read(j, "defaultCostume", v.defaultCostume);
    read(j, "costumes", v.costumes);
    read(j, "ownedCostumes", v.ownedCostumes);
    read(j, "asset_mainMenuLogo", v.asset_mainMenuLogo);
    read(j, "asset_costumeBox_droppable3D", v.asset_costumeBox_droppable3D);
    read(j, "asset_costumeBox_1_2D", v.asset_costumeBox_1_2D);
    read(j, "asset_costumeBox_1_greyscale_2D", v.asset_costumeBox_1_greyscale_2D);
    read(j, "asset_costumeBox_2_2D", v.asset_costumeBox_2_2D);
    read(j, "asset_costumeBox_4_2D", v.asset_costumeBox_4_2D);
    read(j, "asset_costumeBox_9_2D", v.asset_costumeBox_9_2D);
    read(j, "asset_jobIconButton_2D", v.asset_jobIconButton_2D);
    read(j, "asset_jobIconHeader_2D", v.asset_jobIconHeader_2D);
    read(j, "asset_warningMaterial", v.asset_warningMaterial);
    read(j, "value_jobIcon_topOffset", v.value_jobIcon_topOffset);
    return v;
}

const std::string& VersionOptions::Get2DCostumeBox(int number, bool greyscale) const {
    switch (number) {
        // The grey flag matters only here: (1, true) gives the grey picture, while (2, true) and
        // (2, false) give the same one. The returned reference lasts only as long as this object.
        case 1: return greyscale ? asset_costumeBox_1_greyscale_2D : asset_costumeBox_1_2D;
        case 2: return asset_costumeBox_2_2D;
        case 4: return asset_costumeBox_4_2D;
        case 9: return asset_costumeBox_9_2D;
        default: return kNone;
    }
}
