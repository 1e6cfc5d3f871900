// The localisation table the game ships must never meet the reader's quirks by accident.
#include <gtest/gtest.h>

#include "core/LocMaster.h"
#include "engine/platform/Resources.h"
#include "progression/SettingsMenu.h"
#include "tests/support/WorldFixture.h"

namespace {

class ShippedTable : public test::WorldFixture {};

TEST_F(ShippedTable, HasEveryLanguageOfTheSettingsAndNoAccidents) {
    auto text = engine::Resources::loadText("Localisation/Zorvik", ".csv");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\r'), std::string::npos) << "CR LF line ends would move the language row";
    // The settings menu's own list drives both checks below, so a language offered there but
    // absent from the table fails here.
    std::vector<std::string> languages(SettingsMenu::lang_array.begin(), SettingsMenu::lang_array.end());
    EXPECT_EQ(LocMaster::CheckTable(*text, languages), std::vector<std::string>{});
    LocMaster::Init(*text);
    for (const std::string& lang : languages) {
        // GetText goes by the current value of this static, so one Init serves all the languages.
        LocMaster::__language_id = lang;
        EXPECT_EQ(LocMaster::GetText("LANG"), lang) << "the language row maps to each language's own id";
    }
    // Read last, so that it also covers warnings raised by Init and the lookups.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

}  // namespace
