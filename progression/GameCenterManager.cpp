/*
 * Connects the game to the leaderboard service: it signs the player in, reports scores, and keeps
 * a cache of other players' pictures and one rival to beat. Most static methods forward to the
 * single instance and do nothing, or return an empty answer, when there is none. A sign-in starts
 * two independent chains of requests: LoadLeaderboard leads to _LoadPhotos, which fills the
 * picture cache, and GetPlayerRival leads to _FindRival and _ChooseRival. Answers may arrive much
 * later, so those that touch the manager look it up through a handle and stop if it is gone.
 */
#include "progression/GameCenterManager.h"

#include <algorithm>
#include <utility>

#include "core/SaveManager.h"
#include "core/UIFeedback.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Sprites.h"
#include "progression/FakeProfilePictures.h"

using engine::LeaderboardEntry;
using engine::LeaderboardPage;
using engine::LeaderboardQuery;
using engine::LeaderboardTimeScope;
using engine::LeaderboardUserScope;

namespace {

engine::GameServicesBackend& Service() {
    return engine::GameServices::service();
}

LeaderboardQuery Query(const std::string& board, LeaderboardTimeScope scope, int first, int count) {
    LeaderboardQuery q;
    q.board = board;
    q.time = scope;
    q.users = LeaderboardUserScope::Global;
    q.firstRank = first;
    q.count = count;
    return q;
}

// A player's picture as an interface sprite (the image comes bottom row first).
engine::ui::Sprite PictureSprite(const std::string& userId, const engine::PixelImage& image) {
    // An unusable image gives an empty sprite, which the caller tests for before caching it.
    if (!image.valid(4)) return {};
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // The rows are copied in reverse order into a second buffer: in an image 128 rows high, row 0
    // goes to row 127.
    std::vector<std::uint8_t> top(image.bytes.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.bytes.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    top.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height - 1 - y)));
    return engine::ui::Sprites::add("Profile_" + userId, image.width, image.height, top.data());
}

}  // namespace

// ---- Pure choices ----------------------------------------------------------------------------------

GameCenterManager::RankWindow GameCenterManager::PhotoWindow(std::optional<int> playerRank) {
    // Starts half a window ahead of the player but never before rank 1. The count is not shortened
    // there, so a player near the top gets more ranks from below him. Without a rank the window
    // shows the top of the board.
    const int first = playerRank ? std::max(1, *playerRank - kPhotoCount / 2) : 1;
    return {first, kPhotoCount};
}

GameCenterManager::RankWindow GameCenterManager::RivalWindow(int playerRank) {
    // The window ends just before the player: for rank r it covers r - kRivalRange to r - 1. Near
    // the top the start is held at 1 while the count stays, so the player and those below him can
    // be in it, and ChooseRival has to leave them out.
    return {std::max(playerRank - kRivalRange, 1), kRivalRange};
}

// Picks the nearest player ahead: the lowest score strictly above the player's. With the player at
// 50 and entries of 90, 70 and 50, the 70 is chosen. Returns nullopt when nobody is ahead.
std::optional<LeaderboardEntry> GameCenterManager::ChooseRival(const std::vector<LeaderboardEntry>& entries,
                                                               const LeaderboardEntry& player) {
    std::optional<LeaderboardEntry> best;
    const std::size_t n = std::min(entries.size(), static_cast<std::size_t>(kRivalRange));
    for (std::size_t i = 0; i < n; ++i) {
        const LeaderboardEntry& e = entries[i];
        if (e.userId == player.userId || e.value <= player.value) continue;
        // Of two entries with the same score the earlier one stays, because the comparison is
        // strict.
        if (!best || e.value < best->value) best = e;
    }
    return best;
}

// ---- The manager -----------------------------------------------------------------------------------

GameCenterManager* GameCenterManager::Instance() {
    return engine::Singleton<GameCenterManager>::get();
}

