// The player's card on the menu: the name from the game service (upper case, escaped, since it
// shares a rich-text label with the score sprites), the best and the total score.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"

class PlayerLicenseDisplay : public engine::Component {
  public:
    static constexpr const char* kNameKey = "Zrv_LatestGCName";

    engine::Handle<engine::ui::UiText> playerName, playerBestScore, playerTotalScore;

    // Under the given parent (the menu's top row), below the title.
    static PlayerLicenseDisplay& Build(engine::World& world, engine::SceneObject& parent);

    void onFirstFrame() override;
    void onEnabled() override;
    void UpdateInfo();
    // The name as the card shows it.
    static std::string ShownName(const std::string& stored);
};
