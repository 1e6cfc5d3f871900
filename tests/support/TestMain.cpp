#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the console stays quiet unless asked for.
    if (!std::getenv("ZORVIK_TEST_LOG")) engine::Log::setConsoleEnabled(false);
    // Sounds the tests make are cached in a folder of this run's, never in the user's cache.
    std::string cache = (std::filesystem::temp_directory_path() / "zorvik-test-cache-XXXXXX").string();
    const bool ownCache = mkdtemp(cache.data()) != nullptr;
    if (ownCache) setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    // Nor do they read the user's data folder (a leaderboard file there would add players).
    if (ownCache) setenv("XDG_DATA_HOME", (std::filesystem::path(cache) / "data").c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    if (ownCache) std::filesystem::remove_all(cache, ec);
    return result;
}
