#include "round/InGameUI.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "core/TutorialTapIndicator.h"

using engine::Vec2;
using engine::ui::UiAlign;
using engine::ui::UiText;

namespace {

const engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kPanel{0.08f, 0.1f, 0.16f, 0.6f};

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
    return t;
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
    engine::SceneObject& panel = world.create("MessagePanel", &root);
    panel.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.5f), Vec2(0.0f, 380.0f), Vec2(900.0f, 400.0f));
    auto& backing = panel.add<engine::ui::UiImage>();
    backing.setColor(kPanel);
    backing.setCatchesTaps(false);
    ui.messageText =
        addText(world, panel, "Message", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(860.0f, 380.0f), kMessageSize);
    ui.tapIndicator = TutorialTapIndicator::Build(world, root);
    ui.ShowScore(false);
    ui.ShowMessage("");
    return ui;
}

void InGameUI::SetScore(int score) {
    if (UiText* t = scoreText.get()) t->setText(std::to_string(score));
}

void InGameUI::ShowScore(bool on) {
    if (UiText* t = scoreText.get()) t->object().setActive(on);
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
    _gameOverShown = true;
    std::string line = newBest ? "New best: " + std::to_string(score) : "Score " + std::to_string(score);
    line += "\nBest " + std::to_string(best) + "\n\nClick to play again";
    ShowMessage(line);
}

void InGameUI::DismissGameOverUI() {
    _gameOverShown = false;
    ShowMessage("");
}
