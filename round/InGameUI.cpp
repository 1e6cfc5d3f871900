#include "round/InGameUI.h"

#include <string>

#include "core/LOCTextAsset.h"
#include "core/LocMaster.h"
#include "core/TapPromptLabel.h"
#include "core/UIFeedback.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/UI.h"
#include "round/TimeoutManager.h"
#include "round/UIEffectHandler.h"

using engine::Vec2;
using engine::ui::UiAlign;
using engine::ui::UiText;

namespace {

const engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kPanel{0.08f, 0.1f, 0.16f, 0.6f};
const engine::Color kCard{0.1f, 0.13f, 0.24f, 0.92f};
const engine::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};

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

void BuildCard(engine::World& world, engine::SceneObject& root, InGameUI& ui) {
    engine::SceneObject& card = world.create("GameOverCard", &root);
    card.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.5f), Vec2(0.0f, 260.0f), Vec2(820.0f, 560.0f));
    auto& bg = card.add<engine::ui::UiImage>();
    bg.setSprite("RoundedRect");
    bg.setKind(engine::ui::UiImageKind::Sliced);
    bg.setColor(kCard);
    const engine::Handle<InGameUI> self(ui);
    card.add<engine::ui::UiButton>().click().add([self] {
        if (InGameUI* u = self.get()) u->OnGameOverPressed();
    });
    ui.cardScore = addText(world, card, "Score", Vec2(0.5f, 1.0f), Vec2(0.0f, -170.0f), Vec2(760.0f, 220.0f), 180);
    ui.cardBest = addText(world, card, "Best", Vec2(0.5f, 1.0f), Vec2(0.0f, -350.0f), Vec2(760.0f, 110.0f), 64);
    ui.cardBest->setColor(kGold);
    auto& hint = addText(world, card, "Hint", Vec2(0.5f, 0.0f), Vec2(0.0f, 70.0f), Vec2(760.0f, 80.0f), 42);
    hint.setColor(engine::Color{1.0f, 1.0f, 1.0f, 0.7f});
    hint.setRich(false);
    ui.cardHint = hint;
    card.setActive(false);
    ui.gameOverCard = card;
}

}  // namespace

InGameUI& InGameUI::Build(engine::World& world) {
    engine::SceneObject& root = world.create("InGameUI");
    auto& canvas = root.add<engine::ui::UiCanvas>();
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    canvas.setSortOrder(10);
    auto& ui = root.add<InGameUI>();
    ui.scoreText = addText(world, root, "Score", Vec2(0.5f, 1.0f), Vec2(0.0f, -170.0f), Vec2(900.0f, 220.0f),
                           kScoreSize);
    ui.effects = ui.scoreText->object().add<UIEffectHandler>();
    engine::SceneObject& panel = world.create("MessagePanel", &root);
    panel.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.5f), Vec2(0.0f, 380.0f), Vec2(900.0f, 400.0f));
    auto& backing = panel.add<engine::ui::UiImage>();
    backing.setColor(kPanel);
    backing.setCatchesTaps(false);
    ui.messageText =
        addText(world, panel, "Message", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(860.0f, 380.0f), kMessageSize);
    ui.timeout = TimeoutManager::Build(world, root);
    BuildCard(world, root, ui);
    ui.tapIndicator = TapPromptLabel::Build(world, root);
    ui.ShowScore(false);
    ui.ShowMessage("");
    return ui;
}

void InGameUI::SetScore(int score) { SetScoreText(std::to_string(score)); }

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

void InGameUI::ResetScoreColour(bool instantly, bool gameOverVersion) {
    if (UIEffectHandler* e = effects.get()) e->Reset(instantly, gameOverVersion);
}

void InGameUI::ShowMessage(const std::string& text) {
    UiText* t = messageText.get();
    if (!t) return;
    t->setText(text);
    // The text sits on its panel; both show only with a message.
    engine::SceneObject* panel = t->object().parent();
    (panel ? *panel : t->object()).setActive(!text.empty());
}

void InGameUI::ShowGameOverUI(int score, std::int64_t best, bool newBest) {
    engine::Log::info("Setting Scores.. " + std::to_string(score) + "  " + std::to_string(best) + " | New Best? " +
                      (newBest ? "True" : "False"));
    _gameOverShown = true;
    if (UiText* t = cardScore.get()) t->setText(std::to_string(score));
    if (UiText* t = cardBest.get())
        t->setText(newBest ? LocMaster::GetText("UI_NEW_BEST") : LocMaster::GetText("UI_BEST") + " " + std::to_string(best));
    engine::SceneObject* card = gameOverCard.get();
    if (!card) return;
    if (UiText* t = cardHint.get()) t->setText(LocMaster::GetText("GAMEOVER_TAP"));
    card->setActive(true);
}

void InGameUI::DismissGameOverUI() {
    _gameOverShown = false;
    if (engine::SceneObject* card = gameOverCard.get()) card->setActive(false);
    ShowMessage("");
}

void InGameUI::OnGameOverPressed() {
    if (!_gameOverShown) return;
    UIFeedback::SFX(true);
    DismissGameOverUI();
    if (UI* ui = UI::Instance()) ui->ShowMenuItems(true);
}

std::optional<Vec2> InGameUI::GameOverCardPoint() const {
    const engine::SceneObject* card = gameOverCard.get();
    auto* rect = card && card->activeInScene() ? card->get<engine::ui::UiRect>() : nullptr;
    if (!rect) return std::nullopt;
    const auto c = rect->worldCorners();
    return Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y));
}
