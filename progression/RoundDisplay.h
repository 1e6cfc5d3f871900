// The in-round display as the menu shell drives it: the score, one message line, the game-over card
// and the tap pointer. The round's own display implements it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::ui {
class UiText;
}
class TutorialTapIndicator;

class RoundDisplay : public engine::Component {
  public:
    engine::Handle<engine::ui::UiText> scoreText;
    engine::Handle<engine::ui::UiText> messageText;
    engine::Handle<TutorialTapIndicator> tapIndicator;

    virtual void SetScore(int score) = 0;
    virtual void ShowScore(bool on) = 0;
    // Empty hides the line.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowGameOverUI(int score, std::int64_t best, bool newBest) = 0;
    virtual void DismissGameOverUI() = 0;
    virtual bool GameOverShown() const = 0;
};
