// Fuzz target: the localisation table's CSV reader on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    for (std::string_view line : CSVReader::SplitLines(text)) CSVReader::SplitCsvLine(line);
    (void)grid;
    return 0;
}
