// The build descriptor and the edition this build is made for (data asset "BuildOptions").
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/VersionOptions.h"

class BuildOptions {
public:
    static constexpr const char* typeTag = "BuildOptions";
    static BuildOptions fromJson(const nlohmann::json& json);
    // The options the game uses when its asset is missing or broken.
    static std::shared_ptr<const BuildOptions> Defaults();
    // The options of the running game, as the game-mode manager holds them; nullptr without one.
    // The manager lives above the subsystems that ask, so it hands them over through a lookup.
    static const BuildOptions* Active();
    static void SetActiveLookup(const BuildOptions* (*lookup)());
    // The running game's options say test mode.
    static bool ActiveIsTestMode();

    std::string latestBuildDescriptor = "FashionUpdate";
    std::shared_ptr<const VersionOptions> currentVersion = std::make_shared<const VersionOptions>();

    bool CN_VERSION() const { return currentVersion->feature_chineseFlagEnabled; }
    bool AutoRotateEnabled() const { return currentVersion->feature_autoRotationEnabled; }
    bool JobRewardsInButtonsEnabled() const { return currentVersion->feature_jobRewardDisplayedInButtonsEnabled; }
    void UpdateBuild() {}
};
