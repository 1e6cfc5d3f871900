// The in-round display and the game-over card, as plain text on one screen canvas: the score at the
// top and one message line in the middle. The card's art, buttons and best-score badge are not part
// of this class yet; the card is a message line.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/World.h"
#include "progression/RoundDisplay.h"

class InGameUI : public RoundDisplay {
  public:
    static constexpr int kScoreSize = 150;
    static constexpr int kMessageSize = 64;

    // The canvas "InGameUI" with its texts and the tap indicator, at the scene root.
    static InGameUI& Build(engine::World& world);

    void SetScore(int score) override;
    void ShowScore(bool on) override;
    void ShowMessage(const std::string& text) override;

    void ShowGameOverUI(int score, std::int64_t best, bool newBest) override;
    void DismissGameOverUI() override;
    bool GameOverShown() const override { return _gameOverShown; }

  private:
    bool _gameOverShown = false;
};
