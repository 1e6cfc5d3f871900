/*
 * Answers sign-in, leaderboard, achievement and picture requests from local data. The request
 * methods share one pattern: plan decides whether to answer, fail or stay silent and how many
 * frames later, then the sign-in state and the id are checked, the work is done, and the callback
 * is queued. Sign-in differs in that its change to user_ happens inside the queued job, so
 * requests made before it has run are refused. Scores live in LeaderboardStore, while achievement
 * progress is kept in the preference store with a list of the ids that the configuration does not
 * name.
 */
#include "engine/platform/LocalGameServices.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "engine/platform/LeaderboardStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ServiceQueue.h"

namespace engine {
namespace {

constexpr const char* idsKey = "gs.ach.ids";
constexpr std::size_t maxIdLength = 64;
constexpr int fullBasisPoints = 10000;  // achievement progress is kept in hundredths of a percent

// Pictures are drawn from this value, so changing it gives every player a new picture. The cast
// keeps bytes above 127 from depending on whether char is signed.
std::uint64_t idHash(std::string_view id) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    h ^= h >> 31;
    h *= 0x7fb5d329728ea185ULL;
    return h ^ (h >> 27);
}

// Hue in sixths of the wheel, at fixed saturation and brightness.
void hueToRgb(std::uint64_t hue, std::uint8_t* rgb) {
    // For hue 90, f is 30 * 130 / 60 = 65, so rising and falling are both 145, and row 1 gives
    // 145, 210, 80. For hue 200, f is 43 and row 3 gives 80, 167, 210.
    const int h = static_cast<int>(hue % 360);
    const int hi = 210, lo = 80;
    const int f = (h % 60) * (hi - lo) / 60;
    const int rising = lo + f, falling = hi - f;
    const int table[6][3] = {{hi, rising, lo},  {falling, hi, lo}, {lo, hi, rising},
                             {lo, falling, hi}, {rising, lo, hi},  {hi, lo, falling}};
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<std::uint8_t>(table[h / 60][i]);
}

std::string scopeName(LeaderboardTimeScope s) {
    switch (s) {
        case LeaderboardTimeScope::Today:
            return "today";
        case LeaderboardTimeScope::Week:
            return "this week";
        case LeaderboardTimeScope::AllTime:
            return "all time";
    }
    return "all time";
}

}  // namespace

