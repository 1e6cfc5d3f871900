// Other players on the local leaderboards, read from "leaderboard.json" in the data folder (for tests
// and development scenes): {"players": [{"id": "p-ada", "name": "Ada", "allTime": 5200, "today": 140}]}.
// A player without "today" has not played today; "week" defaults to "today", "allTime" to the best of
// the two. A file that cannot be read as that is logged and ignored; a broken entry is logged and left
// out.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct OtherPlayer {
    std::string id;
    std::string name;
    std::optional<std::int64_t> allTime, week, today;
};

class LeaderboardPlayers {
  public:
    static constexpr const char* kFileName = "leaderboard.json";
    static constexpr std::size_t kMaxPlayers = 1000;
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // The file in the data folder; none when it is missing.
    static std::vector<OtherPlayer> load();
    static std::vector<OtherPlayer> load(const std::filesystem::path& file);
    static std::vector<OtherPlayer> parse(std::string_view text, std::string_view file);
};

}  // namespace engine
