/*
 * Parses a CSV table into one key dictionary per language and answers lookups from the static
 * table and current language id. Init has to run before GetText can find anything, and SetLanguage
 * may come before or after it because the id is only resolved at lookup. CheckTable examines a
 * text separately, without touching the loaded table, and returns its findings as messages.
 */
#include "core/LocMaster.h"

#include <string>
#include <utility>

#include "core/CSVReader.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

std::optional<LocMaster::LanguageMap> LocMaster::__loc_strings;
std::string LocMaster::__language_id;

ENGINE_STATIC_RESET([] {
    LocMaster::__loc_strings.reset();
    LocMaster::__language_id.clear();
});

namespace {

// Rows count cut lines from zero, and a CR LF pair cuts twice. Index 2 is therefore the third line
// of an LF file, but the second of a CR LF file, whose index 1 is the empty line inside the pair.
constexpr size_t kLanguageRow = 2;
constexpr size_t kFirstLanguageColumn = 2;

// The grid is indexed column first, and columns may differ in length. A position outside it yields
// the static empty cell, so the returned reference stays valid.
const std::optional<std::string>& cell(const CSVReader::Grid& grid, size_t column, size_t row) {
    static const std::optional<std::string> absent;
    if (column >= grid.size() || row >= grid[column].size()) return absent;
    return grid[column][row];
}

bool hasText(const std::optional<std::string>& c) {
    return c && !c->empty();
}

// Needs a grid with at least one column, since column 0 holds the keys; Init calls it only from
// inside its column loop. Every row with text in column 0 becomes a key, including rows above the
// language row.
LocMaster::KeyMap readLanguage(const CSVReader::Grid& grid, size_t column) {
    LocMaster::KeyMap keys;
    const auto& keyColumn = grid[0];
    for (size_t row = 0; row < keyColumn.size(); ++row) {
        if (!hasText(keyColumn[row])) continue;
        const std::string& key = *keyColumn[row];
        if (keys.contains(key)) {
            engine::Log::warning("Duplicate LOC Key: " + key);
            continue;
        }
        // A missing translation is stored as empty text, so GetText returns an empty string for it
        // and not a marker.
        keys.emplace(key, cell(grid, column, row).value_or(std::string()));
    }
    return keys;
}

// The file's own line number of each cut line; the empty line inside a CR LF pair shares the next one's.
std::vector<size_t> fileLines(std::string_view text) {
    std::vector<size_t> numbers{1};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        bool pairEnd = text[i] == '\n' && i > 0 && text[i - 1] == '\r';
        numbers.push_back(numbers.back() + (pairEnd ? 0 : 1));
    }
    return numbers;
}

// Rows of the grid, lines and lineNumbers all refer to the same cut lines, so one row index serves
// all three. The lines are views, so the checked text must outlive this object.
struct TableCheck {
    std::vector<std::string_view> lines;
    CSVReader::Grid grid;
    std::vector<size_t> lineNumbers;
    std::vector<std::string> problems;

    std::string where(size_t row) const { return "line " + std::to_string(lineNumbers[row]); }

    void languages(const std::vector<std::string>& required) {
        std::map<std::string, size_t, std::less<>> columns;
        for (size_t i = kFirstLanguageColumn; i < grid.size(); ++i) {
            const auto& id = cell(grid, i, kLanguageRow);
            if (!hasText(id)) continue;
            // emplace leaves an existing entry alone and returns it, which lets the message name
            // both the first column and the repeat. Column numbers count from zero.
            auto [first, added] = columns.emplace(*id, i);
            if (!added)
                problems.push_back("Language id '" + *id + "' is in column " + std::to_string(first->second) +
                                   " and again in column " + std::to_string(i) + ".");
        }
        for (const std::string& id : required)
            if (!columns.contains(id)) problems.push_back("Required language '" + id + "' is missing.");
    }

    void keys() {
        std::map<std::string, size_t, std::less<>> rows;
        // The empty test comes first because grid[0] does not exist in an empty grid.
        for (size_t row = 0; !grid.empty() && row < grid[0].size(); ++row) {
            const auto& key = grid[0][row];
            if (!hasText(key)) continue;
            auto [first, added] = rows.emplace(*key, row);
            if (!added)
                problems.push_back("Key '" + *key + "' on " + where(row) + " repeats " +
                                   where(first->second) + "; the first text is used.");
        }
    }

