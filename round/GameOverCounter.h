// The game-over card: the round's score, the best line (or "new best") taking turns with the
// player's all-time rank once the leaderboard answers, and the gift meter filling toward its target
// over two seconds; when it is full and an item is left to unbox, a short prize animation hands over
// to the prize screen with a free item. A tap (with no prize on its way) dismisses it to the menu.
#pragma once
#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class Transitionable2DUI;

class GameOverCounter : public engine::Component {
  public:
    static constexpr float kRankPeriod = 6.0f;
    static constexpr float kDimAlpha = 0.75f;

    engine::Handle<engine::ui::UiText> textFieldScore, textFieldBest, prizeText;
    engine::Handle<engine::SceneObject> bestTransform, card;
    // Slides the card (not its dimmer) on and off the screen.
    engine::Handle<Transitionable2DUI> transition;
    engine::Handle<engine::ui::UiImage> backgroundForNoGift, backgroundForGift, radialImage, giftImage,
        backgroundImage, encouragementImage;
    int best = 0;
    int rank = 0;
    bool rankSet = false;
    float rankToggleTimer = 0.0f;
    bool _newBest = false;
    bool _shouldShowBest = false;
    int currentScore = 0;
    int targetScore = 0;
    int maxScore = 30;
    float timeToShowFull = 2.0f;
    float currentTimer = 0.0f;
    bool doingAnimation = false;
    bool canProgress = true;
    bool canReward = false;

    // The card, hidden, and its dimmer on the in-round canvas.
    static GameOverCounter& Build(engine::World& world, engine::SceneObject& canvasRoot);

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void OnGameOver(int score, int bestScore, bool newBest);
    // The leaderboard's answer with the player's all-time rank; a negative rank is no answer.
    void SetAllTimeScore(int entryRank);
    void OnPress();
    // On screen or on its way in.
    bool Shown() const;
    // On screen and done sliding.
    bool AtRest() const;
    // The card alone, as the jobs and pause screens take it away and bring it back; the dimmer stays as it is.
    void Slide(bool in);
    void Hide();
    // The card and its dimmer back at once, as they were before Hide.
    void Reshow();
    // The best line as it reads now.
    std::string BestLine() const;

  private:
    void OnGameOverShow();
    void ShowBestLine();
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);
    engine::Routine PrizeAnimation();
    engine::Routine Dismiss();
    engine::RoutineHandle _dismissal;
};
