/*
 * Reads the songs from JSON in their listed order and leaves out rows that could not be matched
 * against played notes. Without a list the bank comes back empty, with a warning.
 */
#include "round/conductor/SongAchievementBank.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

SongAchievementBank SongAchievementBank::fromJson(const nlohmann::json& json, std::string_view name) {
    SongAchievementBank bank;
    const auto it = json.find("achievements");
    if (it == json.end() || !it->is_array()) {
        engine::Log::warning("[ SongTracker ] " + std::string(name) + " has no \"achievements\" list.");
        return bank;
    }
    for (const auto& row : *it) {
        SongAchievement song;
        if (row.is_object()) {
            song.ID = row.value("ID", std::string());
            song.SONG_SEQUENCE = row.value("SONG_SEQUENCE", std::string("000"));
        }
        // all_of is true for an empty string, and an empty song would be found in any composition,
        // so emptiness is tested first.
        const bool digits = !song.SONG_SEQUENCE.empty() &&
                            std::all_of(song.SONG_SEQUENCE.begin(), song.SONG_SEQUENCE.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
        // A row that is no object still holds the default 000, which passes as digits, so its type
        // must be tested too.
        if (!row.is_object() || !digits) {
            engine::Log::warning("[ SongTracker ] A song of " + std::string(name) +
                                 " has no notes of digits; left out.");
            continue;
        }
        bank.achievements.push_back(std::move(song));
    }
    return bank;
}
