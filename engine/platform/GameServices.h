// Player account, leaderboards and achievements: the service interface and GameServices, the
// process-wide service. Every request is answered once, on the main loop, in a later frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PixelImage.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

struct LocalUser {
    bool signedIn = false;
    std::string id;
    std::string name;
    std::shared_ptr<const PixelImage> picture;  // RGBA; null while signed out
};

enum class LeaderboardTimeScope { Today, Week, AllTime };
enum class LeaderboardUserScope { Global, Friends };

struct LeaderboardQuery {
    std::string board;
    LeaderboardTimeScope time = LeaderboardTimeScope::AllTime;
    LeaderboardUserScope users = LeaderboardUserScope::Global;
    int firstRank = 1;  // 1 is the top
    int count = 10;
};

struct LeaderboardEntry {
    std::string userId;
    std::string userName;
    std::int64_t value = 0;
    int rank = 0;
    bool operator==(const LeaderboardEntry&) const = default;
};

struct LeaderboardPage {
    std::vector<LeaderboardEntry> entries;       // the asked rank range
    std::optional<LeaderboardEntry> localEntry;  // absent when the local user has no score in the scope
    int totalEntries = 0;
};

struct AchievementState {
    std::string id;
    bool completed = false;
    double percent = 0;
};

// The kinds of request, for the double's scripting.
enum class GameServiceOp {
    SignIn,
    ReportScore,
    LoadScores,
    LoadPicture,
    LoadAchievements,
    ReportAchievement
};

using SignInCallback = std::function<void(bool ok, const LocalUser& user)>;
using DoneCallback = std::function<void(bool ok)>;
using ScoresCallback = std::function<void(bool ok, const LeaderboardPage& page)>;
using PictureCallback = std::function<void(bool ok, const PixelImage& picture)>;
using AchievementsCallback = std::function<void(bool ok, const std::vector<AchievementState>& achievements)>;

class GameServicesBackend {
  public:
    virtual ~GameServicesBackend() = default;

    virtual const LocalUser& localUser() const = 0;
    virtual void signIn(SignInCallback callback, Handle<Component> owner = {}) = 0;

    // Higher is better; a lower score than the kept one is accepted and changes nothing.
    virtual void reportScore(const std::string& board, std::int64_t value, DoneCallback callback,
                             Handle<Component> owner = {}) = 0;
    virtual void loadScores(const LeaderboardQuery& query, ScoresCallback callback,
                            Handle<Component> owner = {}) = 0;
    // A small RGBA picture of any player.
    virtual void loadProfilePicture(const std::string& userId, PictureCallback callback,
                                    Handle<Component> owner = {}) = 0;

    virtual void loadAchievements(AchievementsCallback callback, Handle<Component> owner = {}) = 0;
    // percent in 0..100; 100 completes it. Progress never goes back.
    virtual void reportAchievement(const std::string& id, double percent, DoneCallback callback,
                                   Handle<Component> owner = {}) = 0;

    virtual void showLeaderboard(const std::string& board) = 0;
    virtual void showAchievements() = 0;
};

class GameServices {
  public:
    // A LocalGameServices on the current preference store until the app installs another; nullptr puts it
    // back.
    static GameServicesBackend& service();
    static void install(std::unique_ptr<GameServicesBackend> service);
};

}  // namespace engine
