// Finds and opens the fonts the interface uses: known paths first, then fontconfig's fc-match, then any
// installed font. Opened faces live for the process; a missing font is reported once.
#pragma once
#include <string>
#include <vector>

struct FT_LibraryRec_;

namespace engine::ui {

class FontFace;

struct FontSource {
    std::string family;              // as fontconfig names it, e.g. "Noto Sans CJK JP"
    std::vector<std::string> files;  // known paths, tried in order
    int index = 0;                   // face inside a collection (.ttc)
    std::string package;             // the Debian package that installs it, for the warning
    // ISO 15924 tags ("Arab", "Hani") this face is preferred for, even over earlier faces that have them.
    std::vector<std::string> scripts;
};

class FontLibrary {
  public:
    // nullptr (after one warning per family) when the font is not installed.
    static FontFace* open(const FontSource& source);
    // Some installed font, for when no font of a chain is there (one warning); nullptr when none at all.
    static FontFace* anyFont();
    static FT_LibraryRec_* freetype();
};

}  // namespace engine::ui
