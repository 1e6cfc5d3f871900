// The in-round display as the menu shell drives it: the score with its pulse, one message line, the
// pop-up text, the road danger icons, the game-over card and the tap pointer. The round's own display implements it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Math.h"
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
    // Every score report, for the meters that count them.
    virtual void OnScoreChange(int score) = 0;
    // Empty clears the score.
    virtual void SetScoreText(const std::string& text) = 0;
    virtual void ShowScore(bool on) = 0;
    // A white pulse keeps the score's colour; any other colour tints it until the pulse's half-way point.
    virtual void PulseScore(const engine::Color& colour, float scale) = 0;
    virtual void ResetScoreColour(bool instantly, bool gameOverVersion) = 0;
    // Empty hides the line.
    virtual void ShowMessage(const std::string& text) = 0;
    // The pop-up text over the round; a permanent one stays until it is reset.
    virtual void ShowPopUp(const std::string& text, bool permanent) = 0;
    virtual void ResetPopUps() = 0;
    // The best-score and coin pop-ups of the round's end (nothing shows them yet).
    virtual void ResetGameOverMeters() = 0;
    virtual void HideRoadDangerIcons() = 0;
    virtual void SlideCoinCounter(bool in) = 0;
    virtual void ShowGameOverUI(int score, std::int64_t best, bool newBest) = 0;
    virtual void DismissGameOverUI() = 0;
    // The jobs screen covers the round's end: the card slides away (its dimmer stays as it is) with the
    // share button, and slides back in when the screen closes.
    virtual void SlideGameOverCard(bool in) = 0;
    virtual bool GameOverShown() const = 0;
};
