// Deals the round's emergencies: a shuffled deck of the bank's variants, rebuilt at every start of
// play with extra food, ghost and chicken variants mixed in by the worn costume's skills, dealt round
// robin. A forced debug variant or a job's variant takes precedence. Its contents are a data asset
// ({"type": "EmergencyBank", "bank": ["Convoy_BigRigs", ...], "foodBank": [...], ...}).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "core/GameState.h"
#include "traffic/emergencies/EmergencySettings.h"
#include "wardrobe/CostumeSkillType.h"

class EmergencyBank : public engine::Component {
  public:
    using Settings = std::shared_ptr<const EmergencySettings>;
    using GameState = BriskoTools::GameState;

    static constexpr const char* kDefaultPath = "Traffic/EmergencyBank";
    static constexpr int kMaxExtras = 5;

    std::vector<Settings> bank;
    std::vector<Settings> foodBank, ghostBank, chickenBank;
    Settings debugEmergency, jobOverrideEmergency, tutorialEmergency;
    std::vector<Settings> _sessionBank;
    // Read when the bank is created with an empty bank list.
    std::string contentPath = kDefaultPath;

    // The worn multiplier of a skill, and whether today's job asks for its emergency.
    std::function<float(CostumeSkillType)> skillMultiplier;
    std::function<bool()> overrideEventBasedOnJob;

    // The lists of the asset at path; a missing asset or entry gets an error line and is left out.
    void LoadContent(std::string_view path = kDefaultPath);

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    Settings GetRandomEmergencySetting();
    // Every bank entry of that asset name becomes the debug variant; "None" clears it.
    void SetDebugEmergency(std::string_view name);
    const std::vector<Settings>& GetDebugBank() const { return bank; }
    bool UsingDebugEmergency() const { return debugEmergency != nullptr; }
    void OnGameStateChange(GameState oldState, GameState newState);
    // A fresh deck: the bank, the skill extras, shuffled.
    void RebuildDeck();
    // (multiplier - 1) x size, rounded half to even, within 0 ... 5.
    static int ExtraCount(float multiplier, size_t listSize);
};