// Besides limiting key length, this keeps commas out of ids, which the comma-separated list under
// idsKey relies on.
bool LocalGameServices::isValidId(std::string_view id) {
    if (id.empty() || id.size() > maxIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

const std::vector<OtherPlayer>& LocalGameServices::others() const {
    // Read at first use and then kept. An empty result counts as loaded too, so a file added later
    // is not noticed by this object.
    if (!others_) others_ = LeaderboardPlayers::load();
    return *others_;
}

bool LocalGameServices::ready(const char* what) const {
    if (user_->signedIn) return true;
    Log::warning(std::string("[GameServices] Cannot ") + what + ": not signed in.");
    return false;
}

bool LocalGameServices::checkId(std::string_view id, const char* kind) const {
    if (isValidId(id)) return true;
    // The id is cut in the message, so an overlong one cannot flood the log.
    Log::warning(std::string("[GameServices] Refused ") + kind + " id \"" +
                 std::string(id.substr(0, maxIdLength)) + "\".");
    return false;
}

void LocalGameServices::signIn(SignInCallback callback, Handle<Component> owner) {
    Plan p = plan(GameServiceOp::SignIn);
    // With this plan the callback is never called, so the caller is left waiting, as in the other
    // requests.
    if (p.kind == Plan::Kind::Never) return;
    const bool ok = p.kind == Plan::Kind::Answer;
    std::weak_ptr<LocalUser> weak = user_;
    LocalUser signedIn{true, config().localUserId, config().localUserName, nullptr};
    ServiceQueue::post(
        [weak, ok, signedIn, callback, owner]() mutable {
            // The user record is held weakly: if the service is gone by the time the job runs,
            // nothing is changed or called.
            auto user = weak.lock();
            if (!user) return;
            // Signing in again succeeds but leaves the current user as it is. The picture is drawn
            // here, so repeated or failing sign-ins do not pay for it.
            if (ok && !user->signedIn) {
                signedIn.picture = std::make_shared<const PixelImage>(profilePicture(signedIn.id));
                *user = std::move(signedIn);
                Log::info("[GameServices] Signed in as " + user->name + ".");
            }
            // The owner is checked here and not given to the queue, so that the sign-in still
            // happens when the component that asked for it has gone.
            if (callback && !owner.expired()) callback(ok, *user);
        },
        {}, p.laterFrames);
}

void LocalGameServices::reportScore(const std::string& board, std::int64_t value, DoneCallback callback,
                                    Handle<Component> owner) {
    Plan p = plan(GameServiceOp::ReportScore);
    if (p.kind == Plan::Kind::Never) return;
    // The order matters for the log: a planned failure stops at the first test and gives no
    // misleading warning about sign-in or the id.
    const bool ok = p.kind == Plan::Kind::Answer && ready("report a score") && checkId(board, "leaderboard");
    // The score is stored at once and only the answer waits, so scores loaded right after this
    // call already include it.
    if (ok) LeaderboardStore::report(board, value);
    if (callback) ServiceQueue::post([callback, ok] { callback(ok); }, owner, p.laterFrames);
}

void LocalGameServices::loadScores(const LeaderboardQuery& query, ScoresCallback callback,
                                   Handle<Component> owner) {
    Plan p = plan(GameServiceOp::LoadScores);
    if (p.kind == Plan::Kind::Never) return;
    const bool ok =
        p.kind == Plan::Kind::Answer && ready("load scores") && checkId(query.board, "leaderboard");
    LeaderboardPage page;
    // The page is made now and carried to the callback; scores reported while the answer waits do
    // not appear in it.
    if (ok) page = LeaderboardStore::query(query, *user_, config().rivals, others());
    if (callback) ServiceQueue::post([callback, ok, page] { callback(ok, page); }, owner, p.laterFrames);
}

void LocalGameServices::loadProfilePicture(const std::string& userId, PictureCallback callback,
                                           Handle<Component> owner) {
    Plan p = plan(GameServiceOp::LoadPicture);
    if (p.kind == Plan::Kind::Never) return;
    const bool ok = p.kind == Plan::Kind::Answer && ready("load a picture") && checkId(userId, "player");
    PixelImage picture = ok ? profilePicture(userId) : PixelImage{};
    if (callback)
        ServiceQueue::post([callback, ok, picture = std::move(picture)] { callback(ok, picture); }, owner,
                           p.laterFrames);
}

void LocalGameServices::loadAchievements(AchievementsCallback callback, Handle<Component> owner) {
    Plan p = plan(GameServiceOp::LoadAchievements);
    if (p.kind == Plan::Kind::Never) return;
    const bool ok = p.kind == Plan::Kind::Answer && ready("load achievements");
    std::vector<AchievementState> list = ok ? achievements() : std::vector<AchievementState>{};
    if (callback)
        ServiceQueue::post([callback, ok, list = std::move(list)] { callback(ok, list); }, owner,
                           p.laterFrames);
}

void LocalGameServices::reportAchievement(const std::string& id, double percent, DoneCallback callback,
                                          Handle<Component> owner) {
    Plan p = plan(GameServiceOp::ReportAchievement);
    if (p.kind == Plan::Kind::Never) return;
    bool ok = p.kind == Plan::Kind::Answer && ready("report an achievement") && checkId(id, "achievement");
    // Clamping would not catch NaN, and rounding it to an integer has no defined result, so it is
    // refused before the conversion. Infinity is refused as well instead of counting as 100.
    if (ok && !std::isfinite(percent)) {
        Log::warning("[GameServices] Refused progress " + text::doubleText(percent) + " for achievement " +
                     id + ".");
        ok = false;
    }
    if (ok) {
        // 33.337 becomes 3334 points; 250 is limited to 10000 and -5 to 0.
        const int points = static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0) * 100.0));
        auto& store = Prefs::store();
        const std::string key = achievementPrefix + id;
        // Progress never goes down. The default of -1 lets a first report of 0 percent be stored.
        if (points > store.getInt(key, -1)) store.setInt(key, points);
        // Called even when the progress did not rise. Without the id in a list, achievements()
        // could not find the stored value.
        rememberAchievement(id);
    }
    if (callback) ServiceQueue::post([callback, ok] { callback(ok); }, owner, p.laterFrames);
}

