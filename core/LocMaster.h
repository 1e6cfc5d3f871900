// The game's text table: one dictionary of keys per language, and lookups in the current language.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocMaster {
  public:
    using KeyMap = std::map<std::string, std::string, std::less<>>;
    using LanguageMap = std::map<std::string, KeyMap, std::less<>>;

    // Absent until Init; ids and keys compare exactly, "De" is not "de".
    static std::optional<LanguageMap> __loc_strings;
    // Written directly by the game-mode manager and the settings screen.
    static std::string __language_id;

    static void Init(std::string_view langFileText);
    // Never fails: a missing table, language or key comes back as a marker the player can see.
    static std::string GetText(std::string_view identifier);
    static void SetLanguage(std::string_view langID);
    static bool HasIdentifier(std::string_view identifier);

    // Problems a shipped table must not have, one readable line each; empty when the table is sound.
    static std::vector<std::string> CheckTable(std::string_view text,
                                               const std::vector<std::string>& requiredLanguages);
};
