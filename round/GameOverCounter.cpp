/*
 * Builds the game-over card and its dimmer in code, then runs them from the end of a round until
 * the menu returns. OnGameOver fills in the score, slides the card in and sets up a task meter,
 * which onFrame counts up. A full meter with a prize available starts PrizeAnimation, and presses
 * are ignored until that routine has cleared canReward. After that, or at once when no prize is
 * due, a press runs Dismiss, which slides the card out and shows the menu items. Scene parts are
 * held by handles and looked up at each use, so a part that is gone is skipped.
 */
#include "round/GameOverCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameMode_Base.h"
#include "core/LOCTextAsset.h"
#include "core/LocFieldInstance.h"
#include "core/LocMaster.h"
#include "core/Transitionable2DUI.h"
#include "core/UIFeedback.h"
#include "core/qvlib/QvTween.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "progression/GameCenterManager.h"
#include "progression/TaskManager.h"
#include "progression/UI.h"
#include "round/GameMode_Zorvik.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"

using engine::Color;
using engine::Vec2;
using engine::ui::UiImage;
using engine::ui::UiText;
using Ease = QvLib::QvTween::EaseType;

namespace {

// The dimmer fades between kClear and black at kDimAlpha. Both are black, so a fade changes only
// the opacity.
const Color kNoGift{0.1f, 0.13f, 0.24f, 0.94f};
const Color kGift{0.3f, 0.16f, 0.45f, 0.94f};
const Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

engine::SceneObject& Node(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                          Vec2 size) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(anchor, pos, size);
    return o;
}

// Labels hang from the top centre of their parent, so a more negative y sits lower: the score at
// -150, the best line at -330, the hint at -680 on a card 760 high. They let taps through to the
// card's button.
UiText& Text(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 pos, Vec2 size, int fontSize) {
    engine::SceneObject& o = Node(world, parent, name, Vec2(0.5f, 1.0f), pos, size);
    auto& t = o.add<UiText>();
    t.setSize(fontSize);
    t.setColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    t.setAlignment(engine::ui::UiAlign::MiddleCenter);
    t.setWrapping(true);
    t.setCatchesTaps(false);
    o.add<LOCTextAsset>();
    return t;
}

UiImage& Picture(engine::World& world, engine::SceneObject& parent, const char* name, const char* sprite, Vec2 anchor,
                 Vec2 pos, Vec2 size) {
    auto& img = Node(world, parent, name, anchor, pos, size).add<UiImage>();
    img.setSprite(sprite);
    img.setPreserveAspect(true);
    img.setCatchesTaps(false);
    return img;
}

// Sliced drawing keeps the rounded corners in shape while the sprite stretches over the whole
// card.
UiImage& Backing(engine::World& world, engine::SceneObject& card, const char* name, const Color& c) {
    engine::SceneObject& o = world.create(name, &card);
    o.add<engine::ui::UiRect>().fillParent();
    auto& img = o.add<UiImage>();
    img.setSprite("RoundedRect");
    img.setKind(engine::ui::UiImageKind::Sliced);
    img.setColor(c);
    img.setCatchesTaps(false);
    return img;
}

// Accepts null, so callers can pass a handle's get() directly and test only the result.
engine::ui::UiRect* RectOf(const UiImage* img) { return img ? img->object().get<engine::ui::UiRect>() : nullptr; }

}  // namespace

