// The menu shell, as the round calls it: one hook per state change and per frame, the score change,
// the tutorial's tap pointer and the menu and game-over items. The menu screens are not part of this
// class yet. Until they are, its per-frame hook stands in for the Play buttons: in the idle menu, or
// once the game-over card shows, a click on the play area or Enter starts a round through the game
// mode's PlayWasPressed. The in-round display shows the score and the card's message.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class RoundControl;
class RoundDisplay;
class TutorialTapIndicator;

class UI : public engine::Component {
  public:
    engine::Handle<RoundDisplay> inGameUI;

    void OnStart() {}
    void OnPreFirstUpdate() {}
    void OnSetIdle();
    void OnSetStarting();
    void OnSetPlaying();
    void OnSetEnding();
    // The round hands itself over: the stand-in Play buttons start it.
    void OnUpdateState(RoundControl& round);
    void OnScoreChange(int score);
    void OnShowTutorialTap() {}
    void DismissMenuItems(bool instantly) { (void)instantly; }
    void ShowGameItems();
    void DismissGameOverUI();
    // The footer text, the title and the subtitle.
    void HideHeadline() {}
    // The coin display shows the wallet's total.
    void ShowWalletCoins() {}
    void ShowGameOverUI(int score, std::int64_t best, bool newBest);
    // The job alert on the job menu button, the menu items sliding in or out, the title logo, and the
    // shell's set-up once the boot sequence is done: the menu screens come later.
    void SetJobNotification(bool show) { _jobNotification = show; }
    bool JobNotification() const { return _jobNotification; }
    void ShowMenuItems(bool show) { _menuItemsShown = show; }
    bool MenuItemsShown() const { return _menuItemsShown; }
    void TransitionTitleLogo(bool show) { (void)show; }
    void OnDelayedPreFirstUpdate() {}

    // nullptr without an in-round display.
    TutorialTapIndicator* TapIndicator() const;

    // The stand-in for the Play buttons: a fresh click or Enter this frame.
    static bool PlayInputThisFrame();

  private:
    bool _jobNotification = false;
    bool _menuItemsShown = false;
};
