/*
 * Keeps the local player's scores as text in the preference store and ranks them against rivals
 * and other players. A report updates two values per board: one all-time best and a list of day
 * bests, from which the today and week scopes are read. Rival scores are not stored but computed
 * from a hash of board, id and day, so they can be asked for in any order. A query gathers the
 * scores that fit its scopes, sorts and ranks them all, and then cuts out the wanted page.
 */
#include "engine/platform/LeaderboardStore.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

std::string bestKey(const std::string& board) {
    return LeaderboardStore::keyPrefix + board + ".best";
}
std::string daysKey(const std::string& board) {
    return LeaderboardStore::keyPrefix + board + ".days";
}

// The whole text must be a number that fits: empty text, "12x" and an overflowing value all give
// nothing. That lets callers treat a blank or damaged value as no score.
std::optional<std::int64_t> parseInt(std::string_view text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Stable across builds and runs, unlike std::hash.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

// Changing anything here changes the rival scores on all boards.
std::uint64_t hashOf(std::string_view a, std::string_view b, std::int64_t n) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    auto feed = [&h](std::string_view s) {
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        // Marks the end of a string, so that "ab" with "c" and "a" with "bc" feed different bytes.
        h = (h ^ 0xffu) * 0x100000001b3ULL;
    };
    feed(a);
    feed(b);
    return mix(h ^ static_cast<std::uint64_t>(n));
}

// Dividing before multiplying keeps a large value from overflowing, and the remainder is added so
// little is lost. For 80 percent of 5230: 52 * 80 = 4160, plus 30 * 80 / 100 = 24, gives 4184.
std::int64_t percentOf(std::int64_t value, std::uint64_t percent) {
    return value / 100 * static_cast<std::int64_t>(percent) +
           value % 100 * static_cast<std::int64_t>(percent) / 100;
}

}  // namespace

std::int64_t LeaderboardStore::today() {
    std::int64_t local = Clock::wall().nowLocal();
    // Division rounds toward zero, so a time before day 0 needs one less: one tick before it
    // divides to 0 and must be day -1.
    return local / kTicksPerDay - (local % kTicksPerDay < 0 ? 1 : 0);
}

std::int64_t LeaderboardStore::weekStart(std::int64_t day) {
    return day - dayOfWeek(day * kTicksPerDay);
}

// Reads text such as "19000:120;19001:90". A damaged item is skipped and the rest is kept; the
// next report then writes the list back without it.
LeaderboardStore::DayBests LeaderboardStore::readDays(const std::string& board) {
    DayBests days;
    const std::string text = Prefs::store().getString(daysKey(board));
    std::string_view rest = text;
    bool broken = false;
    while (!rest.empty()) {
        std::size_t semi = rest.find(';');
        std::string_view item = rest.substr(0, semi);
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        std::size_t colon = item.find(':');
        auto day = parseInt(item.substr(0, colon));
        auto value = colon == std::string_view::npos ? std::nullopt : parseInt(item.substr(colon + 1));
        if (!day || !value) {
            broken = true;
            continue;
        }
        auto [it, added] = days.emplace(*day, *value);
        // If a day is listed twice, the higher score counts.
        if (!added) it->second = std::max(it->second, *value);
    }
    if (broken) Log::warning("[GameServices] Skipped unreadable day scores of leaderboard " + board + ".");
    return days;
}

void LeaderboardStore::writeDays(const std::string& board, const DayBests& days) {
    std::string text;
    for (const auto& [day, value] : days) {
        if (!text.empty()) text += ';';
        text += std::to_string(day) + ':' + std::to_string(value);
    }
    Prefs::store().setString(daysKey(board), text);
}

// The all-time best has its own key because old days are pruned from the list, and with them the
// scores it could be worked out from.
void LeaderboardStore::report(const std::string& board, std::int64_t value) {
    auto& store = Prefs::store();
    auto best = parseInt(store.getString(bestKey(board)));
    if (!best || value > *best) store.setString(bestKey(board), std::to_string(value));
    const std::int64_t day = today();
    DayBests days = readDays(board);
    // On day 100 this drops days before 86. The pruning must reach at least back to the start of
    // the week, or week scores would lose days.
    std::erase_if(days, [day](const auto& d) { return d.first < day - keptDays; });
    auto it = days.find(day);
    // Testing for a missing day separately lets a first score of 0 or below be stored too.
    if (it == days.end() || value > it->second) days[day] = value;
    writeDays(board, days);
}

// Both ends are included. The map is ordered by day, so the walk can start at from and stop after
// to.
std::optional<std::int64_t> LeaderboardStore::bestIn(const DayBests& days, std::int64_t from,
                                                     std::int64_t to) {
    std::optional<std::int64_t> best;
    for (auto it = days.lower_bound(from); it != days.end() && it->first <= to; ++it)
        if (!best || it->second > *best) best = it->second;
    return best;
}

