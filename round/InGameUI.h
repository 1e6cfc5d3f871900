// The in-round display on one screen canvas: the score at the top with its pulse, a message line,
// and the game-over card (the round's score, the best line and a tap to go on, which brings the menu
// back).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/World.h"
#include "progression/RoundDisplay.h"

class TimeoutManager;
class UIEffectHandler;

class InGameUI : public RoundDisplay {
  public:
    static constexpr int kScoreSize = 150;
    static constexpr int kMessageSize = 64;

    engine::Handle<UIEffectHandler> effects;
    engine::Handle<TimeoutManager> timeout;
    engine::Handle<engine::SceneObject> gameOverCard;
    engine::Handle<engine::ui::UiText> cardScore, cardBest, cardHint;

    // The canvas "InGameUI" with its texts and the tap indicator, at the scene root.
    static InGameUI& Build(engine::World& world);

    void SetScore(int score) override;
    void OnScoreChange(int score) override;
    void SetScoreText(const std::string& text) override;
    void ShowScore(bool on) override;
    void PulseScore(const engine::Color& colour, float scale) override;
    void ResetScoreColour(bool instantly, bool gameOverVersion) override;
    void ShowMessage(const std::string& text) override;

    void ShowGameOverUI(int score, std::int64_t best, bool newBest) override;
    void DismissGameOverUI() override;
    bool GameOverShown() const override { return _gameOverShown; }
    // The card's button: away with the card, back with the menu.
    void OnGameOverPressed();
    // The card's centre on the screen while it shows.
    std::optional<engine::Vec2> GameOverCardPoint() const;

  private:
    bool _gameOverShown = false;
};
