// The menu shell: the game mode drives it through the round's states and it lays the screen out for
// each: the menu buttons and the notice line in the idle menu, the score and the pause button in play,
// the game-over card at the end. It decides nothing about the game.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Math.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace QvLib {
class SFXGroup;
}
class MenuBanners;
class Logo3D;
class MenuButtons;
class RoundControl;
class RoundDisplay;
class TutorialTapIndicator;
class TransitionableUI;

class UI : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    static inline const engine::Color kTenthPointColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr float kTenthPointScale = 1.125f;
    static constexpr float kPointScale = 1.05f;

    engine::Handle<RoundDisplay> inGameUI;
    engine::Handle<MenuButtons> menuButtons;
    engine::Handle<MenuBanners> menuBanners;
    engine::Handle<Logo3D> titleLogo;
    // The notice line, shown only on the menus before the first round of a launch.
    engine::Handle<engine::SceneObject> copyrightElement;
    engine::Handle<engine::SceneObject> pauseUIButton;
    // Root of the in-round interface; off while the pause or jobs screen covers it.
    engine::Handle<engine::SceneObject> gameplayCanvas;
    // The two headline labels gliding between the in-round anchors (the rush-hour banner).
    engine::Handle<TransitionableUI> titleUI, subtitleUI;
    SoundGroup crossroadScoreSfx, uiInitialSwipeSfx, uiSwipeInstantSfx;

    static UI* Instance();
    MenuBanners* GetMenuBanner() const;
    // The menu's canvas with its buttons and notice line, and the pause button on the in-round canvas.
    static UI& Build(engine::World& world, engine::SceneObject& managers, RoundDisplay& inGame,
                     engine::SceneObject& inGameRoot);

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    void OnStart();
    void OnPreFirstUpdate();
    void OnDelayedPreFirstUpdate();
    void OnSetIdle();
    void OnSetStarting();
    void OnSetPlaying();
    void OnSetEnding();
    void OnUpdateState(RoundControl& round);
    void OnScoreChange(int score);
    void OnShowTutorialTap();
    void ShowMenuItems(bool subButtons);
    void DismissMenuItems(bool subButtons);
    void ShowGameItems();
    void DismissGameItems();
    void ToggleGameplayCanvas(bool enabled);
    // In, except in a test build.
    void SlideCoinCounterIn();
    void SlideCoinCounterOut();
    void DismissGameOverUI();
    void SlideGameOverCard(bool in);
    void SetJobNotification(bool on);
    bool JobNotification() const;
    void TransitionTitleLogo(bool transitionIn);
    bool TitleLogoShown() const;
    void HideHeadline();
    // Writes the headline and glides it in from the sides.
    void ShowHeadline(const std::string& title, const std::string& subtitle);
    // Glides the headline out, the title to the right and the subtitle to the left.
    void SendHeadlineAway();
    // The title's text while it is shown, else empty.
    std::string HeadlineTitle() const;
    // The wallet's total on the pop-up text, kept on screen.
    void ShowWalletCoins();
    // A wallet event: the new total pops up, kept on screen while the round ends.
    void OnAddCoin(int total, int amount);
    void ShowGameOverUI(int score, std::int64_t best, bool newBest);

    bool MenuItemsShown() const;
    // The Play button's centre on the screen while the menu shows and has come to rest.
    std::optional<engine::Vec2> PlayButtonPoint() const;
    bool NoticeShown() const;
    bool PauseButtonShown() const;

    // nullptr without an in-round display.
    TutorialTapIndicator* TapIndicator() const;

  private:
    void SetNotice(bool on);
    void AimHeadlineAway();
    void OnPausePressed();
};
