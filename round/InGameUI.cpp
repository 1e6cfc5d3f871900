/*
 * Builds the in-round canvas and acts as the single front through which other code changes it.
 * Build creates the child widgets in draw order and keeps handles to them, and the remaining
 * methods resolve a handle and forward the call, doing nothing when the widget is gone. The
 * game-over methods combine the card with the meters, share button and message so that these leave
 * together. The prize box is governed separately by the round state, through a delegate subscribed
 * while the component is enabled.
 */
#include "round/InGameUI.h"

#include <limits>
#include <string>

#include "core/BuildOptions.h"
#include "core/GameMode_Base.h"
#include "core/LOCTextAsset.h"
#include "core/LocMaster.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "core/TutorialTapIndicator.h"
#include "core/Transitionable2DUI.h"
#include "progression/RoundControl.h"
#include "progression/UI.h"
#include "round/CarCounter.h"
#include "round/ComboMeter.h"
#include "round/GameMode_Zorvik.h"
#include "round/GameOverCounter.h"
#include "round/RoadDangerIconUI.h"
#include "round/TimeoutManager.h"
#include "round/UIEffectHandler.h"
#include "round/share/ShareRecordButton.h"
#include "wardrobe/PrizeVendor_UI.h"

using engine::Vec2;
using engine::ui::UiAlign;
using engine::ui::UiText;

namespace {

const engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kPanel{0.08f, 0.1f, 0.16f, 0.6f};
const engine::Color kPopUpInk{1.0f, 0.9f, 0.3f, 1.0f};
constexpr int kPopUpSize = 84;

// Text objects do not catch taps, so they never block a button or the road beneath them. Placement
// goes through the UiRect, added before the text.
UiText& addText(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                Vec2 size, int fontSize) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(anchor, pos, size);
    auto& t = o.add<UiText>();
    t.setSize(fontSize);
    t.setColor(kInk);
    t.setAlignment(UiAlign::MiddleCenter);
    t.setWrapping(true);
    t.setCatchesTaps(false);
    o.add<LOCTextAsset>();
    return t;
}

}  // namespace

// Creation order is layering: children made later lie over earlier ones. Moving a Build call can
// put a widget under the card's dimmer, where it is darkened and cut off from clicks.
InGameUI& InGameUI::Build(engine::World& world) {
    engine::SceneObject& root = world.create("InGameUI");
    auto& canvas = root.add<engine::ui::UiCanvas>();
    // Positions and sizes below are in units of this 1080 by 1920 layout, not in screen pixels.
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    canvas.setSortOrder(10);
    auto& ui = root.add<InGameUI>();
    ui.scoreText = addText(world, root, "Score", Vec2(0.5f, 1.0f), Vec2(0.0f, -170.0f), Vec2(900.0f, 220.0f),
                           kScoreSize);
    // The effects handler sits on the score's own object, so hiding the score with ShowScore
    // deactivates it too.
    ui.effects = ui.scoreText->object().add<UIEffectHandler>();
    engine::SceneObject& panel = world.create("MessagePanel", &root);
    panel.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.5f), Vec2(0.0f, 380.0f), Vec2(900.0f, 400.0f));
    auto& backing = panel.add<engine::ui::UiImage>();
    backing.setColor(kPanel);
    backing.setCatchesTaps(false);
    // A child of the panel, which ShowMessage relies on when it toggles the parent. The text box
    // is smaller than its panel, leaving (900 - 860) / 2 = 20 units at each side and 10 above and
    // below.
    ui.messageText =
        addText(world, panel, "Message", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(860.0f, 380.0f), kMessageSize);
    ui.timeout = TimeoutManager::Build(world, root);
    ui.gameOver = GameOverCounter::Build(world, root);
    // Over the card's dimmer: the card comes with the wallet's total.
    ui.comboMeter = ComboMeter::Build(world, root, "ComboMeter", Vec2(0.5f, 1.0f), Vec2(0.0f, -340.0f),
                                      Vec2(700.0f, 120.0f), kPopUpSize, kPopUpInk);
    ui.bestUI = ComboMeter::Build(world, root, "BestUI", Vec2(0.5f, 1.0f), Vec2(0.0f, -460.0f), Vec2(700.0f, 110.0f),
                                  kPopUpSize, kPopUpInk);
    ui.coinUI = ComboMeter::Build(world, root, "CoinUI", Vec2(1.0f, 1.0f), Vec2(-260.0f, -300.0f),
                                  Vec2(420.0f, 110.0f), kPopUpSize, kPopUpInk);
    CarCounter::Build(world, root);
    ui.tapIndicator = TutorialTapIndicator::Build(world, root);
    // Over the card's dimmer, so it takes clicks while the card shows.
    engine::SceneObject& box = world.create("PrizeBoxButton", &root);
    box.add<engine::ui::UiRect>().place(Vec2(1.0f, 0.0f), Vec2(-150.0f, 300.0f), Vec2(200.0f, 200.0f));
    auto& boxBg = box.add<engine::ui::UiImage>();
    boxBg.setSprite("Circle");
    boxBg.setColor(engine::Color{0.55f, 0.35f, 0.9f, 1.0f});
    // The click handler captures a handle instead of a reference, so a click that arrives after
    // this component is gone does nothing.
    const engine::Handle<InGameUI> self(ui);
    box.add<engine::ui::UiButton>().click().add([self] {
        if (InGameUI* u = self.get()) u->OnPrizeBoxPressed();
    });
    engine::SceneObject& icon = world.create("Icon", &box);
    icon.add<engine::ui::UiRect>().place(Vec2(0.5f), Vec2(0.0f), Vec2(130.0f, 130.0f));
    auto& iconImage = icon.add<engine::ui::UiImage>();
    iconImage.setSprite("emoji:1F381");
    iconImage.setPreserveAspect(true);
    // The icon covers the middle of the box, so it must let taps through for the button behind it
    // to receive them.
    iconImage.setCatchesTaps(false);
    // Starts hidden; TryShowPrizeVendor turns it on once a round is ending.
    box.setActive(false);
    ui.prizeVendorButton = box;
    ui.ShowScore(false);
    ui.ShowMessage("");
    return ui;
}

