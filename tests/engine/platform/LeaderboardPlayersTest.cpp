// The leaderboard file of other players: what is read from it, what is left out with a log line, and
// how its players rank on each time scope against the local player.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/LeaderboardPlayers.h"
#include "engine/platform/LeaderboardStore.h"
#include "tests/engine/platform/ServicesFixture.h"

namespace {

using engine::LeaderboardPlayers;
using engine::LeaderboardTimeScope;

class PlayersFile : public test::ServicesFixture {};

TEST_F(PlayersFile, BrokenFilesAreIgnoredAndBrokenEntriesLeftOutWithALogLine) {
    // ids lists the players that are kept, in file order; warning is a part of the expected log
    // line.
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> ids;
        const char* warning;  // nullptr: none
    };
    // Refusal has two levels. Text that is not JSON or has no "players" list loses the whole file,
    // while a bad entry loses just that player. Players are numbered from 1, so the second "a" is
    // reported as player 2 and the first one stays. One score field is enough, as the row with
    // "allTime" alone shows.
    const Case cases[] = {
        {"not JSON", R"({"players": [)", {}, "[GameServices] Ignored t.json: not JSON."},
        {"no list", R"({"people": []})", {}, "[GameServices] Ignored t.json: no \"players\" list."},
        {"a list at the top", R"([{"id": "a", "today": 1}])", {}, "no \"players\" list"},
        {"good ones", R"({"players": [{"id": "a", "today": 5}, {"id": "b.c-d_e", "allTime": 9}]})", {"a", "b.c-d_e"}, nullptr},
        {"no id", R"({"players": [{"name": "x", "today": 5}, {"id": "b", "today": 1}]})", {"b"}, "Left out player 1 of t.json"},
        {"an id that could reach a key", R"({"players": [{"id": "a/../b", "today": 5}]})", {}, "Left out player 1"},
        {"a repeated id", R"({"players": [{"id": "a", "today": 5}, {"id": "a", "today": 7}]})", {"a"}, "Left out player 2"},
        {"a negative score", R"({"players": [{"id": "a", "today": -5}]})", {}, "Left out player 1"},
        {"a fractional score", R"({"players": [{"id": "a", "today": 2.5}]})", {}, "Left out player 1"},
        {"a text score", R"({"players": [{"id": "a", "today": "5"}]})", {}, "Left out player 1"},
        {"no score at all", R"({"players": [{"id": "a"}]})", {}, "Left out player a of t.json: no score."},
        {"a name that is not text", R"({"players": [{"id": "a", "name": 3, "today": 5}]})", {}, "Left out player 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is shared by all rows, so lines of the row before would satisfy or spoil the
        // checks below.
        log.clear();
        // The text is parsed from memory; "t.json" is the name that the log lines show.
        const auto players = LeaderboardPlayers::parse(c.text, "t.json");
        std::vector<std::string> ids;
        for (const auto& p : players) ids.push_back(p.id);
        EXPECT_EQ(ids, c.ids);
        if (c.warning)
            EXPECT_TRUE(log.contains(engine::LogLevel::Warning, c.warning));
        else
            EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    }
}

TEST_F(PlayersFile, PlayersRankOnEachScopeWithTheirOwnScoresAndAMissingFileAddsNobody) {
    // Loads before the file exists. The second load below finds the players, so an empty result
    // must not be remembered.
    EXPECT_TRUE(LeaderboardPlayers::load().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0) << "no file is no fault";
    // The temporary stream closes at the end of this statement, so load sees the complete file.
    std::ofstream(dir / LeaderboardPlayers::kFileName)
        << R"({"players": [{"id": "a", "name": "Ann", "allTime": 50, "today": 10},
                           {"id": "b", "week": 30},
                           {"id": "c", "allTime": 5}]})";
    const auto players = LeaderboardPlayers::load();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[1].name, "b") << "the id stands in for a missing name";
    EXPECT_EQ(players[1].allTime, 30) << "a week's best is an all-time score too";
    engine::LocalUser me{true, "me", "Me", nullptr};
    // Reported for the current day, so the 20 counts in all three scopes.
    engine::LeaderboardStore::report("lb", 20);
    struct Case {
        LeaderboardTimeScope scope;
        std::vector<std::string> order;
    };
    // Today has me with 20 and a with 10; b and c have no score for the day. In the week b leads
    // with 30, and a's 10 of today counts there too. For all time the scores are a 50, b 30, me 20
    // and c 5.
    const Case cases[] = {
        {LeaderboardTimeScope::Today, {"me", "a"}},
        {LeaderboardTimeScope::Week, {"b", "me", "a"}},
        {LeaderboardTimeScope::AllTime, {"a", "b", "me", "c"}},
    };
    for (const Case& c : cases) {
        engine::LeaderboardQuery q;
        q.board = "lb";
        q.time = c.scope;
        // The third argument is left empty, so the page ranks just the local player and the
        // players read from the file.
        const auto page = engine::LeaderboardStore::query(q, me, {}, players);
        std::vector<std::string> order;
        for (const auto& e : page.entries) order.push_back(e.userId);
        EXPECT_EQ(order, c.order) << static_cast<int>(c.scope);
    }
}

}  // namespace