void GameCenterManager::onCreated() {
    // An instance that cannot claim the singleton stops here, so it never signs in or sends
    // requests of its own.
    if (!engine::Singleton<GameCenterManager>::claim(*this)) return;
    _cachedGCPics.clear();
    // Its own source, so a photo drawn for a car leaves the traffic's draws as they were.
    _photoRandom.seed(engine::Clock::wall().nowUtc());
    _SignIn();
}

void GameCenterManager::_SignIn() {
    // The answer can outlive this object, for instance across a scene reload, so the lambda holds
    // a handle and not a plain this.
    const engine::Handle<GameCenterManager> self(this);
    auto answer = [self](bool ok, const engine::LocalUser& user) {
        GameCenterManager* m = self.get();
        if (!m) return;
        if (!ok) {
            engine::Log::warning("Social Authentication failed: the game service refused the sign-in.");
            return;
        }
        m->_SignedIn(user);
    };
    // Already signed in (a scene reload): the same as a sign-in, so a reload also gets its rival.
    if (Service().localUser().signedIn) {
        answer(true, Service().localUser());
        return;
    }
    Service().signIn(answer, engine::Handle<engine::Component>(this));
}

// Runs after each accepted sign-in that came through _SignIn, including the shortcut for a player
// who is already signed in. The flag is set first, as SuccessfulScoresFetched needs it as well as
// the loaded scores.
void GameCenterManager::_SignedIn(const engine::LocalUser& user) {
    _authenticated = true;
    SaveManager::SetString(kLatestNameKey, user.name);
    LoadLeaderboard(LEADERBOARD_ID);
    GetPlayerRival(LeaderboardTimeScope::Today);
}

void GameCenterManager::ReAuthenticate() {
    // Goes the whole way again, so with a player already signed in it still reloads the pictures
    // and looks for a rival.
    if (GameCenterManager* m = Instance()) m->_SignIn();
}

bool GameCenterManager::IsAuthenticated() {
    const GameCenterManager* m = Instance();
    return m && m->_authenticated;
}

void GameCenterManager::SetScoresFetched(bool fetched) {
    if (GameCenterManager* m = Instance()) m->_hasValidScores = fetched;
}

bool GameCenterManager::SuccessfulScoresFetched() {
    const GameCenterManager* m = Instance();
    // Both are needed: ReportScore clears the scores flag while the player stays signed in, so
    // this turns false until the board has been loaded again.
    return m && m->_authenticated && m->_hasValidScores;
}

// ---- Scores ----------------------------------------------------------------------------------------

void GameCenterManager::PostScore(int score) {
    if (GameCenterManager* m = Instance()) m->ReportScore(score, m->LEADERBOARD_ID);
}

int GameCenterManager::GetTodaysBest() {
    const GameCenterManager* m = Instance();
    return m ? m->_todaysLocalBest : 0;
}

// The best score and the rival are settled before the service is asked, so both count even when
// the player is offline or the report fails. Only then is the score sent, at once or after one
// more sign-in attempt.
void GameCenterManager::ReportScore(int score, const std::string& leaderboardId) {
    _todaysLocalBest = std::max(_todaysLocalBest, score);
    // The loaded board no longer matches the new score. LoadLeaderboard sets the flag again when
    // its answer arrives.
    _hasValidScores = false;
    engine::Log::info("[Game Center] Reporting score " + std::to_string(score) + " to leaderboard " +
                      leaderboardId + "..");
    // Beaten strictly: the rival's own score is not enough.
    if (currentRivalData.hasRival && !currentRivalData.hasBeatRival &&
        currentRivalData.currentRival.GetScore().value < score)
        currentRivalData.SetCompleted();
    if (_authenticated) {
        _Report(score, leaderboardId, false);
        return;
    }
    engine::Log::info("[Game Center] User not authenticated, trying again..");
    const engine::Handle<GameCenterManager> self(this);
    // This sign-in does not pass through _SignedIn, so the answer sets the flag and stores the
    // name itself, and the true given to _Report asks for the rival search that _SignedIn would
    // have started. If the sign-in is refused, the score is not sent.
    Service().signIn(
        [self, score, leaderboardId](bool ok, const engine::LocalUser& user) {
            GameCenterManager* m = self.get();
            if (!m || !ok) return;
            m->_authenticated = true;
            SaveManager::SetString(kLatestNameKey, user.name);
            m->_Report(score, leaderboardId, true);
        },
        engine::Handle<engine::Component>(this));
}

