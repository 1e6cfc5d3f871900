// Every screen laid out in each of the fifteen languages: no text may run out of its box.
#include <gtest/gtest.h>

#include "core/LocMaster.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/Job_UI.h"
#include "progression/SettingsMenu.h"
#include "progression/UI.h"
#include "round/GameOverCounter.h"
#include "round/InGameUI.h"
#include "round/PlayerLicenseDisplay.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// A screen's text passes when its laid-out size stays within its own rectangle. The helper
// collects failures as strings instead of asserting, so one run names each text that overflows in
// each language.
class LayoutFit : public test::ProgressionFixture {
  protected:
    // Every text of the screens with something to show, each against its own box.
    std::vector<std::string> Overflows(const std::string& language) {
        std::vector<std::string> out;
        for (const char* canvas : {"MenuUI", "SettingsScreen", "JobScreen", "InGameUI"}) {
            engine::SceneObject* root = nullptr;
            // Canvases are looked up by name among the live roots, so one that was destroyed but
            // is still listed is not measured.
            for (const auto& r : world->roots())
                if (r->alive() && r->name() == canvas) root = r.get();
            if (!root) {
                // A missing canvas is reported like an overflow; skipping it quietly would let a
                // renamed screen pass with nothing measured.
                out.push_back(std::string("no canvas ") + canvas);
                continue;
            }
            root->get<engine::ui::UiRect>()->applyLayout();
            // Inactive objects are included, so panels that are hidden at this moment are measured
            // too.
            for (engine::ui::UiText* t : root->findAllInChildren<engine::ui::UiText>(engine::Inactive::Include)) {
                if (t->text().empty()) continue;
                auto* rect = t->object().get<engine::ui::UiRect>();
                rect->applyLayout();
                const engine::Vec2 box = rect->size();
                const engine::ui::TextLayout& l = t->layout();
                // One unit of tolerance on each axis: in a box 200 wide, a text 201 wide passes
                // and one 201.5 wide fails.
                const float slack = 1.0f;
                if (l.width() > box.x + slack || l.height() > box.y + slack)
                    out.push_back(language + " " + canvas + "/" + t->object().name() + " \"" + t->text() + "\" " +
                                  std::to_string(l.width()) + "x" + std::to_string(l.height()) + " in " +
                                  std::to_string(box.x) + "x" + std::to_string(box.y));
            }
        }
        return out;
    }
};

TEST_F(LayoutFit, EveryScreensTextFitsItsBoxInEveryLanguage) {
    Launch();
    InGameUI& inGame = *engine::Scene::findFirst<InGameUI>();
    for (size_t i = 0; i < SettingsMenu::lang_array.size(); ++i) {
        const std::string language = SettingsMenu::lang_array[i];
        SCOPED_TRACE(language);
        // The setting and the language id are both changed before the fonts and texts are
        // refreshed, because the measuring below reads whatever those refreshes left on screen.
        SettingsMenu::LANG_SETTING = static_cast<int>(i);
        LocMaster::__language_id = language;
        SettingsMenu::UpdateFontsForLanguage();
        SettingsMenu::Instance()->_UpdateVisual();
        Job_UI::Instance()->UpdateJobsVisible();
        inGame.gameOver->OnGameOver(188, 1234, false);
        inGame.gameOver->OnGameOver(188, 1234, true);
        if (auto* card = engine::Scene::findFirst<PlayerLicenseDisplay>()) card->UpdateInfo();
        // ADD_FAILURE does not end the test, so the remaining texts and languages are still
        // checked.
        for (const std::string& o : Overflows(language)) ADD_FAILURE() << o;
    }
}

}  // namespace
