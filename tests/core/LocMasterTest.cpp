/*
 * Pins how CSV text is cut into fields, lines and a column-major grid, and how LocMaster turns
 * such a table into texts by language and key. A quirk of the cutting carries upward: CR and LF
 * each end a line, and that decides which row names the languages. LocMaster keeps its table and
 * current language in statics, so its lookup tests reset them around each run and load a table
 * before a lookup can succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSVReader.h"
#include "core/LocMaster.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace {

using engine::LogLevel;
using Fields = std::vector<std::string>;

// The outer quotes of a quoted field are dropped but doubled quotes stay doubled; SplitCsvGrid is
// what collapses them. An empty field after the last comma is not reported, so "a,b," gives two
// fields and "," gives one.
TEST(CsvReaderLine, CutsAwkwardLinesLikeTheTableExporterExpects) {
    struct Case {
        const char* line;
        Fields fields;
    };
    const Case cases[] = {
        {"", {}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {",", {""}},
        {",,", {"", ""}},
        {" a , b ", {" a ", " b "}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"\"hi\"\"", "x"}},
        {"\"a\",,\"b\"", {"a", "", "b"}},
        {"\"\",a", {"\"\"", "a"}},
        {"a\"b,c", {"a\"b", "c"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        // A quote that never closes stays in the field, which then ends at the next comma.
        {"a,\"bc", {"a", "\"bc"}},
        {"a,\"b,c", {"a", "\"b", "c"}},
        // Unclosed after a doubled quote: the field closes on the pair's first quote.
        {"\"a\"\"b", {"a", "\"b"}},
        {"\"a\"\"", {"a", "\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields);
    }
}

// Outside quotes the CR adds to the cut: "a\r,b" gives four fields, not two, with two empty ones
// in the middle. Inside quotes a line feed is ordinary text.
TEST(CsvReaderLine, StrayLineBreakCountsAsAnEmptyField) {
    EXPECT_EQ(CSVReader::SplitCsvLine("a\r,b"), (Fields{"a", "", "", "b"}));
    EXPECT_EQ(CSVReader::SplitCsvLine("\"x\ny\",z"), (Fields{"x\ny", "z"}));
}

TEST(CsvReaderGrid, EveryCrAndEveryLfEndsALine) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(CSVReader::SplitLines(""), (Lines{""}));
    EXPECT_EQ(CSVReader::SplitLines("a\nb\n"), (Lines{"a", "b", ""}));
    // CR LF counts as two ends, so an empty line appears between a and b and later row numbers
    // shift.
    EXPECT_EQ(CSVReader::SplitLines("a\r\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(CSVReader::SplitLines("a\rb\n\nc"), (Lines{"a", "b", "", "c"}));
}

// The first index is the column, the second the line. The text has four cut lines, since CR LF
// adds an empty one, and the widest has three fields.
TEST(CsvReaderGrid, IsColumnMajorWithAbsentCellsAndSingleQuotes) {
    CSVReader::Grid grid = CSVReader::SplitCsvGrid("k,\"x,\"\"y\"\"\",z\r\nshort\n\"\"\"\"\"\",a\"\"b");
    ASSERT_EQ(grid.size(), 3u);
    // Columns are padded to the full line count, so a cell missing from a short line reads as
    // nullopt.
    for (const auto& column : grid) ASSERT_EQ(column.size(), 4u);
    EXPECT_EQ(grid[0][0], "k");
    EXPECT_EQ(grid[1][0], "x,\"y\"");
    EXPECT_EQ(grid[2][0], "z");
    EXPECT_EQ(grid[0][1], std::nullopt);  // the empty line inside CR LF
    EXPECT_EQ(grid[0][2], "short");
    EXPECT_EQ(grid[1][2], std::nullopt);
    EXPECT_EQ(grid[0][3], "\"\"");  // a quoted pair of pairs
    EXPECT_EQ(grid[1][3], "a\"b");
    EXPECT_EQ(grid[2][3], std::nullopt);
}

// SplitCsvLine hands back the two quotes of an empty quoted field unchanged, and the grid then
// collapses the pair to one quote instead of giving an empty text. Text whose lines hold no fields
// gives no columns.
TEST(CsvReaderGrid, EmptyQuotedFieldBecomesOneQuote) {
    CSVReader::Grid grid = CSVReader::SplitCsvGrid("\"\",x");
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0][0], "\"");
    EXPECT_TRUE(CSVReader::SplitCsvGrid("").empty());
    EXPECT_TRUE(CSVReader::SplitCsvGrid("\n\r\n").empty());
}

// Resets before as well as after a test, so a table or language left by an earlier test is not
// seen here and none is passed on.
class LocMasterTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::resetStatics(); }
    void TearDown() override { engine::resetStatics(); }

    // Column 0 is the key, languages start at column 2, and the third line names them. SHORT has
    // no French cell and the last row has no key, which gives the tests two edge cases.
    static constexpr const char* kTable =
        "KEY,NOTE,EN,FR\n"
        "TITLE,,Title,Titre\n"
        "LANG,,en,fr\n"
        "QUOTE,a note,\"Hi, \"\"you\"\"\",Salut\n"
        "SHORT,,Only\n"
        ",,orphan,orphelin\n";
};

TEST_F(LocMasterTest, LooksUpEachLanguageOfTheTable) {
    LocMaster::Init(kTable);
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    // The header row is loaded like any other, so the key KEY gives EN. SHORT in French is found
    // with an empty text: a missing cell is not a missing key.
    const Case cases[] = {
        {"en", "QUOTE", "Hi, \"you\""},
        {"fr", "QUOTE", "Salut"},
        {"en", "LANG", "en"},
        {"fr", "LANG", "fr"},
        {"en", "KEY", "EN"},
        {"en", "SHORT", "Only"},
        {"fr", "SHORT", ""},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        LocMaster::__language_id = c.language;
        EXPECT_EQ(LocMaster::GetText(c.key), c.text);
        EXPECT_TRUE(LocMaster::HasIdentifier(c.key));
    }
    EXPECT_TRUE(log.records().empty());
    ASSERT_TRUE(LocMaster::__loc_strings);
    EXPECT_EQ(LocMaster::__loc_strings->at("en").size(), 5u);  // the keyless row is dropped
}

TEST_F(LocMasterTest, InitLogsEveryLanguageColumn) {
    engine::LogCapture log;
    LocMaster::Init(kTable);
    EXPECT_EQ(log.messages(LogLevel::Info), (Fields{"[ LOC ] Initializing.", "[ LOC ] Found Languages: en, fr, "}));
    // One line per column, shown with --verbose.
    EXPECT_EQ(log.messages(LogLevel::Debug), (Fields{"String at '2,2' : en", "String at '3,2' : fr"}));
}

// Languages come from cut line index 2, whatever its key. With CR LF the cut gives KEY, an empty
// line, then TITLE, so Title and Titre become the language ids.
TEST_F(LocMasterTest, LanguageRowIsTheThirdCutLineSoCrLfMovesItUp) {
    struct Case {
        const char* lineEnd;
        const char* summary;
    };
    const Case cases[] = {{"\n", "[ LOC ] Found Languages: en, fr, "},
                          {"\r\n", "[ LOC ] Found Languages: Title, Titre, "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.lineEnd));
        std::string e = c.lineEnd;
        std::string text = "KEY,,EN,FR" + e + "TITLE,,Title,Titre" + e + "LANG,,en,fr" + e;
        engine::LogCapture log;
        LocMaster::Init(text);
        EXPECT_TRUE(log.has(LogLevel::Info, c.summary));
    }
    LocMaster::__language_id = "Titre";
    EXPECT_EQ(LocMaster::GetText("LANG"), "fr");
}

// The gap is still logged but gets no table, which leaves two languages. Later columns keep their
// place: de is column 4, so X gives 3.
TEST_F(LocMasterTest, ColumnWithoutLanguageIdIsSkipped) {
    engine::LogCapture log;
    LocMaster::Init("K,,a,b,c\nX,,1,2,3\nLANG,,en,,de\n");
    EXPECT_TRUE(log.has(LogLevel::Debug, "String at '3,2' : "));
    EXPECT_TRUE(log.has(LogLevel::Info, "[ LOC ] Found Languages: en, , de, "));
    ASSERT_TRUE(LocMaster::__loc_strings);
    EXPECT_EQ(LocMaster::__loc_strings->size(), 2u);
    LocMaster::__language_id = "de";
    EXPECT_EQ(LocMaster::GetText("X"), "3");
}

// The language row's own key LANG collides with the ordinary row above it. One column is loaded
// after the other, so both duplicates are reported for en and then again for fr.
TEST_F(LocMasterTest, DuplicateKeyKeepsTheFirstTextAndWarnsPerLanguage) {
    engine::LogCapture log;
    LocMaster::Init("K,,a,b\nLANG,,x,y\nLANG,,en,fr\nHELLO,,first,premier\nHELLO,,second,second\n");
    EXPECT_EQ(log.messages(LogLevel::Warning),
              (Fields{"Duplicate LOC Key: LANG", "Duplicate LOC Key: HELLO", "Duplicate LOC Key: LANG",
                      "Duplicate LOC Key: HELLO"}));
    LocMaster::__language_id = "fr";
    EXPECT_EQ(LocMaster::GetText("HELLO"), "premier");
    EXPECT_EQ(LocMaster::GetText("LANG"), "y");
}

TEST_F(LocMasterTest, RepeatedLanguageIdKeepsTheFirstColumn) {
    engine::LogCapture log;
    LocMaster::Init("K,,a,b\nX,,one,two\nLANG,,en,en\n");
    EXPECT_TRUE(log.has(LogLevel::Warning, "[ LOC ] Duplicate Language ID: en in column 3 ignored."));
    LocMaster::__language_id = "en";
    EXPECT_EQ(LocMaster::GetText("X"), "one");
}

TEST_F(LocMasterTest, MissesReturnAVisibleMarkerAndLogWhy) {
    struct Case {
        const char* name;
        const char* table;  // nullptr: never initialised
        const char* language;
        const char* key;
        const char* marker;
        LogLevel level;
        const char* message;
    };
    // Init with empty text still counts as loaded, so that case misses on the language, not on
    // initialisation. Language and key both have to match in case.
    const Case cases[] = {
        {"not loaded", nullptr, "en", "TITLE", "ERR : INIT_LOC", LogLevel::Error, "Loc File not initialised"},
        {"unknown language", kTable, "de", "TITLE", "WARN : MISSING_LANG [de]", LogLevel::Warning,
         "Missing Language ID : de"},
        {"language case", kTable, "EN", "TITLE", "WARN : MISSING_LANG [EN]", LogLevel::Warning,
         "Missing Language ID : EN"},
        {"empty table", "", "en", "TITLE", "WARN : MISSING_LANG [en]", LogLevel::Warning,
         "Missing Language ID : en"},
        {"unknown key", kTable, "en", "NOPE", "WARN : MISSING_STRING_ID [NOPE]", LogLevel::Warning,
         "Missing String Identifier : NOPE"},
        {"key case", kTable, "fr", "title", "WARN : MISSING_STRING_ID [title]", LogLevel::Warning,
         "Missing String Identifier : title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the table left by the previous case, as SetUp runs once for the whole loop.
        engine::resetStatics();
        if (c.table) LocMaster::Init(c.table);
        LocMaster::SetLanguage(c.language);
        // Starts after Init and SetLanguage, so the single record counted below is GetText's.
        engine::LogCapture log;
        EXPECT_EQ(LocMaster::GetText(c.key), c.marker);
        EXPECT_EQ(log.records().size(), 1u);
        EXPECT_TRUE(log.has(c.level, c.message));
        EXPECT_FALSE(LocMaster::HasIdentifier(c.key));
    }
}

TEST_F(LocMasterTest, InitAgainReplacesTheOldTable) {
    LocMaster::Init("OLD,,x\nA,,y\nLANG,,en\n");
    LocMaster::Init("NEW,,x\nA,,y\nLANG,,en\n");
    LocMaster::__language_id = "en";
    EXPECT_FALSE(LocMaster::HasIdentifier("OLD"));
    EXPECT_TRUE(LocMaster::HasIdentifier("NEW"));
}

TEST(LocMasterCheckTable, ReportsWhatWouldBreakTheShippedTable) {
    struct Case {
        const char* name;
        std::string text;
        Fields required;
        Fields problems;
    };
    const Case cases[] = {
        {"sound", "K,,a,b\nX,,\"1,5\",2\nLANG,,en,fr\nY,,,\n", {"en", "fr"}, {}},
        {"short row",
         "K,,a,b\nX,,1,2\nLANG,,en,fr\nY,,1\n",
         {},
         {"line 4 has 3 cells, the language row 4: Y,,1"}},
        {"repeated language",
         "K,,a,b\nX,,1,2\nLANG,,en,en\n",
         {"en"},
         {"Language id 'en' is in column 2 and again in column 3."}},
        {"missing language", "K,,a\nX,,1\nLANG,,en\n", {"en", "ja"}, {"Required language 'ja' is missing."}},
        {"repeated key",
         "K,,a\nX,,1\nLANG,,en\nX,,2\n",
         {},
         {"Key 'X' on line 4 repeats line 2; the first text is used."}},
        {"repeated key, CR LF lines",
         "K,,a\r\nLANG,,en\r\nX,,1\r\nX,,2\r\n",
         {},
         {"Key 'X' on line 4 repeats line 3; the first text is used."}},
        {"unclosed quote",
         "K,,a,b\nX,,1,2\nLANG,,en,fr\nY,,\"x, y,z\n",
         {},
         {"line 4 has 5 cells, the language row 4: Y,,\"x, y,z"}},
        {"no language row",
         "K,,a\nX,,1",
         {"en"},
         {"Required language 'en' is missing.",
          "The language row (third line with LF line ends, second with CR LF) is missing or empty."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocMaster::CheckTable(c.text, c.required), c.problems);
    }
}

}  // namespace
