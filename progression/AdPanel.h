// The advert as the player sees it: while the ad service shows an ad, a full-screen panel in the game's
// own look advertises three of the game's costumes, counts down the seconds left and offers a close
// button (which ends the ad as skipped). It follows the service's overlay every frame, so it shows for
// the rewarded and the between-rounds ads alike.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "wardrobe/CostumeFlag.h"

namespace engine::ui {
class UiImage;
class UiText;
}  // namespace engine::ui

class AdPanel : public engine::Component {
  public:
    static constexpr int kSortOrder = 90;
    static constexpr std::size_t kCards = 3;

    static AdPanel& Build(engine::World& world);
    static AdPanel* Instance();
    // The costume's picture on the panel ("emoji:1F385") and its name key.
    static std::string CostumePicture(CostumeFlag flag);
    static std::string CostumeNameKey(CostumeFlag flag);

    bool Showing() const { return _showing; }
    const std::array<CostumeFlag, kCards>& Costumes() const { return _costumes; }
    // The countdown as shown ("5"); empty while hidden.
    std::string CountdownText() const;

    engine::Handle<engine::SceneObject> _root;
    engine::Handle<engine::ui::UiText> _countdown;
    std::array<engine::Handle<engine::ui::UiImage>, kCards> _cardPictures;
    std::array<engine::Handle<engine::ui::UiText>, kCards> _cardNames;

    void onCreated() override;
    void onFrame() override;
    void OnClosePressed();

  private:
    void _Open();
    void _Close();
    void _WriteCountdown(float secondsLeft);

    bool _showing = false;
    int _nextCostume = 0;
    std::array<CostumeFlag, kCards> _costumes{};
};
