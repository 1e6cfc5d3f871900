// The daily rival: the player just above the local player on today's leaderboard, whom the rival banner
// invites the player to beat for a few coins. Rival is the chosen entry with its picture; RivalData
// its state from chosen to beaten to rewarded.
#pragma once
#include <string>

#include "engine/platform/GameServices.h"
#include "engine/ui/Sprite.h"

class Rival {
  public:
    Rival() = default;
    Rival(std::string id, engine::LeaderboardEntry score, engine::ui::Sprite sprite)
        : _score(std::move(score)), _userID(std::move(id)), _sprite(sprite) {}

    const engine::LeaderboardEntry& GetScore() const { return _score; }
    const std::string& GetID() const { return _userID; }
    const engine::ui::Sprite& GetSprite() const { return _sprite; }
    // "Ada (rival-ada) 130 at rank 4", for the logs.
    std::string ToString() const;

  private:
    engine::LeaderboardEntry _score;
    std::string _userID;
    engine::ui::Sprite _sprite;
};

class RivalData {
  public:
    static constexpr int kReward = 10;

    Rival currentRival;
    bool hasRival = false;
    bool hasBeatRival = false;
    bool hasCollectedReward = false;

    // The flags cleared; the rival record stays.
    void Reset() { hasRival = hasBeatRival = hasCollectedReward = false; }
    // No rival held, or its reward collected.
    bool CanRerollRival() const { return !hasRival || hasCollectedReward; }
    bool IsComplete() const { return hasBeatRival; }
    void SetCompleted() { hasBeatRival = true; }
    bool HasRewarded() const { return hasCollectedReward; }
    bool SetRewarded() {
        hasCollectedReward = true;
        return true;
    }
    int GetReward() const { return kReward; }
    // Held, beaten and not yet collected: the banner's reward face.
    bool WaitingToCollectReward() const { return hasRival && hasBeatRival && !hasCollectedReward; }
};
