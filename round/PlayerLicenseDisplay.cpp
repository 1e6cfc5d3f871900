/*
 * Builds the menu card as a rounded panel with two centred lines, and fills them from the saved
 * values. The text is read again on the first frame and whenever the card is enabled, so a card
 * that was hidden during a round comes back with the new scores. While it stays enabled, a changed
 * save shows only after a call to UpdateInfo.
 */
#include "round/PlayerLicenseDisplay.h"

#include <cctype>
#include <string>

#include "core/LOCTextAsset.h"
#include "core/LocMaster.h"
#include "core/RichTextEscape.h"
#include "core/SaveManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "round/GameOverSequence.h"

using engine::Vec2;

namespace {

engine::ui::UiText& Line(engine::World& world, engine::SceneObject& parent, const char* name, float y, int size) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(Vec2(0.5f, 1.0f), Vec2(0.0f, y), Vec2(600.0f, size * 1.4f));
    auto& t = o.add<engine::ui::UiText>();
    t.setSize(size);
    t.setColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    t.setAlignment(engine::ui::UiAlign::MiddleCenter);
    t.setCatchesTaps(false);
    o.add<LOCTextAsset>();
    return t;
}

}  // namespace

PlayerLicenseDisplay& PlayerLicenseDisplay::Build(engine::World& world, engine::SceneObject& parent) {
    engine::SceneObject& card = world.create("PlayerLicense", &parent);
    card.add<engine::ui::UiRect>().place(Vec2(0.5f, 1.0f), Vec2(0.0f, -450.0f), Vec2(640.0f, 150.0f));
    auto& bg = card.add<engine::ui::UiImage>();
    bg.setSprite("RoundedRect");
    bg.setKind(engine::ui::UiImageKind::Sliced);
    bg.setColor(engine::Color{0.08f, 0.1f, 0.18f, 0.6f});
    bg.setCatchesTaps(false);
    auto& d = card.add<PlayerLicenseDisplay>();
    d.playerName = Line(world, card, "Name", -42.0f, 46);
    d.playerBestScore = Line(world, card, "Scores", -105.0f, 36);
    return d;
}

// Only ASCII letters are raised. Bytes from 0x80 up belong to multi-byte UTF-8 characters and
// would be broken if changed one by one, so "Zoë" becomes "ZOë". Escaping comes last, so that
// whatever it inserts keeps its case.
std::string PlayerLicenseDisplay::ShownName(const std::string& stored) {
    std::string upper = stored;
    for (char& c : upper)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return RichTextEscape::Escape(upper);
}

void PlayerLicenseDisplay::onFirstFrame() { UpdateInfo(); }

void PlayerLicenseDisplay::onEnabled() { UpdateInfo(); }

void PlayerLicenseDisplay::UpdateInfo() {
    // A player with no saved name is shown as GUEST, and missing scores as 0.
    if (engine::ui::UiText* n = playerName.get()) n->setText(ShownName(SaveManager::GetString(kNameKey, "Guest")));
    const std::string best = std::to_string(SaveManager::GetInt64(GameOverSequence::kBestScoreKey, 0));
    const std::string total = std::to_string(SaveManager::GetInt64(GameOverSequence::kTotalScoreKey, 0));
    if (engine::ui::UiText* s = playerBestScore.get())
        s->setText("<sprite=10> " + LocMaster::GetText("UI_BEST") + " " + best + "    " + LocMaster::GetText("UI_TOTAL") + " " + total);
}