// Reloads the board after the service has answered, so the player's rank and the picture window
// are worked out after the report and not beside it. The board is reloaded after a failed report
// too; the rival search needs a successful one.
void GameCenterManager::_Report(int score, const std::string& leaderboardId, bool searchRivalOnSuccess) {
    const engine::Handle<GameCenterManager> self(this);
    Service().reportScore(
        leaderboardId, score,
        [self, leaderboardId, searchRivalOnSuccess](bool ok) {
            engine::Log::info(ok ? "[Game Center] Reported score successfully." : "[Game Center] Failed to report score.");
            GameCenterManager* m = self.get();
            if (!m) return;
            m->LoadLeaderboard(leaderboardId);
            if (ok && searchRivalOnSuccess) m->GetPlayerRival(LeaderboardTimeScope::Today);
        },
        engine::Handle<engine::Component>(this));
}

// The callback runs only on success: without a manager, or when the load fails, it is never
// called, so a caller must not depend on an answer. The local entry it receives can be empty when
// the player is not on the board.
void GameCenterManager::GetPlayerScore(LeaderboardTimeScope scope, ScoreReturnedDelegate callback) {
    GameCenterManager* m = Instance();
    if (!m) return;
    Service().loadScores(
        Query(m->LEADERBOARD_ID, scope, 1, kPhotoCount),
        [callback = std::move(callback)](bool ok, const LeaderboardPage& page) {
            if (ok && callback) callback(page, page.localEntry);
        },
        engine::Handle<engine::Component>(m));
}

// ---- Pictures --------------------------------------------------------------------------------------

void GameCenterManager::FetchLeaderboardData() {
    if (GameCenterManager* m = Instance()) m->LoadLeaderboard(m->LEADERBOARD_ID);
}

// The first of two loads. This page is read just for the player's rank, which decides the window
// whose pictures _LoadPhotos asks for.
void GameCenterManager::LoadLeaderboard(const std::string& leaderboardId) {
    const engine::Handle<GameCenterManager> self(this);
    Service().loadScores(
        Query(leaderboardId, _TimeScope, 1, kPhotoCount),
        [self, leaderboardId](bool ok, const LeaderboardPage& page) {
            GameCenterManager* m = self.get();
            if (!m || !ok) return;
            // Stays empty for a player without an entry, and PhotoWindow then takes the top of the
            // board.
            std::optional<int> rank;
            if (page.localEntry) rank = page.localEntry->rank;
            m->_LoadPhotos(leaderboardId, rank);
            // Set as soon as this page is in; the pictures are still on their way.
            m->_hasValidScores = true;
        },
        engine::Handle<engine::Component>(this));
}

void GameCenterManager::_LoadPhotos(const std::string& leaderboardId, std::optional<int> playerRank) {
    const RankWindow w = PhotoWindow(playerRank);
    const engine::Handle<GameCenterManager> self(this);
    Service().loadScores(
        Query(leaderboardId, _TimeScope, w.firstRank, w.count),
        [self](bool ok, const LeaderboardPage& page) {
            GameCenterManager* m = self.get();
            if (!m || !ok) return;
            // Cleared once the new page has arrived and not when it is requested, so a failed load
            // leaves the earlier pictures in use.
            m->_cachedGCPics.clear();
            const std::string own = Service().localUser().id;
            const std::size_t n = std::min(page.entries.size(), static_cast<std::size_t>(kPhotoCount));
            for (std::size_t i = 0; i < n; ++i) {
                const std::string id = page.entries[i].userId;
                // The player's own picture is left out, since the cache stands for other players.
                if (id == own) continue;
                // One request per player, each answered on its own. The cache grows picture by
                // picture in the order of arrival, and a failed picture is simply missing from it.
                Service().loadProfilePicture(
                    id,
                    [self, id](bool loaded, const engine::PixelImage& picture) {
                        GameCenterManager* g = self.get();
                        if (!g || !loaded) return;
                        if (engine::ui::Sprite s = PictureSprite(id, picture)) g->_cachedGCPics.push_back(s);
                    },
                    engine::Handle<engine::Component>(m));
            }
        },
        engine::Handle<engine::Component>(this));
}

