// The game service as the game calls it: sign-in, the leaderboard's score posts and queries, the cache
// of other players' pictures near the player's rank (the cars' bubbles show them), the daily rival (the
// lowest score above the player's today) and the achievements of the missions. Answers come on the
// main loop in a later frame. One manager lives in the game scene; the static calls act on it.
//
// The rival banner reads CurrentRival() (null without a manager): a posted score above the rival's marks
// it beaten (IsComplete(), WaitingToCollectReward()). Its reward face calls CollectRivalReward(), which
// marks the reward collected, clears the record, asks for the next rival and answers the coins to pay
// (0 when nothing is due); the banner pays them.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/GameServices.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "progression/RivalData.h"

class GameCenterManager : public engine::Component {
  public:
    static constexpr const char* kLatestNameKey = "Zrv_LatestGCName";
    static constexpr int kPhotoCount = 10;
    static constexpr int kRivalRange = 50;

    struct RankWindow {
        int firstRank = 1;
        int count = 0;
        bool operator==(const RankWindow&) const = default;
    };
    // The ranks whose pictures are cached: ten from five above the player (from the top without a rank).
    static RankWindow PhotoWindow(std::optional<int> playerRank);
    // The ranks searched for a rival: up to fifty just above the player.
    static RankWindow RivalWindow(int playerRank);
    // The lowest score above the player's (the first in rank order among equals), not the player's own.
    static std::optional<engine::LeaderboardEntry> ChooseRival(const std::vector<engine::LeaderboardEntry>& entries,
                                                               const engine::LeaderboardEntry& player);

    static GameCenterManager* Instance();

    static void PostScore(int score);
    static int GetTodaysBest();
    static bool IsAuthenticated();
    using ScoreReturnedDelegate =
        std::function<void(const engine::LeaderboardPage& board, const std::optional<engine::LeaderboardEntry>& own)>;
    // Called back only when the scores load.
    static void GetPlayerScore(engine::LeaderboardTimeScope scope, ScoreReturnedDelegate callback);
    // A new rival from today's scores, unless one is held whose reward is not collected.
    static void GetPlayerRival(engine::LeaderboardTimeScope scope = engine::LeaderboardTimeScope::Today);
    static RivalData* CurrentRival();
    static int CollectRivalReward();
    // A random picture: of the stand-in faces while they are used, else of the cache; empty when none.
    static engine::ui::Sprite GetRandomCachedPhoto();
    static void ClearCachedPhotos();
    static void AddCachedPhoto(engine::ui::Sprite picture);
    static void FetchLeaderboardData();
    static void ReAuthenticate();
    static void SetScoresFetched(bool fetched);
    static bool SuccessfulScoresFetched();
    static void ShowGCOverview();
    static void ShowLeaderboard();

    // ok false, with an empty list, when the service could not answer.
    using AchievementsAnswer = std::function<void(bool ok, const std::vector<engine::AchievementState>&)>;
    static void LoadAchievements(AchievementsAnswer answer);
    // percent in 0..100; the answer logs its outcome and is then told it.
    static void ReportAchievementProgress(const std::string& id, double percent,
                                          std::function<void(bool ok)> answer = {});

    std::string LEADERBOARD_ID = "zorvik.lb.score";
    engine::LeaderboardTimeScope _TimeScope = engine::LeaderboardTimeScope::AllTime;
    bool useFakeProfileSprites = true;
    // Empty: the drawn stand-in faces.
    std::vector<engine::ui::Sprite> fakeProfileSpriteList;
    RivalData currentRivalData;

    const std::vector<engine::ui::Sprite>& CachedPhotos() const { return _cachedGCPics; }

    void onCreated() override;

  private:
    static void WhenSignedIn(std::function<void(bool ok)> then);
    void _SignIn();
    void _SignedIn(const engine::LocalUser& user);
    void ReportScore(int score, const std::string& leaderboardId);
    void _Report(int score, const std::string& leaderboardId, bool searchRivalOnSuccess);
    void LoadLeaderboard(const std::string& leaderboardId);
    void _LoadPhotos(const std::string& leaderboardId, std::optional<int> playerRank);
    void _FindRival();
    void _ChooseRival(const engine::LeaderboardPage& page, const engine::LeaderboardEntry& player);

    bool _authenticated = false;
    bool _hasValidScores = false;
    std::vector<engine::ui::Sprite> _cachedGCPics;
    int _todaysLocalBest = 0;
    mutable engine::Rng _photoRandom;
};