GameOverCounter& GameOverCounter::Build(engine::World& world, engine::SceneObject& canvasRoot) {
    engine::SceneObject& holder = world.create("GameOver", &canvasRoot);
    holder.add<engine::ui::UiRect>().fillParent();
    auto& c = holder.add<GameOverCounter>();

    engine::SceneObject& dim = world.create("Dimmer", &holder);
    dim.add<engine::ui::UiRect>().fillParent();
    auto& dimmer = dim.add<UiImage>();
    dimmer.setColor(kClear);
    dimmer.setCatchesTaps(false);
    c.backgroundImage = dimmer;

    // The card slides with a screen-high frame, so it leaves the screen whole.
    engine::SceneObject& frame = world.create("GameOverSlide", &holder);
    frame.add<engine::ui::UiRect>().fillParent();
    auto& slide = frame.add<Transitionable2DUI>();
    slide.top = true;
    slide.duration = 0.5f;
    c.transition = slide;
    engine::SceneObject& card = Node(world, frame, "GameOverCard", Vec2(0.5f), Vec2(0.0f, 200.0f), Vec2(820.0f, 760.0f));
    c.card = card;
    c.backgroundForNoGift = Backing(world, card, "NoGift", kNoGift);
    c.backgroundForGift = Backing(world, card, "Gift", kGift);
    // This invisible image gives the button its touch surface: the backings, pictures and labels
    // on the card all have tap catching switched off.
    card.add<UiImage>().setColor(kClear);
    // The click callback keeps a handle instead of a reference, so a press that outlives the
    // counter does nothing.
    const engine::Handle<GameOverCounter> self(c);
    card.add<engine::ui::UiButton>().click().add([self] {
        if (GameOverCounter* g = self.get()) g->OnPress();
    });
    c.textFieldScore = Text(world, card, "Score", Vec2(0.0f, -150.0f), Vec2(760.0f, 250.0f), 170);
    auto& bestLine = Text(world, card, "Best", Vec2(0.0f, -330.0f), Vec2(760.0f, 100.0f), 60);
    bestLine.setColor(kGold);
    c.textFieldBest = bestLine;
    c.bestTransform = bestLine.object();

    c.radialImage = Picture(world, card, "GiftRing", "Ring", Vec2(0.5f, 1.0f), Vec2(-150.0f, -480.0f), Vec2(170.0f));
    c.radialImage->setKind(engine::ui::UiImageKind::Filled);
    c.radialImage->setFillMethod(engine::ui::UiFillMethod::Radial360);
    c.radialImage->setFillOrigin(engine::ui::UiFillOrigin::Top);
    c.radialImage->setColor(kGold);
    c.giftImage = Picture(world, card, "GiftPicture", "emoji:1F381", Vec2(0.5f, 1.0f), Vec2(-150.0f, -480.0f), Vec2(110.0f));
    auto& prize = Text(world, card, "GiftMeter", Vec2(110.0f, -480.0f), Vec2(360.0f, 110.0f), 72);
    // The meter is plain digits and a slash. The best line keeps rich text, because its rank
    // version contains a sprite tag.
    prize.setRich(false);
    c.prizeText = prize;
    auto& hint = Text(world, card, "Hint", Vec2(0.0f, -680.0f), Vec2(760.0f, 80.0f), 42);
    hint.setColor(Color{1.0f, 1.0f, 1.0f, 0.7f});
    hint.object().add<LocFieldInstance>()._LOC_ID = "GAMEOVER_TAP";
    c.encouragementImage = Picture(world, card, "Badge", "Star", Vec2(1.0f, 1.0f), Vec2(-40.0f, -30.0f), Vec2(150.0f));
    c.encouragementImage->setColor(kGold);
    frame.setActive(false);
    return c;
}

void GameOverCounter::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &GameOverCounter::OnGameStateChange);
}

void GameOverCounter::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &GameOverCounter::OnGameStateChange);
    canProgress = true;
}

bool GameOverCounter::Shown() const {
    const Transitionable2DUI* t = transition.get();
    return t && t->_uiVisible;
}

// True once the card is in and no slide is running. Shown() has to be tested first: it is false
// when the transition is gone, which protects the dereferences after it.
bool GameOverCounter::AtRest() const {
    const Transitionable2DUI* t = transition.get();
    return Shown() && t->object().activeInScene() && !QvLib::QvTween::HasActiveTweens(t->object());
}

void GameOverCounter::Slide(bool in) {
    Transitionable2DUI* t = transition.get();
    if (!t) return;
    if (in)
        t->TransitionIn(0.0f, false);
    else
        t->TransitionOut(0.0f, false);
}

// Takes the card away without the dismissal sequence. A running Dismiss is stopped first;
// otherwise it would resume after its wait and call up the menu items.
void GameOverCounter::Hide() {
    if (_dismissal.running()) stopRoutine(_dismissal);
    if (Transitionable2DUI* t = transition.get()) {
        t->TransitionOut(0.0f, true);
        t->object().setActive(false);
    }
    if (UiImage* dim = backgroundImage.get()) {
        // A fade still running would overwrite the colour set next, so it is stopped first. The
        // other places that set or fade the dimmer do the same.
        QvLib::QvTween::StopTweens(dim->object());
        dim->setColor(kClear);
        dim->setCatchesTaps(false);
    }
}

