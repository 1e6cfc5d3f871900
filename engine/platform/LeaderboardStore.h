// Leaderboards kept in the preference store: the local player's best score per board, all time and per
// local day of the wall clock, ranked against rival players whose scores are worked out from their ids,
// so a board reads the same on every run, and against other players with given scores.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GameServices.h"
#include "engine/platform/LeaderboardPlayers.h"
#include "engine/platform/ServicesConfig.h"

namespace engine {

class LeaderboardStore {
  public:
    static constexpr const char* keyPrefix = "gs.lb.";
    // Day bests older than this are dropped; the week never needs more.
    static constexpr int keptDays = 14;
    static constexpr int maxPageSize = 100;

    // Day number of the wall clock's local date.
    static std::int64_t today();
    // The Sunday on or before day.
    static std::int64_t weekStart(std::int64_t day);

    static void report(const std::string& board, std::int64_t value);
    static std::optional<std::int64_t> localScore(const std::string& board, LeaderboardTimeScope scope);
    static std::optional<std::int64_t> rivalScore(const std::string& board, const RivalPlayer& rival,
                                                  LeaderboardTimeScope scope);
    // Best first; ties by user id. The local user takes part once signed in and scored; other players
    // with their own scores for the scope.
    static LeaderboardPage query(const LeaderboardQuery& query, const LocalUser& user,
                                 const std::vector<RivalPlayer>& rivals,
                                 const std::vector<OtherPlayer>& others = {});

  private:
    using DayBests = std::map<std::int64_t, std::int64_t>;
    static DayBests readDays(const std::string& board);
    static void writeDays(const std::string& board, const DayBests& days);
    static std::optional<std::int64_t> bestIn(const DayBests& days, std::int64_t from, std::int64_t to);
    static std::optional<std::int64_t> rivalDay(const std::string& board, const RivalPlayer& rival,
                                                std::int64_t day);
    static std::int64_t rivalBest(const std::string& board, const RivalPlayer& rival);
};

}  // namespace engine
