// Writes down the musical road's notes as a string of digits and completes the first song of the
// bank found anywhere in it: the achievement is reported, the conductor celebrates and rains a
// falling number of coins (5, 3, 1, then none). Notes must follow each other within 4 s.
#pragma once
#include <functional>
#include <string>
#include <vector>

class SongAchievementBank;

class SongTracker {
  public:
    struct SongAchievementData {
        std::string ACHIEVEMENT_ID;
        std::string SONG_NOTES;
    };
    // Called on a completed song with the coins it rains.
    using OnComplete = std::function<void(int coins, bool playSFX)>;

    static constexpr float kInactiveTimeout = 4.0f;
    static constexpr int kFirstReward = 5;
    static constexpr int kRewardStep = 2;

    explicit SongTracker(const SongAchievementBank* songBank);

    void OnNotePress(int noteIdx, const OnComplete& onComplete);
    void Reset();
    void Update(float dt);
    bool HasPendingComposition() const { return !_composition.empty(); }

    const std::string& composition() const { return _composition; }
    int rewardAmount() const { return _rewardAmount; }
    const std::vector<SongAchievementData>& songs() const { return _achievementSongBankData; }

  private:
    void CompleteSong(const std::string& achievementId, const OnComplete& onComplete);

    std::vector<SongAchievementData> _achievementSongBankData;
    std::string _composition;
    float _inactiveTimeout = kInactiveTimeout;
    float _timer = 0.0f;
    int _rewardAmount = kFirstReward;
};