// Brings the card back as it was: score, meter and prize state are untouched, and only the dimmer
// fades in again from its current colour.
void GameOverCounter::Reshow() {
    if (Transitionable2DUI* t = transition.get()) t->TransitionIn(0.0f, true);
    if (UiImage* dim = backgroundImage.get()) {
        QvLib::QvTween::StopTweens(dim->object());
        dim->setCatchesTaps(true);
        QvLib::QvTween::TweenColor(*dim, Ease::Linear, 0.2f, Color{0.0f, 0.0f, 0.0f, kDimAlpha});
    }
}

std::string GameOverCounter::BestLine() const {
    const UiText* t = textFieldBest.get();
    return t ? t->text() : std::string();
}

void GameOverCounter::ShowBestLine() {
    if (UiText* t = textFieldBest.get())
        t->setText(_newBest ? LocMaster::GetText("UI_NEW_BEST") : LocMaster::GetText("UI_BEST") + " " + std::to_string(best));
}

void GameOverCounter::OnGameOver(int score, int bestScore, bool newBest) {
    _newBest = newBest;
    // Forgets the previous round's rank, so the best line does not alternate with a stale number
    // while the leaderboard request is pending.
    rankSet = false;
    best = bestScore;
    if (UiText* t = textFieldScore.get()) t->setText(std::to_string(score));
    ShowBestLine();
    _shouldShowBest = true;
    if (engine::SceneObject* b = bestTransform.get()) b->setActive(true);
    Slide(true);
    OnGameOverShow();
    const engine::Handle<GameOverCounter> self(this);
    GameCenterManager::GetPlayerScore(engine::LeaderboardTimeScope::AllTime,
                                      [self](const engine::LeaderboardPage&, const std::optional<engine::LeaderboardEntry>& own) {
                                          // The reply may arrive after the counter is gone, hence
                                          // the handle. A player without an entry is passed on as
                                          // -1, which SetAllTimeScore ignores.
                                          if (GameOverCounter* g = self.get()) g->SetAllTimeScore(own ? own->rank : -1);
                                      });
}

void GameOverCounter::OnGameOverShow() {
    const TaskProgress p = TaskManager::GetProgress();
    maxScore = p.targetProgress;
    currentTimer = 0.0f;
    currentScore = 0;
    // Limits progress to the meter's range: 7 of 5 becomes 5 and counts as full. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    targetScore = std::clamp(p.currentProgress, 0, std::max(0, maxScore));
    canProgress = false;
    // PrizeAnimation leaves the gift scaled to zero, so it is restored for each new showing.
    if (UiImage* g = giftImage.get()) g->object().transform().setLocalScale(engine::Vec3(1.0f));
    const bool prizePossible = ItemManagement::HasMissingUnlocksFromCurrentTier() && ItemManagement::GetRemainingLockedItems() > 0;
    canReward = targetScore == maxScore && prizePossible;
    if (UiText* t = prizeText.get()) t->setText("0/" + std::to_string(maxScore));
    if (UiImage* r = radialImage.get()) r->setFillAmount(0.0f);
    doingAnimation = true;
    if (UiImage* dim = backgroundImage.get()) {
        dim->setCatchesTaps(true);
        QvLib::QvTween::StopTweens(dim->object());
        dim->setColor(kClear);
        QvLib::QvTween::TweenColor(*dim, Ease::Linear, 0.5f, Color{0.0f, 0.0f, 0.0f, kDimAlpha}, {.setActive = true, .delay = 0.2f});
    }
    if (auto* badge = RectOf(encouragementImage.get())) {
        QvLib::QvTween::StopTweens(badge->object());
        badge->setScale(0.0f);
        QvLib::QvTween::TweenScale(*badge, Ease::EaseInBounce, 0.35f, 1.0f, {.setActive = true, .delay = 0.45f});
    }
    // Exactly one backing is active. The choice depends on whether a prize can be won at all, not
    // on whether the meter is full.
    if (UiImage* g = backgroundForGift.get()) g->object().setActive(prizePossible);
    if (UiImage* g = backgroundForNoGift.get()) g->object().setActive(!prizePossible);
}

void GameOverCounter::SetAllTimeScore(int entryRank) {
    if (entryRank < 0) return;
    // Restarting the timer gives the best line a full half period before the rank first appears.
    rankToggleTimer = 0.0f;
    rank = entryRank;
    rankSet = true;
}

