// The prize vendor: the full-screen shop where 100 coins buy a random locked item. It shows the playable
// gift between a top and a bottom bar, a buy button that pulses while a purchase is possible, a back
// button, and in the regional edition a button that gives 25 coins for a rewarded ad. Buying hands
// over to the prize flow, which drops the box onto the road and shows the prize. An ad that brings no
// reward gives the menu back, as the back button does.
#pragma once
#include <memory>

#include "core/ColourPalette.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class SceneObject;
class SoundPlayer;
namespace ui {
class UiImage;
class UiRect;
class UiText;
}  // namespace ui
}  // namespace engine
class ItemManagement;
class PlayableGiftSystem;
class PrizeFlow;
class Transitionable2DUI;

class PrizeVendor_UI : public engine::Component {
  public:
    static constexpr int kSortOrder = 38;
    static constexpr int kAdCoins = 25;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPulseSeconds = 0.75f;
    static constexpr float kHideAfterPurchase = 0.65f;
    static constexpr float kDelayedHideSeconds = 0.5f;

    engine::Handle<Transitionable2DUI> topTransition, bottomTransition;
    engine::Handle<engine::SceneObject> rootTransform;
    engine::Handle<engine::ui::UiImage> backgroundImage;
    engine::Handle<PlayableGiftSystem> playableGiftSystem;
    engine::Handle<engine::SceneObject> tapHandTransform;
    engine::Handle<engine::ui::UiRect> purchaseButtonRect;
    engine::Handle<engine::ui::UiImage> purchaseButtonBGImage;
    engine::Handle<engine::ui::UiRect> adButtonRect;
    engine::Handle<engine::ui::UiImage> adButtonBGImage;
    ColourPalette::Palette availableButtonPalette = ColourPalette::Palette::P_CORE_BUTTON_UI;
    ColourPalette::Palette unavailableButtonPalette = ColourPalette::Palette::P_UNAVAILABLE_BUTTON_UI;
    std::shared_ptr<const QvLib::SFXGroup> swipeSFX, backgroundSFX;
    engine::Handle<engine::SceneObject> visual_worldwide, visual_china;
    // The buy button's price and the wallet's total as the screen shows them.
    engine::Handle<engine::ui::UiText> priceLabel, adLabel, walletLabel;
    // The prize flow that sells the box and whose stage says how to reach the round and the menu.
    engine::Handle<PrizeFlow> prizeFlow;

    engine::Handle<engine::SoundPlayer> _backgroundSFXInstance;
    bool _showing = false;
    engine::Handle<ItemManagement> _itemManagement;
    bool _canUsePurchaseButton = false;
    bool _canUseStoreButton = false;
    bool _isMidPurchase = false;

    static PrizeVendor_UI* Instance();
    // The screen on its own canvas, hidden, with its playable gift.
    static PrizeVendor_UI& Build(engine::World& world, PrizeFlow& flow);

    void onCreated() override;
    void onFrame() override;

    // From the game-over screen's prize-box button: the menu and the card go, the screen opens.
    void ShowFromButton();
    void Show();
    // Closes without bringing the menu back (a purchase or an ad takes over).
    void Hide();
    // Closes and brings the menu back.
    void HideFromButton();
    void OnPurchasePress();
    void OnAdButtonPress();
    void OnBackButtonPress();
    void AdCompleted();
    bool CanShowAd() const;
    bool _CanPurchaseUsingCoins() const;
    bool _CanShowAdButton() const;
    void UpdateActiveButtons();
    void DelayedHide();

    bool Showing() const { return _showing; }
    bool MidPurchase() const { return _isMidPurchase; }

  private:
    void _TryPlayBGM();
    void _TryStopBGM();
    void BringMenuBack();
    void ColourButton(engine::ui::UiImage* image, bool usable, bool pulse);
};
