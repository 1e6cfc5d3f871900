/*
 * Adds each pressed note to one string and searches it for the songs copied from the bank at
 * construction. A match reports the achievement, pays the reward through the callback and clears
 * the string. Update has to run regularly for a long pause to clear it as well.
 */
#include "round/conductor/SongTracker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "round/conductor/SongAchievementBank.h"

SongTracker::SongTracker(const SongAchievementBank* songBank) {
    if (!songBank) return;
    for (const auto& song : songBank->GetAchievements())
        _achievementSongBankData.push_back({song.GetAchievementID(), song.GetSongSequence()});
}

void SongTracker::OnNotePress(int noteIdx, const OnComplete& onComplete) {
    _composition += std::to_string(noteIdx);
    _timer = 0.0f;
    // When two songs end on the same note the earlier one in the bank wins, and the cleared string
    // drops the other.
    for (const auto& song : _achievementSongBankData) {
        if (_composition.find(song.SONG_NOTES) != std::string::npos) {
            CompleteSong(song.ACHIEVEMENT_ID, onComplete);
            return;
        }
    }
}

void SongTracker::CompleteSong(const std::string& achievementId, const OnComplete& onComplete) {
    auto& services = engine::GameServices::service();
    // Only the report depends on signing in; the reward is paid either way.
    if (services.localUser().signedIn)
        services.reportAchievement(achievementId, 100.0, [](bool ok) {
            engine::Log::info(ok ? "Successfully Reported Achievement Progress" : "Achievement Report Unsuccessful");
        });
    // The callback gets the amount before it falls, and is still called when that amount is 0.
    if (onComplete) onComplete(_rewardAmount, true);
    _timer = 0.0f;
    _rewardAmount = std::max(0, _rewardAmount - kRewardStep);
    _composition.clear();
}

void SongTracker::Reset() {
    _composition.clear();
    _timer = 0.0f;
}

void SongTracker::Update(float dt) {
    if (_composition.empty()) return;
    _timer += dt;
    if (_timer > _inactiveTimeout) Reset();
}