void InGameUI::SetScore(int score) { SetScoreText(std::to_string(score)); }

// The new value is not used here. The change itself is what the timeout needs to hear about, and
// the text is set separately through SetScore.
void InGameUI::OnScoreChange(int) {
    if (TimeoutManager* t = timeout.get()) t->OnScoreChange();
}

void InGameUI::SetScoreText(const std::string& text) {
    if (UiText* t = scoreText.get()) t->setText(text);
}

void InGameUI::ShowScore(bool on) {
    if (UiText* t = scoreText.get()) t->object().setActive(on);
}

void InGameUI::PulseScore(const engine::Color& colour, float scale) {
    if (UIEffectHandler* e = effects.get()) e->Pulse(colour, scale);
}

// Both flags are passed to the effects handler on the score, the same one PulseScore colours.
void InGameUI::ResetScoreColour(bool instantly, bool gameOverVersion) {
    if (UIEffectHandler* e = effects.get()) e->Reset(instantly, gameOverVersion);
}

// An empty string is the way to hide the message: the panel's visibility follows the text, so
// callers need no separate hide call.
void InGameUI::ShowMessage(const std::string& text) {
    UiText* t = messageText.get();
    if (!t) return;
    t->setText(text);
    // The text sits on its panel; both show only with a message.
    engine::SceneObject* panel = t->object().parent();
    (panel ? *panel : t->object()).setActive(!text.empty());
}

void InGameUI::ShowPopUp(const std::string& text, bool permanent) {
    if (ComboMeter* c = comboMeter.get()) c->ShowText(text, permanent);
}

void InGameUI::ResetPopUps() {
    if (ComboMeter* c = comboMeter.get()) c->Reset();
}

// Clears the best and coin meters but not the combo meter, which ResetPopUps handles by itself.
void InGameUI::ResetGameOverMeters() {
    for (const engine::Handle<ComboMeter>& m : {bestUI, coinUI})
        if (ComboMeter* c = m.get()) c->Reset();
}

// Does nothing until a counter has been assigned to the handle. Both directions use a first
// argument of 0 and go through the same transition that CoinCounterShown reads.
void InGameUI::SlideCoinCounter(bool in) {
    Transitionable2DUI* slide = coinCounter.get();
    if (!slide) return;
    if (in)
        slide->TransitionIn(0.0f, false);
    else
        slide->TransitionOut(0.0f, false);
}

bool InGameUI::CoinCounterShown() const {
    const Transitionable2DUI* slide = coinCounter.get();
    return slide && slide->_uiVisible;
}

// The icons belong to the mode's events, not to this canvas, so they are reached through the
// current mode; with no mode or no icons there is nothing to hide.
void InGameUI::HideRoadDangerIcons() {
    GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    if (RoadDangerIconUI* icons = mode ? mode->Events().roadDangerIconUI.get() : nullptr) icons->HideAll();
}

