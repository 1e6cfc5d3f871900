// Links that open the game: the launch URL (from --deeplink or $ZORVIK_DEEPLINK) and later activations
// (a debug key, or lines written to a watched file), raised as an event on the main loop. Link text comes
// from outside, so it is stripped of control characters and capped in length before anyone sees it.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/StaticEvent.h"

namespace engine {

class DeepLinks {
  public:
    static constexpr std::size_t maxLength = 2048;
    static constexpr const char* environmentVariable = "ZORVIK_DEEPLINK";
    static constexpr const char* watchedFileName = "deeplink.txt";
    static constexpr double pollSeconds = 1.0;  // real time
    // A bigger file is read only this far.
    static constexpr std::size_t maxFileBytes = 64 * 1024;

    // The --deeplink value if one was set, else the environment variable; empty when neither.
    static std::string launchUrl();
    static void setLaunchUrl(std::string_view url);

    // Raised in step 1 of the frame after an activation arrived.
    static StaticEvent<const std::string&>& activated();
    static void activate(std::string_view url);

    // Polls the file once a real second; a file found is read, deleted, and each line activated.
    // Writers should write a temporary file and rename it into place.
    static void watchFile();  // DataPaths::dataDir()/deeplink.txt
    static void watchFile(const std::filesystem::path& file);
    static void stopWatching();
    static bool watching();

    // Control characters removed, blanks trimmed, cut to maxLength without splitting a UTF-8 sequence.
    static std::string sanitise(std::string_view url);
};

}  // namespace engine
