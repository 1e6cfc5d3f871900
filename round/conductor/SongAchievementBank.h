// The musical road's songs (data asset "SongAchievementBank"), in authored order; each names the one
// achievement id the game services report and its notes as single-digit note indices:
// {"type": "SongAchievementBank", "achievements": [{"ID": "song_scale", "SONG_SEQUENCE": "0123"}]}.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class SongAchievement {
  public:
    std::string ID;
    std::string SONG_SEQUENCE = "000";

    const std::string& GetAchievementID() const { return ID; }
    const std::string& GetSongSequence() const { return SONG_SEQUENCE; }
};

class SongAchievementBank {
  public:
    static constexpr const char* typeTag = "SongAchievementBank";
    static constexpr const char* kPath = "Round/SongAchievementBank";

    // A song without notes or with a non-digit note is left out with a warning.
    static SongAchievementBank fromJson(const nlohmann::json& json, std::string_view name);

    std::vector<SongAchievement> achievements;
    const std::vector<SongAchievement>& GetAchievements() const { return achievements; }
};