void LocalGameServices::rememberAchievement(const std::string& id) const {
    const auto& known = config().achievements;
    if (std::find(known.begin(), known.end(), id) != known.end()) return;
    auto& store = Prefs::store();
    std::string ids = store.getString(idsKey);
    // Commas are put around both texts so whole ids are compared: "win" is not found in ",win10,",
    // as it would be in a plain search.
    if (("," + ids + ",").find("," + id + ",") != std::string::npos) return;
    store.setString(idsKey, ids.empty() ? id : ids + "," + id);
}

// Configured ids come first in their own order, with 0 percent if nothing was reported, followed
// by the others in the order they were first reported.
std::vector<AchievementState> LocalGameServices::achievements() const {
    std::vector<std::string> ids = config().achievements;
    const std::string stored = Prefs::store().getString(idsKey);
    for (std::size_t start = 0; start < stored.size();) {
        // After the last id there is no comma, so the end of the text is used; start then passes
        // the size and the loop ends.
        std::size_t comma = std::min(stored.find(',', start), stored.size());
        std::string id = stored.substr(start, comma - start);
        // Skips empty pieces, damaged ids and ids already listed, such as one that was stored
        // first and configured later.
        if (isValidId(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        start = comma + 1;
    }
    std::vector<AchievementState> out;
    for (const auto& id : ids) {
        // Limits a stored number outside the range, so percent stays within 0 to 100: 1250 points
        // read as 12.5.
        const int points = std::clamp(Prefs::store().getInt(achievementPrefix + id, 0), 0, fullBasisPoints);
        out.push_back({id, points >= fullBasisPoints, points / 100.0});
    }
    return out;
}

void LocalGameServices::showLeaderboard(const std::string& board) {
    if (!ready("show a leaderboard") || !checkId(board, "leaderboard")) return;
    LeaderboardQuery q;
    q.board = board;
    LeaderboardPage page = LeaderboardStore::query(q, *user_, config().rivals, others());
    std::string line = "[GameServices] Leaderboard " + board + " (" + scopeName(q.time) + "):";
    for (const auto& e : page.entries)
        line += " " + std::to_string(e.rank) + ". " + e.userName + " " + std::to_string(e.value) + ";";
    if (page.entries.empty()) line += " no scores yet.";
    Log::info(line);
}

void LocalGameServices::showAchievements() {
    if (!ready("show achievements")) return;
    std::string line = "[GameServices] Achievements:";
    for (const auto& a : achievements()) line += " " + a.id + " " + text::doubleText(a.percent) + "%;";
    // Each listed achievement ends in a semicolon, so a colon at the end means the list was empty.
    if (line.back() == ':') line += " none yet.";
    Log::info(line);
}

PixelImage LocalGameServices::profilePicture(std::string_view userId) {
    const std::uint64_t h = idHash(userId);
    std::uint8_t ink[3];
    // The colour comes from the top 24 bits and the pattern from the lowest 15, so the two do not
    // share bits.
    hueToRgb(h >> 40, ink);
    constexpr int cells = 5, cell = pictureSize / cells;
    PixelImage p = PixelImage::blank(pictureSize, pictureSize, 4);
    for (int y = 0; y < pictureSize; ++y)
        for (int x = 0; x < pictureSize; ++x) {
            // Columns 0 to 4 map to 0, 1, 2, 1, 0, which makes the pattern mirror left to right.
            // Five rows of three cells need bits 0 to 14. pictureSize must be a multiple of 5, or
            // x / cell could reach 5 and cx would go negative.
            const int cx = std::min(x / cell, cells - 1 - x / cell), cy = y / cell;
            const bool on = (h >> (cy * 3 + cx)) & 1u;
            std::uint8_t* px = p.pixel(x, y);
            for (int i = 0; i < 3; ++i) px[i] = on ? ink[i] : 236;
            px[3] = 255;
        }
    return p;
}

}  // namespace engine