std::optional<std::int64_t> LeaderboardStore::localScore(const std::string& board,
                                                         LeaderboardTimeScope scope) {
    if (scope == LeaderboardTimeScope::AllTime) return parseInt(Prefs::store().getString(bestKey(board)));
    const std::int64_t day = today();
    const std::int64_t from = scope == LeaderboardTimeScope::Today ? day : weekStart(day);
    // Ending at today leaves out days stored with a later date, as after the clock was set back.
    return bestIn(readDays(board), from, day);
}

std::int64_t LeaderboardStore::rivalBest(const std::string& board, const RivalPlayer& rival) {
    // The remainder is 0 to 25, so a rival's all-time score is 75 to 100 percent of the configured
    // best: a best of 1000 with remainder 5 gives 800.
    return percentOf(rival.best, 75 + hashOf(board, rival.id, 0) % 26);
}

// A rival plays on about three days in four, reaching half to all of their best.
std::optional<std::int64_t> LeaderboardStore::rivalDay(const std::string& board, const RivalPlayer& rival,
                                                       std::int64_t day) {
    // The shift by one makes day 0 hash with 1, apart from the 0 that rivalBest uses.
    std::uint64_t h = hashOf(board, rival.id, day + 1);
    if (h % 4 == 0) return std::nullopt;
    // Uses other bits than the test above, so the size of a score is not tied to whether the rival
    // played. At most 100 percent of rivalBest is reached, so for a best from 0 up no day beats
    // the all-time score.
    return percentOf(rivalBest(board, rival), 50 + (h >> 8) % 51);
}

std::optional<std::int64_t> LeaderboardStore::rivalScore(const std::string& board, const RivalPlayer& rival,
                                                         LeaderboardTimeScope scope) {
    if (scope == LeaderboardTimeScope::AllTime) return rivalBest(board, rival);
    const std::int64_t day = today();
    std::optional<std::int64_t> best;
    for (std::int64_t d = scope == LeaderboardTimeScope::Today ? day : weekStart(day); d <= day; ++d) {
        auto v = rivalDay(board, rival, d);
        if (v && (!best || *v > *best)) best = v;
    }
    return best;
}

LeaderboardPage LeaderboardStore::query(const LeaderboardQuery& q, const LocalUser& user,
                                        const std::vector<RivalPlayer>& rivals,
                                        const std::vector<OtherPlayer>& others) {
    std::vector<LeaderboardEntry> all;
    for (const auto& r : rivals) {
        if (q.users == LeaderboardUserScope::Friends && !r.isFriend) continue;
        if (auto v = rivalScore(q.board, r, q.time)) all.push_back({r.id, r.name, *v, 0});
    }
    if (q.users == LeaderboardUserScope::Global)
        for (const auto& o : others) {
            const auto& v = q.time == LeaderboardTimeScope::Today  ? o.today
                            : q.time == LeaderboardTimeScope::Week ? o.week
                                                                   : o.allTime;
            // An entry with the signed-in user's id is left out, so the user is not listed twice;
            // their own stored score is added below.
            if (v && (!user.signedIn || o.id != user.id)) all.push_back({o.id, o.name, *v, 0});
        }
    if (user.signedIn)
        if (auto v = localScore(q.board, q.time)) all.push_back({user.id, user.name, *v, 0});
    std::sort(all.begin(), all.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        // std::sort does not keep the order of equal elements, so the id decides ties and the
        // ranking stays the same between queries.
        return a.value != b.value ? a.value > b.value : a.userId < b.userId;
    });
    LeaderboardPage page;
    page.totalEntries = static_cast<int>(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Ties still get ranks of their own: scores 900, 700, 700 rank 1, 2, 3.
        all[i].rank = static_cast<int>(i) + 1;
        // Taken from the full list, so the user's entry is known even when it is not on the
        // requested page.
        if (user.signedIn && all[i].userId == user.id) page.localEntry = all[i];
    }
    // Worked out in 64 bits, so a huge firstRank plus the count cannot overflow. With firstRank
    // 11, count 10 and 15 entries, end is 16 and ranks 11 to 15 are returned; a first rank past
    // the last entry gives an empty page.
    const std::int64_t first = std::max(1, q.firstRank);
    const std::int64_t end =
        std::min<std::int64_t>(first + std::clamp(q.count, 0, maxPageSize), page.totalEntries + 1);
    for (std::int64_t rank = first; rank < end; ++rank)
        page.entries.push_back(all[static_cast<std::size_t>(rank - 1)]);
    return page;
}

}  // namespace engine
