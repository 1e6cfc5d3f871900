// The in-round display and the game-over card, as plain text on one screen canvas: the score at the
// top and one message line in the middle. The card's art, buttons and best-score badge are not part
// of this class yet; the card is a message line.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine::ui {
class UiText;
}
class TapPromptLabel;

class InGameUI : public engine::Component {
  public:
    static constexpr int kScoreSize = 150;
    static constexpr int kMessageSize = 64;

    engine::Handle<engine::ui::UiText> scoreText;
    engine::Handle<engine::ui::UiText> messageText;
    engine::Handle<TapPromptLabel> tapIndicator;

    // The canvas "InGameUI" with its texts and the tap indicator, at the scene root.
    static InGameUI& Build(engine::World& world);

    void SetScore(int score);
    void ShowScore(bool on);
    // Empty hides the line.
    void ShowMessage(const std::string& text);

    void ShowGameOverUI(int score, std::int64_t best, bool newBest);
    void DismissGameOverUI();
    bool GameOverShown() const { return _gameOverShown; }

  private:
    bool _gameOverShown = false;
};
