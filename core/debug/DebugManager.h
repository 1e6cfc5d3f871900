// The development layer's switches, one per game scene. Builds without the debug layer have no instance,
// and every question then answers false, so the game plays as shipped.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class DebugManager : public engine::Component {
  public:
    static constexpr const char* kTextHidden = "TEXT IS HIDDEN";
    static constexpr const char* kTextVisible = "TEXT IS VISIBLE";

    std::string debugRushHourText;
    bool isDebugEnabled = false;
    bool isRushHourUIDisabled = false;
    bool isCoinSpawnerEnabled = true;

    static DebugManager* Instance();
    static bool IsRushHourUIDebugDisabled();
    static bool IsCoinSpawnerEnabled();

    void onCreated() override;
    void OnRushHourUIButton();
    void UpdateRushHourUIButton();
};
