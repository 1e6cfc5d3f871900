/*
 * Runs the game services facade with its local backend and with a scripted double that fails or
 * answers late. Requests answer through callbacks in a later frame, so the helpers send a request,
 * run one frame and return what came back. Scores and achievements go to an in-memory preference
 * store that outlives a replaced backend, which is how the tests check persistence. A fixed wall
 * clock decides which day and week a score belongs to. Most requests need a sign-in first, so
 * tests call use and then signIn.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/LeaderboardStore.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedGameServices.h"
#include "tests/engine/platform/ServicesFixture.h"

using namespace engine;
using Scope = LeaderboardTimeScope;

namespace {

// The player is the same in each config, so tests can look for the id "me".
ServicesConfig configWith(std::vector<RivalPlayer> rivals, std::vector<std::string> achievements = {}) {
    ServicesConfig c;
    c.localUserId = "me";
    c.localUserName = "Me";
    c.rivals = std::move(rivals);
    c.achievements = std::move(achievements);
    return c;
}

class GameServicesTest : public test::ServicesFixture {
  protected:
    GameServicesTest() {
        auto memory = std::make_unique<MemoryPreferenceStore>();
        // Taken before the move: Prefs owns the store from the next line on, and this pointer lets
        // tests look into it for as long as that store stays installed.
        prefs = memory.get();
        Prefs::install(std::move(memory));
        Clock::setWall(&clock);
        setDay(2024, 5, 15);
    }
    // The clock is a member and dies after this body, so Clock has to let go of it first.
    ~GameServicesTest() override { Clock::setWall(nullptr); }

    // Noon by default, which keeps a test well away from the change of day unless it asks for
    // another hour.
    void setDay(int y, int m, int d, int hour = 12) { clock.set(toTicks(y, m, d, hour)); }

    // Installs a new backend in place of the current one. GameServices owns it, so do not use the
    // returned reference after another call of use.
    template <class T = LocalGameServices>
    T& use(ServicesConfig config = configWith({})) {
        auto s = std::make_unique<T>(std::move(config));
        T& ref = *s;
        GameServices::install(std::move(s));
        return ref;
    }
    GameServicesBackend& gs() { return GameServices::service(); }
    void signIn() {
        gs().signIn({});
        frames(1);
        // A failed ASSERT leaves just this helper, not the calling test.
        ASSERT_TRUE(gs().localUser().signedIn);
    }
    // An empty result means no answer yet, which differs from false, a refusal. The callback
    // refers to a local variable, so the answer has to come within the one frame run here; tests
    // with late answers send their own request.
    std::optional<bool> report(const std::string& board, std::int64_t v) {
        std::optional<bool> ok;
        gs().reportScore(board, v, [&ok](bool r) { ok = r; });
        frames(1);
        return ok;
    }
    // Returns a page on success; a failure and a missing answer both give an empty result.
    std::optional<LeaderboardPage> scores(LeaderboardQuery q) {
        std::optional<LeaderboardPage> out;
        gs().loadScores(q, [&out](bool ok, const LeaderboardPage& p) {
            if (ok) out = p;
        });
        frames(1);
        return out;
    }
    // The player's own score on a board, or empty when there is no page or no entry for the player
    // in that scope.
    std::optional<std::int64_t> mine(Scope scope, const std::string& board = "distance") {
        auto page = scores({board, scope});
        if (!page || !page->localEntry) return std::nullopt;
        return page->localEntry->value;
    }
    std::vector<AchievementState> achievements() {
        std::vector<AchievementState> out;
        gs().loadAchievements([&out](bool ok, const std::vector<AchievementState>& a) {
            EXPECT_TRUE(ok);
            out = a;
        });
        frames(1);
        return out;
    }

    FixedWallClock clock;
    MemoryPreferenceStore* prefs = nullptr;
};

}  // namespace

TEST_F(GameServicesTest, SignInAnswersLaterWithTheConfiguredPlayerAndPicture) {
    use();
    std::optional<LocalUser> answered;
    gs().signIn([&answered](bool ok, const LocalUser& u) {
        EXPECT_TRUE(ok);
        answered = u;
    });
    // Sign-in takes effect together with its answer, not inside the call.
    EXPECT_FALSE(gs().localUser().signedIn);
    frames(1);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answered->signedIn);
    EXPECT_EQ(answered->id, "me");
    EXPECT_EQ(answered->name, "Me");
    ASSERT_TRUE(answered->picture);
    EXPECT_TRUE(answered->picture->valid(4));
}

TEST_F(GameServicesTest, EveryRequestFailsWhileSignedOut) {
    use();
    std::vector<bool> answers;
    auto done = [&answers](bool ok) { answers.push_back(ok); };
    gs().reportScore("distance", 10, done);
    gs().loadScores({"distance"}, [&](bool ok, const LeaderboardPage&) { done(ok); });
    gs().loadProfilePicture("me", [&](bool ok, const PixelImage&) { done(ok); });
    gs().loadAchievements([&](bool ok, const std::vector<AchievementState>&) { done(ok); });
    gs().reportAchievement("first_drive", 100, done);
    // Refusals are answered in a later frame as well, so callers can rely on no callback running
    // inside the request.
    EXPECT_TRUE(answers.empty());
    frames(1);
    // Five requests, five refusals, each with its own warning and none with a write to the store.
    EXPECT_EQ(answers, std::vector<bool>(5, false));
    EXPECT_EQ(log.count(LogLevel::Warning), 5);
    EXPECT_TRUE(prefs->writes().empty());
}

TEST_F(GameServicesTest, TimeScopesFollowTheLocalDayAndTheWeekFromSunday) {
    use();
    signIn();
    setDay(2024, 5, 11);  // Saturday of the week before
    ASSERT_EQ(report("distance", 500), true);
    setDay(2024, 5, 13);  // Monday
    report("distance", 300);
    setDay(2024, 5, 15);  // Wednesday
    report("distance", 200);
    report("distance", 150);  // lower: the day keeps 200

    // The week of 5/15 runs from Sunday 5/12 to Saturday 5/18, so its best is 300 from Monday, and
    // 500 from 5/11 counts for all time alone. With the clock back on 5/12 the week is empty,
    // because the scores of 5/13 and 5/15 then lie in the future.
    const struct {
        int month, day;
        Scope scope;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {5, 15, Scope::Today, 200},   {5, 15, Scope::Week, 300}, {5, 15, Scope::AllTime, 500},
        {5, 16, Scope::Today, {}},    {5, 18, Scope::Week, 300}, {5, 19, Scope::Week, {}},
        {5, 19, Scope::AllTime, 500}, {5, 12, Scope::Week, {}},  {5, 13, Scope::Today, 300},
    };
    for (const auto& c : cases) {
        // Just the clock moves here. The last row goes back to 5/13 after 5/19 was queried and
        // still finds 300, so a query must not drop older days.
        setDay(2024, c.month, c.day);
        EXPECT_EQ(mine(c.scope), c.expected) << "on 5/" << c.day << " scope " << static_cast<int>(c.scope);
    }
}

TEST_F(GameServicesTest, TheDayIsTheLocalOneNotUtc) {
    use();
    signIn();
    clock.set(toTicks(2024, 5, 14, 23, 30));  // Tuesday 23:30 UTC is Wednesday 01:30 at UTC+2
    clock.setOffset(2 * 3600 * kTicksPerSecond);
    report("distance", 70);
    // 06:00 UTC is 08:00 local on the same Wednesday. Days counted in UTC would have put the score
    // on Tuesday and found nothing for today.
    setDay(2024, 5, 15, 6);
    EXPECT_EQ(mine(Scope::Today), 70);
}

TEST_F(GameServicesTest, RanksMixRivalsAndThePlayerAndHonourTheRangeAndFriends) {
    // The last value marks a friend: the friends query below returns Ann, Cy and the player, but
    // not Bob and Dee.
    use(configWith({{"r-ann", "Ann", 9000, true},
                    {"r-bob", "Bob", 5000, false},
                    {"r-cy", "Cy", 3000, true},
                    {"r-dee", "Dee", 1000, false}}));
    signIn();
    report("distance", 2000);

    auto all = scores({"distance", Scope::AllTime, LeaderboardUserScope::Global, 1, 10});
    ASSERT_TRUE(all);
    ASSERT_EQ(all->totalEntries, 5);
    ASSERT_EQ(all->entries.size(), 5u);
    for (size_t i = 0; i < all->entries.size(); ++i) {
        EXPECT_EQ(all->entries[i].rank, static_cast<int>(i) + 1);
        // Checks the order of neighbours instead of exact rival scores; equal values are allowed.
        if (i > 0) {
            EXPECT_GE(all->entries[i - 1].value, all->entries[i].value);
        }
    }
    EXPECT_EQ(all->entries.front().userId, "r-ann");
    EXPECT_EQ(all->entries.back().userId, "r-dee");
    ASSERT_TRUE(all->localEntry);
    EXPECT_EQ(all->localEntry->userId, "me");
    EXPECT_EQ(all->localEntry->value, 2000);
    // Ranks start at 1 and indices at 0, so the player's row sits at rank - 1.
    EXPECT_EQ(all->entries[static_cast<size_t>(all->localEntry->rank - 1)], *all->localEntry);

    // Starting at rank 2 with a count of 2 gives ranks 2 and 3, which are indices 1 and 2 of the
    // full page.
    auto slice = scores({"distance", Scope::AllTime, LeaderboardUserScope::Global, 2, 2});
    ASSERT_TRUE(slice);
    ASSERT_EQ(slice->entries.size(), 2u);
    EXPECT_EQ(slice->entries[0], all->entries[1]);
    EXPECT_EQ(slice->entries[1], all->entries[2]);
    EXPECT_EQ(slice->localEntry, all->localEntry) << "the player's entry comes even outside the range";

    auto friends = scores({"distance", Scope::AllTime, LeaderboardUserScope::Friends, 1, 10});
    ASSERT_TRUE(friends);
    std::vector<std::string> ids;
    for (const auto& e : friends->entries) ids.push_back(e.userId);
    EXPECT_EQ(ids, (std::vector<std::string>{"r-ann", "r-cy", "me"}));

    // A start below 1 and a count of 0 still succeed: the page is empty but carries the player's
    // own entry.
    auto odd = scores({"distance", Scope::AllTime, LeaderboardUserScope::Global, -5, 0});
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->entries.empty());
    EXPECT_TRUE(odd->localEntry);
    // The start is the largest 32-bit int, so start plus count does not fit in one. The end of the
    // range must be worked out without that overflow.
    auto beyond = scores({"distance", Scope::AllTime, LeaderboardUserScope::Global, 2147483647, 100});
    ASSERT_TRUE(beyond);
    EXPECT_TRUE(beyond->entries.empty());
}

TEST_F(GameServicesTest, RivalScoresAreRepeatableAndNeverBeatTheirAllTimeBest) {
    const RivalPlayer ann{"r-ann", "Ann", 9000, true};
    // Sunday to Saturday, so each weekday of one week is tried.
    for (int day = 12; day <= 18; ++day) {
        setDay(2024, 5, day);
        auto best = LeaderboardStore::rivalScore("distance", ann, Scope::AllTime);
        auto week = LeaderboardStore::rivalScore("distance", ann, Scope::Week);
        auto today = LeaderboardStore::rivalScore("distance", ann, Scope::Today);
        ASSERT_TRUE(best);
        EXPECT_LE(*best, 9000);
        // A rival may have no score for a day, but a score today has to imply one for the week
        // that is at least as high.
        if (today) {
            ASSERT_TRUE(week);
            EXPECT_LE(*today, *week);
        }
        if (week) {
            EXPECT_LE(*week, *best);
        }
        // Asking twice must give the same score, so it cannot come from a generator that moves on
        // between calls.
        EXPECT_EQ(today, LeaderboardStore::rivalScore("distance", ann, Scope::Today));
    }
}

TEST_F(GameServicesTest, ScoresLiveInThePreferenceStoreAndSurviveANewService) {
    use();
    signIn();
    report("distance", 1234);
    EXPECT_TRUE(prefs->has("gs.lb.distance.best"));
    // A second backend over the same store: the score has to survive the replacement of the
    // service.
    use();
    signIn();
    EXPECT_EQ(mine(Scope::AllTime), 1234);
    EXPECT_EQ(mine(Scope::Today), 1234);
}

TEST_F(GameServicesTest, UnreadableStoredDaysAreSkippedWithAWarning) {
    use();
    signIn();
    const std::int64_t today = LeaderboardStore::today();
    // Entries are day:score, separated by semicolons. "garbage" has no colon and "12:x" no number,
    // so just the middle one is usable.
    prefs->setString("gs.lb.distance.days", "garbage;" + std::to_string(today) + ":40;12:x");
    EXPECT_EQ(mine(Scope::Today), 40);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "unreadable day scores"));
    report("distance", 50);
    // The report writes the list anew: 50 replaces today's 40 and the unreadable entries are gone.
    EXPECT_EQ(prefs->getString("gs.lb.distance.days"), std::to_string(today) + ":50");
}

TEST_F(GameServicesTest, BadIdsAreRefusedAndNeverReachTheStore) {
    use();
    signIn();
    // Forgets what was written up to here, so the final check covers the refused ids alone.
    prefs->clearWrites();
    // A board id becomes part of a key such as gs.lb.distance.best, so empty ids and ids with a
    // slash, a space, a semicolon or non-ASCII letters are refused.
    for (const char* bad : {"", "a/b", "a b", "x.best;y", "ünï"}) {
        EXPECT_EQ(report(bad, 5), false) << bad;
        std::optional<bool> ok;
        gs().reportAchievement(bad, 100, [&ok](bool r) { ok = r; });
        frames(1);
        EXPECT_EQ(ok, false) << bad;
    }
    EXPECT_TRUE(prefs->writes().empty());
}

TEST_F(GameServicesTest, AchievementsRoundTripThroughThePreferenceStore) {
    use(configWith({}, {"first_drive", "no_crash"}));
    signIn();
    std::vector<bool> answers;
    auto done = [&answers](bool ok) { answers.push_back(ok); };
    gs().reportAchievement("first_drive", 100, done);
    gs().reportAchievement("collector", 40, done);
    // Lower progress is answered with true although the stored 40 stays, 250 is capped at 100 and
    // completes the achievement, and a value that is not a number is refused.
    gs().reportAchievement("collector", 20, done);  // progress never goes back
    gs().reportAchievement("over", 250, done);
    gs().reportAchievement("bad", std::nan(""), done);
    frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false}));

    // Configured achievements come first, even at 0 percent, then the others in the order they
    // were first reported. The refused "bad" must not appear. A failed ASSERT in here leaves just
    // the lambda.
    auto expectList = [&] {
        auto list = achievements();
        ASSERT_EQ(list.size(), 4u);
        const struct {
            const char* id;
            bool completed;
            double percent;
        } want[] = {{"first_drive", true, 100},
                    {"no_crash", false, 0},
                    {"collector", false, 40},
                    {"over", true, 100}};
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].id, want[i].id);
            EXPECT_EQ(list[i].completed, want[i].completed) << want[i].id;
            EXPECT_DOUBLE_EQ(list[i].percent, want[i].percent) << want[i].id;
        }
    };
    expectList();
    use(configWith({}, {"first_drive", "no_crash"}));
    signIn();
    expectList();
}

TEST_F(GameServicesTest, ProfilePicturesAreSmallOpaqueAndOwnToEachPlayer) {
    use();
    signIn();
    std::optional<PixelImage> loaded;
    // The config has no rivals here, so a picture is available for an id that is not configured.
    gs().loadProfilePicture("r-ann", [&loaded](bool ok, const PixelImage& p) {
        EXPECT_TRUE(ok);
        loaded = p;
    });
    frames(1);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->valid(4));
    EXPECT_EQ(loaded->width, LocalGameServices::pictureSize);
    // Pixels take four bytes with alpha last, so the loop starts at index 3 and steps by 4.
    for (size_t i = 3; i < loaded->bytes.size(); i += 4) ASSERT_EQ(loaded->bytes[i], 255);
    // The bytes depend on the id alone: a separate call gives the same picture, and another id
    // gives a different one.
    EXPECT_EQ(loaded->bytes, LocalGameServices::profilePicture("r-ann").bytes);
    EXPECT_NE(loaded->bytes, LocalGameServices::profilePicture("r-bob").bytes);
}

TEST_F(GameServicesTest, ViewsAreLogLines) {
    use(configWith({{"r-ann", "Ann", 9000, true}}, {"first_drive"}));
    // Called before sign-in on purpose: the view is refused with a warning.
    gs().showAchievements();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not signed in"));
    signIn();
    gs().showLeaderboard("distance");
    gs().showAchievements();
    EXPECT_TRUE(log.contains(LogLevel::Info, "[GameServices] Leaderboard distance (all time): 1. Ann"));
    EXPECT_TRUE(log.has(LogLevel::Info, "[GameServices] Achievements: first_drive 0%;"));
}

TEST_F(GameServicesTest, DoubleInjectsFailuresThatChangeNothing) {
    // gs2 and gs() are the same object, so the fixture's helpers work on the double too.
    auto& gs2 = use<ScriptedGameServices>();
    gs2.failNext(GameServiceOp::SignIn);
    gs2.signIn({});
    frames(1);
    EXPECT_FALSE(gs2.localUser().signedIn);
    signIn();
    gs2.failNext(GameServiceOp::ReportScore);
    EXPECT_EQ(report("distance", 99), false);
    // The injected failure must leave no trace of 99 in the store.
    EXPECT_EQ(mine(Scope::AllTime), std::nullopt);
    EXPECT_EQ(report("distance", 98), true) << "only the next one failed";
    gs2.setFailing(GameServiceOp::LoadScores, true);
    EXPECT_FALSE(scores({"distance"}));
    // The failed report counts as a call too: 99 and 98 make 2.
    EXPECT_EQ(gs2.calls(GameServiceOp::ReportScore), 2);
}

TEST_F(GameServicesTest, DoubleCanAnswerLateOrNever) {
    auto& gs2 = use<ScriptedGameServices>();
    signIn();
    gs2.setLateFrames(GameServiceOp::ReportScore, 3);
    std::optional<bool> ok;
    gs2.reportScore("distance", 10, [&ok](bool r) { ok = r; });
    // Three late frames come on top of the usual one, so the answer is still out after 3 and
    // arrives in the 4th.
    frames(3);
    EXPECT_FALSE(ok);
    frames(1);
    EXPECT_EQ(ok, true);

    // Holds for the backend as a whole, so both kinds of request below stay open however many
    // frames run.
    gs2.setNeverAnswers(true);
    int answers = 0;
    gs2.reportScore("distance", 20, [&answers](bool) { ++answers; });
    gs2.loadAchievements([&answers](bool, const std::vector<AchievementState>&) { ++answers; });
    frames(10);
    EXPECT_EQ(answers, 0);
}