// The card is filled first, then the prize box is offered. The box appears only if the round state
// is already GS_ENDING at this moment.
void InGameUI::ShowGameOverUI(int score, std::int64_t best, bool newBest) {
    engine::Log::info("Setting Scores.. " + std::to_string(score) + "  " + std::to_string(best) + " | New Best? " +
                      (newBest ? "True" : "False"));
    // The save holds 64 bits while the card takes an int, so larger values are capped: 3000000000
    // is shown as 2147483647 instead of wrapping to a negative number.
    const int shownBest = best > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(best);
    if (GameOverCounter* g = gameOver.get()) g->OnGameOver(score, shownBest, newBest);
    TryShowPrizeVendor(false);
}

// Takes the whole card away with its dimmer, along with everything that accompanies it.
// ShowGameOverPanel brings back the card and dimmer, but not the meters, share button or message
// cleared here.
void InGameUI::DismissGameOverUI() {
    if (GameOverCounter* g = gameOver.get()) g->Hide();
    ResetGameOverMeters();
    if (ShareRecordButton* s = ShareRecordButton::Instance()) s->SetState(ShareRecordButton::ShareState::None);
    ShowMessage("");
}

// Moves the card alone and leaves the dimmer. Sliding out also clears the meters, share state and
// message; sliding in returns just the card, so a caller that wants the others must set them
// again.
void InGameUI::SlideGameOverCard(bool in) {
    GameOverCounter* g = gameOver.get();
    if (!g) return;
    g->Slide(in);
    if (in) return;
    ResetGameOverMeters();
    if (ShareRecordButton* s = ShareRecordButton::Instance()) s->SetState(ShareRecordButton::ShareState::None);
    ShowMessage("");
}

bool InGameUI::GameOverShown() const {
    const GameOverCounter* g = gameOver.get();
    return g && g->Shown();
}

// Gives the card's centre, and nothing while it is hidden or still sliding, so a caller cannot aim
// at a moving target.
std::optional<Vec2> InGameUI::GameOverCardPoint() const {
    const GameOverCounter* g = gameOver.get();
    const engine::SceneObject* card = g && g->AtRest() ? g->card.get() : nullptr;
    auto* rect = card && card->activeInScene() ? card->get<engine::ui::UiRect>() : nullptr;
    if (!rect) return std::nullopt;
    const auto c = rect->worldCorners();
    // The midpoint of two opposite corners is the centre: (100, 200) and (300, 600) give (200,
    // 400).
    return Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y));
}

void InGameUI::ShowGameOverPanel() {
    if (GameOverCounter* g = gameOver.get()) g->Reshow();
}

// Paired with onDisabled, which must remove the same object and method; otherwise the delegate
// would keep calling a disabled component.
void InGameUI::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &InGameUI::OnGameStateChange);
}

void InGameUI::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &InGameUI::OnGameStateChange);
}

// Any state other than the ending hides the prize box, so it cannot linger into the menu or the
// next round. Entering the ending does not show it; ShowGameOverUI does that.
void InGameUI::OnGameStateChange(BriskoTools::GameState, BriskoTools::GameState newState) {
    if (newState != BriskoTools::GameState::GS_ENDING) HidePrizeVendor();
}

// Works on the first InGameUI found in the scene, whichever object the call came through. The box
// shows only when not forced off, the round is ending and the build is not in test mode; otherwise
// this call actively hides it.
void InGameUI::TryShowPrizeVendor(bool forceOff) {
    InGameUI* ui = engine::Scene::findFirst<InGameUI>();
    engine::SceneObject* button = ui ? ui->prizeVendorButton.get() : nullptr;
    if (!button) return;
    const auto* round = RoundControl::Current();
    const bool ending = round && round->GetGameState() == BriskoTools::GameState::GS_ENDING;
    button->setActive(!forceOff && ending && !BuildOptions::ActiveIsTestMode());
}

void InGameUI::HidePrizeVendor() {
    InGameUI* ui = engine::Scene::findFirst<InGameUI>();
    if (engine::SceneObject* button = ui ? ui->prizeVendorButton.get() : nullptr) button->setActive(false);
}

void InGameUI::OnPrizeBoxPressed() {
    if (PrizeVendor_UI* vendor = PrizeVendor_UI::Instance()) vendor->ShowFromButton();
}

// Checks activity in the scene, so the box also counts as hidden when a parent is inactive.
bool InGameUI::PrizeVendorButtonShown() const {
    const engine::SceneObject* b = prizeVendorButton.get();
    return b && b->activeInScene();
}

// Same midpoint as GameOverCardPoint, but with no check for movement. Callers must handle an empty
// result, which means the box is not on show or has no rectangle.
std::optional<Vec2> InGameUI::PrizeVendorButtonPoint() const {
    engine::SceneObject* b = prizeVendorButton.get();
    auto* rect = b && b->activeInScene() ? b->get<engine::ui::UiRect>() : nullptr;
    if (!rect) return std::nullopt;
    const auto c = rect->worldCorners();
    return Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y));
}
