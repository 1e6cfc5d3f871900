// The font manager: every marked label takes its language's font, key labels are rewritten and the
// change is announced; with nothing marked under its search node it leaves everything alone.
#include <gtest/gtest.h>

#include "core/FontManager.h"
#include "core/LOCTextAsset.h"
#include "core/LocFieldInstance.h"
#include "core/LocMaster.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::ui::FontAsset;
using Type = FontManager::TextAssetType;

// The LANG row ties each column to the code used in __language_id: "en" reads the English column
// and "ja" the Japanese one. HELLO is the one key the labels use.
constexpr const char* kTable =
    "KEY,NOTE,English,Japanese\n"
    "TABLE_VERSION,,1,1\n"
    "LANG,,en,ja\n"
    "HELLO,,Hello,こんにちは\n";

class Fonts : public test::WorldFixture {
  protected:
    // Loads the table and picks English before a test creates labels or starts the world, so key
    // labels begin as "Hello". The fonts have no sources; the tests compare just their names.
    void SetUp() override {
        LocMaster::Init(kTable);
        LocMaster::__language_id = "en";
        root = &world->create("Root");
        auto& mgr = world->create("Fonts").add<FontManager>();
        mgr.rootSearchNode = *root;
        auto font = [](const char* n) { return std::make_shared<const FontAsset>(n, std::vector<engine::ui::FontSource>{}); };
        mgr.asset2D_English = font("en");
        mgr.asset2D_Other = font("other");
        mgr.asset2D_English_Outlined = font("en-outlined");
        mgr.asset2D_Other_Outlined = font("other-outlined");
        manager = &mgr;
    }
    // The LOCTextAsset component is the mark that FontManager searches for. The label hangs under
    // root, the manager's search node, and with follows set to false it is found but must keep its
    // own font.
    engine::ui::UiText& Marked(const char* name, Type type, bool follows = true) {
        auto& o = world->create(name, root);
        auto& t = o.add<engine::ui::UiText>();
        auto& m = o.add<LOCTextAsset>();
        m.textType = type;
        m.updateFontBasedOnLanguage = follows;
        return t;
    }
    // Carries a text key but no font mark. The parent is a parameter so that a test can put the
    // label inside or outside the search node.
    engine::ui::UiText& KeyLabel(engine::SceneObject* parent) {
        auto& o = world->create("Key", parent);
        auto& t = o.add<engine::ui::UiText>();
        o.add<LocFieldInstance>()._LOC_ID = "HELLO";
        return t;
    }
    // A label without an assigned font reports "(own)", which keeps the comparisons free of null
    // checks.
    std::string FontName(const engine::ui::UiText& t) const { return t.font() ? t.font()->name() : "(own)"; }

    engine::SceneObject* root = nullptr;
    FontManager* manager = nullptr;
};

TEST_F(Fonts, EachMarkedLabelTakesItsLanguagesFontAndKeyLabelsFollowTheLanguage) {
    auto& plain = Marked("Plain", Type::TEXT_2D_DEFAULT);
    auto& outlined = Marked("Outlined", Type::TEXT_2D_OUTLINED);
    auto& fixed = Marked("Fixed", Type::TEXT_2D_DEFAULT, false);
    auto& key = KeyLabel(root);
    world->start();
    int raised = 0;
    // The delegate is static and the callback captures a local by reference, so the token must be
    // removed before the test returns.
    auto token = FontManager::onLanguageChangeDelegate.add([&] { ++raised; });
    struct Case {
        const char* language;
        const char* plainFont;
        const char* outlinedFont;
        const char* text;
    };
    // Japanese comes first because the fixture starts in English; the key label then has to change
    // both there and back.
    const Case cases[] = {{"ja", "other", "other-outlined", "こんにちは"}, {"en", "en", "en-outlined", "Hello"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LocMaster::__language_id = c.language;
        manager->UpdateFonts();
        EXPECT_EQ(FontName(plain), c.plainFont);
        EXPECT_EQ(FontName(outlined), c.outlinedFont);
        EXPECT_EQ(FontName(fixed), "(own)");
        EXPECT_EQ(key.text(), c.text);
        EXPECT_TRUE(log.contains(engine::LogLevel::Info, std::string("[ FontManager ] Updated Font Assets To Language: ") + c.language + "."));
    }
    // One announcement for each UpdateFonts call, not one for each label.
    EXPECT_EQ(raised, 2);
    FontManager::onLanguageChangeDelegate.remove(token);
}

// The search node exists but is empty, and the key label sits under another object. The language
// does change to Japanese, so a label that still reads "Hello" shows that the update stopped
// before rewriting keys.
TEST_F(Fonts, WithNothingMarkedUnderItsNodeAnUpdateChangesNothingAndRaisesNothing) {
    auto& elsewhere = world->create("Elsewhere");
    auto& key = KeyLabel(&elsewhere);
    world->start();
    int raised = 0;
    auto token = FontManager::onLanguageChangeDelegate.add([&] { ++raised; });
    LocMaster::__language_id = "ja";
    manager->UpdateFonts();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(key.text(), "Hello") << "a key label outside the node keeps its first text";
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "[ FontManager ] Found 0 LOCTextAsset Components."));
    FontManager::onLanguageChangeDelegate.remove(token);
}

}  // namespace
