/*
 * Turns a small JSON file into a checked list of players, with problems reported as log warnings
 * instead of exceptions. The load overloads find the file, refuse it on type or size before
 * reading it, and pass its bytes to parse. There the text must first have the right outer shape;
 * after that the entries stand or fall one by one, so one bad entry does not cost the others. The
 * scores of an accepted entry are then levelled so that today is at most week and week at most
 * allTime.
 */
#include "engine/platform/LeaderboardPlayers.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace engine {
namespace {

// The ranges are spelled out instead of using isalnum, so the answer does not depend on the locale
// and bytes of non-ASCII letters are refused.
bool validId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// Absent is fine; present must be a whole number from 0 up.
bool score(const nlohmann::json& entry, const char* key, std::optional<std::int64_t>& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    // The JSON library stores a parsed 5200 as unsigned and -3 as signed, so both kinds are looked
    // at. 5200.0 is a float and falls through to the final false, as do null and text.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        // Without this check a value above the signed maximum would turn negative in the cast.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(v);
        return true;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v < 0) return false;
        out = v;
        return true;
    }
    return false;
}

void ignored(std::string_view file, const std::string& why) {
    Log::warning("[GameServices] Ignored " + std::string(file) + ": " + why + ".");
}

}  // namespace

std::vector<OtherPlayer> LeaderboardPlayers::load() {
    return load(DataPaths::dataDir() / kFileName);
}

std::vector<OtherPlayer> LeaderboardPlayers::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    const std::string name = file.filename().string();
    if (!std::filesystem::is_regular_file(file, ec)) {
        ignored(name, "not a regular file");
        return {};
    }
    // The size is checked before reading, so an oversized file is not pulled into memory. Exactly
    // 1048576 bytes still passes.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        ignored(name, "unreadable or larger than 1 MB");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        ignored(name, "unreadable");
        return {};
    }
    return parse(text.str(), name);
}

std::vector<OtherPlayer> LeaderboardPlayers::parse(std::string_view text, std::string_view file) {
    // The false turns exceptions off: broken text, an empty file included, gives a discarded value
    // instead of a throw.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        ignored(file, "not JSON");
        return {};
    }
    if (!root.is_object() || !root.contains("players") || !root["players"].is_array()) {
        ignored(file, "no \"players\" list");
        return {};
    }
    std::vector<OtherPlayer> players;
    std::set<std::string> seen;
    std::size_t index = 0;
    for (const auto& entry : root["players"]) {
        // Counted before the checks can skip an entry, so the number in a warning is the entry's
        // place in the file, starting at 1.
        ++index;
        // The limit counts accepted players; entries left out do not use it up.
        if (players.size() == kMaxPlayers) {
            Log::warning("[GameServices] Only the first " + std::to_string(kMaxPlayers) + " players of " +
                         std::string(file) + " are used.");
            break;
        }
        OtherPlayer p;
        const bool hasId = entry.is_object() && entry.contains("id") && entry["id"].is_string();
        if (hasId) p.id = entry["id"].get<std::string>();
        bool ok = hasId && validId(p.id) && !seen.count(p.id);
        if (ok && entry.contains("name")) {
            ok = entry["name"].is_string();
            if (ok) p.name = entry["name"].get<std::string>().substr(0, 64);
        }
        ok = ok && score(entry, "allTime", p.allTime) && score(entry, "week", p.week) &&
             score(entry, "today", p.today);
        if (!ok) {
            Log::warning("[GameServices] Left out player " + std::to_string(index) + " of " + std::string(file) +
                         ": it needs a unique id of letters, digits, '_', '-' or '.', a text name and whole "
                         "scores from 0.");
            continue;
        }
        if (!p.allTime && !p.week && !p.today) {
            Log::warning("[GameServices] Left out player " + p.id + " of " + std::string(file) + ": no score.");
            continue;
        }
        if (p.name.empty()) p.name = p.id;
        // A day's best is also the week's and the all-time's at least.
        if (p.today) p.week = std::max(p.week.value_or(0), *p.today);
        // Must come after week has taken in today. With allTime 100, no week and today 140, week
        // becomes 140 first and then lifts allTime to 140.
        if (p.week) p.allTime = std::max(p.allTime.value_or(0), *p.week);
        // Recorded on acceptance, so a broken entry does not block a later good one with the same
        // id.
        seen.insert(p.id);
        players.push_back(std::move(p));
    }
    return players;
}

}  // namespace engine