// Picks from one of three sources: the drawn faces when fakes are wanted and no list of them is
// set, that list when it is set, or else the pictures fetched from the board.
engine::ui::Sprite GameCenterManager::GetRandomCachedPhoto() {
    const GameCenterManager* m = Instance();
    if (!m) return {};
    // The drawn faces are painted as they are first picked, not at start-up: most launches show few.
    if (m->useFakeProfileSprites && m->fakeProfileSpriteList.empty())
        return FakeProfilePictures::Get(m->_photoRandom.below(FakeProfilePictures::kCount));
    const auto& list = m->useFakeProfileSprites ? m->fakeProfileSpriteList : m->_cachedGCPics;
    // Only the fetched cache can be empty here, as an empty list of fakes was dealt with above.
    // The caller then gets an empty sprite, as it does before the first picture has arrived.
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(m->_photoRandom.below(static_cast<int>(list.size())))];
}

void GameCenterManager::ClearCachedPhotos() {
    if (GameCenterManager* m = Instance()) m->_cachedGCPics.clear();
}

void GameCenterManager::AddCachedPhoto(engine::ui::Sprite picture) {
    // Empty sprites are turned away, so a random pick from the cache never lands on one.
    if (GameCenterManager* m = Instance(); m && picture) m->_cachedGCPics.push_back(picture);
}

// ---- Rival -----------------------------------------------------------------------------------------

RivalData* GameCenterManager::CurrentRival() {
    // The pointer leads into the manager itself, so it must not be kept beyond the manager's life,
    // and what it shows changes when a new rival is chosen.
    GameCenterManager* m = Instance();
    return m ? &m->currentRivalData : nullptr;
}

// Pays the beaten rival's reward and starts the search for the next one. Returns 0 when no reward
// is waiting.
int GameCenterManager::CollectRivalReward() {
    RivalData* rival = CurrentRival();
    if (!rival || !rival->WaitingToCollectReward()) return 0;
    rival->SetRewarded();
    // Read before Reset starts the rival's data over.
    const int coins = rival->GetReward();
    rival->Reset();
    GetPlayerRival(LeaderboardTimeScope::Today);
    return coins;
}

void GameCenterManager::GetPlayerRival(LeaderboardTimeScope) {
    if (GameCenterManager* m = Instance()) m->_FindRival();
}

// Finds a rival in two loads: the first page gives the player's own entry for today, and its rank
// gives the window ahead of him that the second load fetches for _ChooseRival.
void GameCenterManager::_FindRival() {
    // A rival stays until his reward has been collected, so the calls after sign-ins and reports
    // do not replace one the player is still chasing.
    if (currentRivalData.hasRival && !currentRivalData.hasCollectedReward) return;
    currentRivalData.Reset();
    engine::Log::info("Finding scores from leaderboard");
    const engine::Handle<GameCenterManager> self(this);
    const std::string board = LEADERBOARD_ID;
    Service().loadScores(
        Query(board, LeaderboardTimeScope::Today, 1, kPhotoCount),
        [self, board](bool ok, const LeaderboardPage& page) {
            GameCenterManager* m = self.get();
            if (!m) return;
            if (!ok) {
                engine::Log::info("Couldn't load leaderboard, aborting.");
                return;
            }
            // Without a score above zero today there is no rank to search from, and the game goes
            // on without a rival until the next call.
            if (!page.localEntry || page.localEntry->value <= 0) {
                engine::Log::info("Player has no local score on leaderboard, aborting.");
                return;
            }
            // Copied, because the page is only lent to this answer while the second load finishes
            // later.
            const LeaderboardEntry player = *page.localEntry;
            const RankWindow w = RivalWindow(player.rank);
            engine::Log::info("Ranks Shown:" + std::to_string(w.firstRank) + " / " + std::to_string(player.rank));
            Service().loadScores(
                Query(board, LeaderboardTimeScope::Today, w.firstRank, w.count),
                [self, player](bool found, const LeaderboardPage& range) {
                    GameCenterManager* g = self.get();
                    if (!g) return;
                    if (!found) {
                        engine::Log::info("No players with rank within range, aborting.");
                        return;
                    }
                    engine::Log::info("Reached 2nd layer of loading");
                    g->_ChooseRival(range, player);
                },
                engine::Handle<engine::Component>(m));
        },
        engine::Handle<engine::Component>(this));
}

