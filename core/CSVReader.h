// Cuts the localisation table's comma-separated text into a grid of cells.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSVReader {
  public:
    // Indexed [column][row]; a cell the row does not reach is absent.
    using Grid = std::vector<std::vector<std::optional<std::string>>>;

    // Every CR and every LF ends a line on its own, so CR LF leaves an empty line between.
    static std::vector<std::string_view> SplitLines(std::string_view csvText);
    // Fields exactly as cut, doubled quotes still doubled.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // Doubled quotes become single ones in every cell, quoted or not.
    static Grid SplitCsvGrid(std::string_view csvText);
};