void GameOverCounter::onFrame() {
    // Unscaled time keeps the count-up and the rank toggle at normal speed during slow motion.
    const float dt = engine::Time::unscaledDelta();
    if (_shouldShowBest) {
        if (!GameMode_Zorvik::inputLocked) rankToggleTimer += dt;
        // The first half of each period shows the best line, the second half the rank: 1.25
        // periods leaves 0.25 and shows the best, 1.75 leaves 0.75 and shows the rank. Without a
        // rank the best line stays. The timer pauses while input is locked.
        if (std::fmod(rankToggleTimer, kRankPeriod) < kRankPeriod / 2.0f || !rankSet) {
            ShowBestLine();
        } else if (UiText* t = textFieldBest.get()) {
            t->setText("<sprite=9> #" + std::to_string(rank));
        }
    }
    if (!doingAnimation) return;
    currentTimer += dt;
    if (currentTimer > timeToShowFull) {
        // Pinning the timer makes t exactly 1 below, so this last pass still writes the final
        // values. Clearing doingAnimation ensures the prize routine starts only once per showing.
        currentTimer = timeToShowFull;
        if (targetScore >= maxScore && canReward) startRoutine(PrizeAnimation());
        doingAnimation = false;
    }
    const float t = std::clamp(currentTimer / timeToShowFull, 0.0f, 1.0f);
    // The number is rounded up while the ring moves smoothly: with a target of 3 out of 5 and t at
    // 0.5, the text reads 2/5 and the ring is filled to 0.3.
    const int shown = static_cast<int>(std::ceil(t * static_cast<float>(targetScore)));
    if (UiText* p = prizeText.get()) p->setText(std::to_string(shown) + "/" + std::to_string(maxScore));
    // A maximum of zero would divide by zero, so the ring then stays empty as OnGameOverShow left
    // it.
    if (UiImage* r = radialImage.get(); r && maxScore > 0)
        r->setFillAmount(t * static_cast<float>(targetScore) / static_cast<float>(maxScore));
}

// Pops the gift, shrinks the badge, and after 0.75 real seconds in total hides the gift and hands
// out the item.
engine::Routine GameOverCounter::PrizeAnimation() {
    if (auto* g = RectOf(giftImage.get())) {
        g->setScale(1.2f);
        QvLib::QvTween::TweenScale(*g, Ease::Linear, 0.25f, 1.0f);
    }
    co_await engine::wait::realSeconds(0.25f);
    if (auto* badge = RectOf(encouragementImage.get())) QvLib::QvTween::TweenScale(*badge, Ease::EaseOutBounce, 0.3f, 0.0f);
    co_await engine::wait::realSeconds(0.5f);
    if (auto* g = RectOf(giftImage.get())) g->setScale(0.0f);
    if (UiImage* dim = backgroundImage.get()) {
        QvLib::QvTween::StopTweens(dim->object());
        dim->setColor(kClear);
    }
    canProgress = false;
    // From here on OnPress accepts a press again, so the card can be dismissed.
    canReward = false;
    CustomizationPanel::ForceUnlockAndDisplayItem();
    TaskManager::OnRewardCollect();
}

void GameOverCounter::OnPress() {
    if (canReward || !Shown()) return;
    UIFeedback::SFX(true);
    // The card still counts as shown during Dismiss's wait, so a second press can get here. It
    // restarts the routine instead of running two side by side.
    if (_dismissal.running()) stopRoutine(_dismissal);
    _dismissal = startRoutine(Dismiss());
}

engine::Routine GameOverCounter::Dismiss() {
    if (auto* badge = RectOf(encouragementImage.get())) QvLib::QvTween::TweenScale(*badge, Ease::EaseOutBounce, 0.3f, 0.0f);
    if (UiImage* dim = backgroundImage.get()) {
        QvLib::QvTween::StopTweens(dim->object());
        QvLib::QvTween::TweenColor(*dim, Ease::Linear, 0.2f, kClear);
        dim->setCatchesTaps(false);
    }
    // Waits out the dimmer's 0.2 second fade before the card moves. The menu items are requested
    // as the slide starts, not when it ends.
    co_await engine::wait::realSeconds(0.2f);
    Slide(false);
    if (UI* ui = UI::Instance()) ui->ShowMenuItems(true);
}

// When play begins, the best line is hidden and onFrame stops rewriting it. The card itself is not
// moved here.
void GameOverCounter::OnGameStateChange(BriskoTools::GameState, BriskoTools::GameState newState) {
    if (newState != BriskoTools::GameState::GS_PLAYING) return;
    if (engine::SceneObject* b = bestTransform.get()) b->setActive(false);
    _shouldShowBest = false;
}
