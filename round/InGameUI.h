// The in-round display on one screen canvas: the score at the top with its pulse, the pop-up text
// under it, a message line, the time-out meter, the game-over card and, at the round's end, the
// prize-box button that opens the prize vendor.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/GameState.h"
#include "engine/scene/World.h"
#include "progression/RoundDisplay.h"

class ComboMeter;
class Transitionable2DUI;
class GameOverCounter;
class TimeoutManager;
class UIEffectHandler;

class InGameUI : public RoundDisplay {
  public:
    static constexpr int kScoreSize = 150;
    static constexpr int kMessageSize = 64;

    engine::Handle<UIEffectHandler> effects;
    engine::Handle<TimeoutManager> timeout;
    engine::Handle<GameOverCounter> gameOver;
    engine::Handle<ComboMeter> comboMeter;
    // Pop-ups for the best score and the coins; the menu shell resets them, nothing shows them yet.
    engine::Handle<ComboMeter> bestUI, coinUI;
    engine::Handle<Transitionable2DUI> coinCounter;
    engine::Handle<engine::SceneObject> prizeVendorButton;

    // The canvas "InGameUI" with its texts and the tap indicator, at the scene root.
    static InGameUI& Build(engine::World& world);

    void SetScore(int score) override;
    void OnScoreChange(int score) override;
    void SetScoreText(const std::string& text) override;
    void ShowScore(bool on) override;
    void PulseScore(const engine::Color& colour, float scale) override;
    void ResetScoreColour(bool instantly, bool gameOverVersion) override;
    void ShowMessage(const std::string& text) override;

    void ShowPopUp(const std::string& text, bool permanent) override;
    void ResetPopUps() override;
    void ResetGameOverMeters() override;
    void HideRoadDangerIcons() override;
    void SlideCoinCounter(bool in) override;
    bool CoinCounterShown() const;
    void ShowGameOverUI(int score, std::int64_t best, bool newBest) override;
    void DismissGameOverUI() override;
    void SlideGameOverCard(bool in) override;
    bool GameOverShown() const override;
    // The card's centre on the screen while it shows at rest.
    std::optional<engine::Vec2> GameOverCardPoint() const;
    // The card back as it was, its dimmer included.
    void ShowGameOverPanel();

    // The prize-box button shows only at a round's end and outside test mode; forceOff hides it.
    static void TryShowPrizeVendor(bool forceOff);
    static void HidePrizeVendor();
    void OnPrizeBoxPressed();
    bool PrizeVendorButtonShown() const;
    // Its centre on the screen while it shows.
    std::optional<engine::Vec2> PrizeVendorButtonPoint() const;

    void onEnabled() override;
    void onDisabled() override;

  private:
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);
};
