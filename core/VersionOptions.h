// One edition's content and feature switches (data asset "VersionOptions").
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class VersionOptions {
public:
    static constexpr const char* typeTag = "VersionOptions";
    // A field of the wrong kind gets a warning and keeps its default.
    static VersionOptions fromJson(const nlohmann::json& json, std::string_view name);

    // Descriptive only.
    std::string displayName = "Zorvik";
    std::string productIdentifier;
    std::string icon;

    bool feature_chineseFlagEnabled = false;
    bool feature_autoRotationEnabled = false;
    bool feature_jobRewardDisplayedInButtonsEnabled = true;
    bool feature_testMode = false;

    // Costume assets by path, in carousel and unlock order.
    std::string defaultCostume;
    std::vector<std::string> costumes;
    std::vector<std::string> ownedCostumes;

    // Pictures and templates by asset path; empty means none.
    std::string asset_mainMenuLogo;
    std::string asset_costumeBox_droppable3D;
    std::string asset_costumeBox_1_2D;
    std::string asset_costumeBox_1_greyscale_2D;
    std::string asset_costumeBox_2_2D;
    std::string asset_costumeBox_4_2D;
    std::string asset_costumeBox_9_2D;
    std::string asset_jobIconButton_2D;
    std::string asset_jobIconHeader_2D;
    std::string asset_warningMaterial;
    float value_jobIcon_topOffset = 0;

    bool IsTestMode() const { return feature_testMode; }
    // Box picture for 1, 2, 4 or 9 boxes; only the one-box picture has a grey form. Others: none ("").
    const std::string& Get2DCostumeBox(int number, bool greyscale) const;
};
