// Game services stand-in: a local player, leaderboards and achievements kept in the preference store
// under "gs." keys, against the rival players of the Platform/Services asset and the other players of
// the data folder's leaderboard file. Requests need the
// player signed in, as the real services do; views are log lines.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/GameServices.h"
#include "engine/platform/LeaderboardPlayers.h"
#include "engine/platform/ServicesConfig.h"

namespace engine {

class LocalGameServices : public GameServicesBackend {
  public:
    static constexpr const char* achievementPrefix = "gs.ach.";
    static constexpr int pictureSize = 40;

    // Reads the Platform/Services asset when first needed.
    LocalGameServices() = default;
    explicit LocalGameServices(ServicesConfig config) : config_(std::move(config)) {}

    const LocalUser& localUser() const override { return *user_; }
    void signIn(SignInCallback callback, Handle<Component> owner = {}) override;
    void reportScore(const std::string& board, std::int64_t value, DoneCallback callback,
                     Handle<Component> owner = {}) override;
    void loadScores(const LeaderboardQuery& query, ScoresCallback callback,
                    Handle<Component> owner = {}) override;
    void loadProfilePicture(const std::string& userId, PictureCallback callback,
                            Handle<Component> owner = {}) override;
    void loadAchievements(AchievementsCallback callback, Handle<Component> owner = {}) override;
    void reportAchievement(const std::string& id, double percent, DoneCallback callback,
                           Handle<Component> owner = {}) override;
    void showLeaderboard(const std::string& board) override;
    void showAchievements() override;

    // Other players for the leaderboards instead of the data folder's file.
    void setOtherPlayers(std::vector<OtherPlayer> players) { others_ = std::move(players); }

    // A symmetric pattern in a colour of its own for each id; RGBA, pictureSize square.
    static PixelImage profilePicture(std::string_view userId);
    // Letters, digits, '_', '-' and '.', at most 64: ids become parts of preference keys.
    static bool isValidId(std::string_view id);

  protected:
    // How a request is to be answered; the double overrides it.
    struct Plan {
        enum class Kind { Answer, Fail, Never };
        Kind kind = Kind::Answer;
        int laterFrames = 0;
    };
    virtual Plan plan(GameServiceOp) { return {}; }

  private:
    const ServicesConfig& config() const { return config_ ? *config_ : ServicesConfig::get(); }
    // Logs why a request cannot be served; false then.
    bool ready(const char* what) const;
    bool checkId(std::string_view id, const char* kind) const;
    std::vector<AchievementState> achievements() const;
    void rememberAchievement(const std::string& id) const;

    // The data folder's players file, read at the first need.
    const std::vector<OtherPlayer>& others() const;

    std::optional<ServicesConfig> config_;
    mutable std::optional<std::vector<OtherPlayer>> others_;
    // Shared with a queued sign-in answer, which may outlive this service.
    std::shared_ptr<LocalUser> user_ = std::make_shared<LocalUser>();
};

}  // namespace engine