    // The reader drops an empty last cell, but an exporter still writes its comma: count it back.
    static size_t writtenCells(std::string_view line) {
        size_t fields = CSVReader::SplitCsvLine(line).size();
        // "a,b," splits into two fields and counts as three; "a,b" stays at two.
        return fields + (!line.empty() && line.back() == ',' ? 1 : 0);
    }

    // A row with a different number of cells than the language row usually hides a quoting slip.
    void fieldCounts() {
        // Zero stands both for a table too short to have a language row and for an empty one.
        // Without a header count there is nothing to compare the rows with, so the check ends
        // after that one problem.
        size_t header = lines.size() > kLanguageRow ? writtenCells(lines[kLanguageRow]) : 0;
        if (header == 0) {
            problems.push_back(
                "The language row (third line with LF line ends, second with CR LF) is missing or empty.");
            return;
        }
        for (size_t row = 0; row < lines.size(); ++row) {
            size_t cells = writtenCells(lines[row]);
            // Rows that count no cells are skipped, so blank lines are not reported.
            if (cells == 0 || cells == header) continue;
            problems.push_back(where(row) + " has " + std::to_string(cells) + " cells, the language row " +
                               std::to_string(header) + ": " + std::string(lines[row]));
        }
    }
};

}  // namespace

void LocMaster::Init(std::string_view langFileText) {
    engine::Log::info("[ LOC ] Initializing.");
    // Replaces any earlier table, so a second Init starts from nothing; the current language id is
    // kept.
    __loc_strings.emplace();
    CSVReader::Grid grid = CSVReader::SplitCsvGrid(langFileText);
    std::string summary = "[ LOC ] Found Languages: ";
    for (size_t i = kFirstLanguageColumn; i < grid.size(); ++i) {
        const auto& id = cell(grid, i, kLanguageRow);
        std::string idText = id.value_or(std::string());
        engine::Log::debug("String at '" + std::to_string(i) + "," + std::to_string(kLanguageRow) +
                           "' : " + idText);
        summary += idText + ", ";
        // A column without an id still shows up in the summary as a blank entry, but gets no
        // dictionary.
        if (idText.empty()) continue;
        if (__loc_strings->contains(idText)) {
            // The table forbids this; the first column stays so texts already checked do not change.
            engine::Log::warning("[ LOC ] Duplicate Language ID: " + idText + " in column " +
                                 std::to_string(i) + " ignored.");
            continue;
        }
        __loc_strings->emplace(idText, readLanguage(grid, i));
    }
    engine::Log::info(summary);
}

// Checks table, language and key in that order, and the first one missing decides the marker. An
// unknown key "abc" gives "WARN : MISSING_STRING_ID [abc]".
std::string LocMaster::GetText(std::string_view identifier) {
    if (!__loc_strings) {
        engine::Log::error("Loc File not initialised");
        return "ERR : INIT_LOC";
    }
    auto language = __loc_strings->find(__language_id);
    if (language == __loc_strings->end()) {
        engine::Log::warning("Missing Language ID : " + __language_id);
        return "WARN : MISSING_LANG [" + __language_id + "]";
    }
    auto text = language->second.find(identifier);
    if (text == language->second.end()) {
        std::string key(identifier);
        engine::Log::warning("Missing String Identifier : " + key);
        return "WARN : MISSING_STRING_ID [" + key + "]";
    }
    return text->second;
}

// Takes the id unchecked and does not refresh labels; an unknown id shows up at the next GetText.
void LocMaster::SetLanguage(std::string_view langID) {
    __language_id = std::string(langID);
}

// Logs nothing, unlike GetText, and is also true for a key whose text is empty.
bool LocMaster::HasIdentifier(std::string_view identifier) {
    if (!__loc_strings) return false;
    auto language = __loc_strings->find(__language_id);
    return language != __loc_strings->end() && language->second.contains(identifier);
}

std::vector<std::string> LocMaster::CheckTable(std::string_view text,
                                               const std::vector<std::string>& requiredLanguages) {
    TableCheck check{CSVReader::SplitLines(text), CSVReader::SplitCsvGrid(text), fileLines(text), {}};
    check.languages(requiredLanguages);
    check.keys();
    check.fieldCounts();
    // A member of a local object is not moved implicitly on return, hence the explicit move.
    return std::move(check.problems);
}
