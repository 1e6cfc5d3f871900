#include "core/CSVReader.h"

#include <algorithm>

namespace {

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

// Position of the quote closing the quoted field opened at `open`, if any. The content is a run of
// non-quote characters and quote pairs (at least one); when the line ends first, the field may still
// close on the first quote of the last pair, leaving the rest for the next field.
std::optional<size_t> closingQuote(std::string_view line, size_t open) {
    std::optional<size_t> lastPair;
    size_t tokens = 0;
    size_t p = open + 1;
    while (p < line.size()) {
        if (line[p] != '"') {
            ++p;
        } else if (p + 1 < line.size() && line[p + 1] == '"') {
            if (tokens > 0) lastPair = p;
            p += 2;
        } else {
            return tokens > 0 ? std::optional<size_t>(p) : lastPair;
        }
        ++tokens;
    }
    return lastPair;
}

size_t skipComma(std::string_view line, size_t p) {
    return p < line.size() && line[p] == ',' ? p + 1 : p;
}

std::string undoubleQuotes(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        out += cell[i];
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return out;
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view csvText) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < csvText.size(); ++i) {
        if (!isBreak(csvText[i])) continue;
        lines.push_back(csvText.substr(start, i - start));
        start = i + 1;
    }
    lines.push_back(csvText.substr(start));
    return lines;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    size_t p = 0;
    while (p < line.size()) {
        char c = line[p];
        if (c == ',' || isBreak(c)) {
            // An empty field; a stray line break also counts as one and is then stepped over.
            fields.emplace_back();
            ++p;
            continue;
        }
        if (c == '"') {
            if (auto close = closingQuote(line, p)) {
                fields.emplace_back(line.substr(p + 1, *close - p - 1));
                p = skipComma(line, *close + 1);
                continue;
            }
        }
        // Unquoted, or a quote that never closes: the field keeps its quote and runs to the next comma.
        size_t end = std::min(line.find_first_of(",\r\n", p), line.size());
        fields.emplace_back(line.substr(p, end - p));
        p = skipComma(line, end);
    }
    return fields;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::string_view> lines = SplitLines(csvText);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    size_t width = 0;
    for (std::string_view line : lines) {
        rows.push_back(SplitCsvLine(line));
        width = std::max(width, rows.back().size());
    }
    Grid grid(width, std::vector<std::optional<std::string>>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) grid[x][y] = undoubleQuotes(rows[y][x]);
    return grid;
}