void GameCenterManager::_ChooseRival(const LeaderboardPage& page, const LeaderboardEntry& player) {
    const std::optional<LeaderboardEntry> chosen = ChooseRival(page.entries, player);
    // Set to false when nobody was found, which lets the next _FindRival pass its first check and
    // search again.
    currentRivalData.hasRival = chosen.has_value();
    if (!chosen) {
        engine::Log::info("No new rival found.");
        return;
    }
    // The picture is a random one from GetRandomCachedPhoto, not fetched for this rival. It can be
    // empty if the search finishes before any picture has loaded.
    currentRivalData.currentRival = Rival(chosen->userId, *chosen, GetRandomCachedPhoto());
    engine::Log::info("Found new rival " + currentRivalData.currentRival.ToString());
}

// ---- Views -----------------------------------------------------------------------------------------

void GameCenterManager::ShowGCOverview() {
    ShowLeaderboard();
}

void GameCenterManager::ShowLeaderboard() {
    UIFeedback::SFX(true, false);
    const GameCenterManager* m = Instance();
    // The board can be opened without a manager too; the fixed id then takes the place of the
    // member.
    Service().showLeaderboard(m ? m->LEADERBOARD_ID : std::string("zorvik.lb.score"));
}

// ---- Achievements ----------------------------------------------------------------------------------

void GameCenterManager::WhenSignedIn(std::function<void(bool ok)> then) {
    auto& service = Service();
    // A player already signed in gets the call at once, before this method returns; otherwise it
    // comes with the sign-in's answer. The function is called without a check, so it must not be
    // empty.
    if (service.localUser().signedIn) {
        then(true);
        return;
    }
    // No handle is needed here: the answer uses the caller's function and nothing of the manager.
    service.signIn([then = std::move(then)](bool ok, const engine::LocalUser&) { then(ok); });
}

void GameCenterManager::LoadAchievements(AchievementsAnswer answer) {
    WhenSignedIn([answer = std::move(answer)](bool signedIn) {
        if (!signedIn) {
            // A refused sign-in is answered like a failed load, with false and an empty list, so
            // the caller has one failure case to handle.
            if (answer) answer(false, {});
            return;
        }
        Service().loadAchievements([answer](bool ok, const std::vector<engine::AchievementState>& list) {
            if (answer) answer(ok, list);
        });
    });
}

void GameCenterManager::ReportAchievementProgress(const std::string& id, double percent,
                                                  std::function<void(bool ok)> answer) {
    WhenSignedIn([id, percent, answer = std::move(answer)](bool signedIn) {
        // Shared by both outcomes, so a refused sign-in and a failed report are logged and
        // answered alike. The caller's function may be empty.
        auto done = [answer](bool ok) {
            engine::Log::info(ok ? "Successfully Reported Achievement Progress" : "Achievement Report Unsuccessful");
            if (answer) answer(ok);
        };
        if (!signedIn) {
            done(false);
            return;
        }
        Service().reportAchievement(id, percent, done);
    });
}
