// Which banners a menu visit gets: the forced and deterministic outcomes as one table, then seeded
// sequences for the caps that span visits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "progression/BannerChoice.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using K = BannerKind;
using OS = OnboardingState;

// Each question is answered by a plain field, so a case changes only what it is about. The
// defaults stand for the ad-reward stage with 50 coins, one open job, no reward waiting, and a job
// and a prize that can be shown.
struct Facts : BannerFacts {
    OS stage = OS::OS_2_AdRewards;
    int coins = 50;
    bool test = false;
    // Ads and rivals are not in the default set, so a case that wants either in a row has to add
    // it.
    std::set<K> showable{K::Job, K::Prize};
    bool unlockable = false, jobWaiting = false, rivalWaiting = false, progressed = false, pending = false,
         firstPool = false, hasJob = true, jobOpen = true, rivalOpen = false, allRewarded = false;

    OnboardingState Onboarding() override { return stage; }
    int Coins() override { return coins; }
    bool TestMode() override { return test; }
    bool CanShow(K kind) override { return showable.count(kind) > 0; }
    bool PrizeUnlockable() override { return unlockable; }
    bool JobRewardWaiting() override { return jobWaiting; }
    bool RivalRewardWaiting() override { return rivalWaiting; }
    bool JobProgressed() override { return progressed; }
    bool JobPendingReward() override { return pending; }
    bool FirstOnboardingPool() override { return firstPool; }
    bool BannerHasJob() override { return hasJob; }
    bool BannerJobOpen() override { return jobOpen; }
    bool RivalOpen() override { return rivalOpen; }
    bool AllJobsRewarded() override { return allRewarded; }
};

std::string Str(const BannerRows& r) {
    return std::string(BannerName(r.top)) + " | " + BannerName(r.middle) + " | " + BannerName(r.bottom);
}

// One visit: the facts, the banner used last, the random numbers to hand out, the history of the
// top and middle rows, and the three rows expected from top to bottom.
struct Case {
    const char* name;
    Facts facts;
    K latest = K::None;
    // Handed out in this order. With untouched Facts, 0.01 falls under the 5 % and gives the
    // prize, while 0.5 goes past it and gives the open job.
    std::vector<float> draws;
    // The last banner shown in a row and for how many visits. Left empty, the row has no history
    // and its caps don't apply.
    BannerChoice::RowStat topBefore{}, middleBefore{};
    BannerRows expected;
};

// Takes a plain function pointer, so the lambdas in the table can't capture anything. Each call
// changes its own copy of the defaults, and no case sees another's changes.
Facts With(void (*change)(Facts&)) {
    Facts f;
    change(f);
    return f;
}

TEST(BannerChoice, ForcedAndDeterministicOutcomes) {
    const Case cases[] = {
        {"a new player on forced coins sees only the job",
         With([](Facts& f) {
             // The ad could be shown here, so the empty top row comes from the stage and not from
             // a missing ad.
             f.stage = OS::OS_0_ForcedCoins;
             f.firstPool = true;
             f.showable.insert(K::Ad);
         }),
         K::None,
         {},
         {},
         {},
         {K::None, K::Job, K::None}},
        {"forced coins without a job to show falls back to the prize",
         With([](Facts& f) {
             // K::Job stays in the showable set; it is the missing job itself that sends the
             // choice to the prize in the bottom row.
             f.stage = OS::OS_0_ForcedCoins;
             f.firstPool = true;
             f.hasJob = false;
         }),
         K::None,
         {},
         {},
         {},
         {K::None, K::None, K::Prize}},
        {"unlocking items with fewer than 100 coins: job and prize",
         With([](Facts& f) {
             // One coin under the limit, while the next row has exactly 100, so the two rows stand
             // on either side of it.
             f.stage = OS::OS_1_UnlockItems;
             f.coins = 99;
         }),
         K::None,
         {},
         {},
         {},
         {K::None, K::Job, K::Prize}},
        {"unlocking items with 100 coins: the prize alone",
         With([](Facts& f) {
             f.stage = OS::OS_1_UnlockItems;
             f.coins = 100;
             f.unlockable = true;
         }),
         K::None,
         {},
         {},
         {},
         {K::None, K::None, K::Prize}},
        {"after a collected job reward: job and prize, no top ad",
         With([](Facts& f) { f.showable.insert(K::Ad); }),
         K::Job,
         {},
         {},
         {},
         {K::None, K::Job, K::Prize}},
        {"after a collected job reward with the prize unlockable: the prize alone",
         With([](Facts& f) { f.unlockable = true; }),
         K::Job,
         {},
         {},
         {},
         {K::None, K::None, K::Prize}},
        {"after buying a prize the coin ad fills the top row",
         With([](Facts& f) { f.showable.insert(K::Ad); }),
         K::Prize,
         {0.5f},
         {},
         {},
         {K::Ad, K::Job, K::None}},
        {"a pending job reward forces the job and keeps ads away",
         With([](Facts& f) {
             // The ad is showable and still the top row stays empty, because the pending reward
             // decides the whole visit.
             f.showable.insert(K::Ad);
             f.pending = true;
             f.jobWaiting = true;
             f.jobOpen = false;
         }),
         K::None,
         {},
         {},
         {},
         {K::None, K::Job, K::None}},
        {"the first onboarding pool forces the job without a top ad",
         With([](Facts& f) {
             f.showable.insert(K::Ad);
             f.firstPool = true;
         }),
         K::None,
         {},
         {},
         {},
         {K::None, K::Job, K::None}},
        {"a rival reward takes the middle row, an ad the top",
         With([](Facts& f) {
             // The set is replaced, not added to, so the job is not among the banners that can be
             // shown.
             f.showable = {K::Ad, K::Rival, K::Prize};
             f.rivalWaiting = true;
             f.hasJob = false;
             f.jobOpen = false;
         }),
         K::None,
         {0.5f},
         {},
         {},
         {K::Ad, K::Rival, K::None}},
        {"a rival reward with a forced double banner adds the prize's progress",
         With([](Facts& f) {
             // Here the draw is 0.2 instead of the 0.5 in the row above. The low draw brings the
             // prize in below the rival, and the top row gives up its ad.
             f.showable = {K::Ad, K::Rival, K::Prize};
             f.rivalWaiting = true;
         }),
         K::None,
         {0.2f},
         {},
         {},
         {K::None, K::Rival, K::Prize}},
        {"three banners: the coin ad after a prize, a rival reward and the prize's progress",
         With([](Facts& f) {
             // The same low draw as in the row above, but this visit follows a prize, so the coin
             // ad keeps the top row and all three are filled.
             f.showable = {K::Ad, K::Rival, K::Prize, K::Job};
             f.rivalWaiting = true;
         }),
         K::Prize,
         {0.2f},
         {},
         {},
         {K::Ad, K::Rival, K::Prize}},
        {"a prize reward beside the job after a prize: a high draw keeps the prize",
         With([](Facts& f) {
             // This row and the next differ only in the first draw: 0.7 leaves the prize, 0.3
             // leaves the job. The ad on top is the same in both.
             f.showable.insert(K::Ad);
             f.unlockable = true;
         }),
         K::Prize,
         {0.7f, 0.5f},
         {},
         {},
         {K::Ad, K::None, K::Prize}},
        {"a prize reward beside the job after a prize: a low draw keeps the job",
         With([](Facts& f) {
             f.showable.insert(K::Ad);
             f.unlockable = true;
         }),
         K::Prize,
         {0.3f, 0.5f},
         {},
         {},
         {K::Ad, K::Job, K::None}},
        {"nothing to reward and the 5 % draw: the prize still fills the bottom row",
         Facts{},
         K::None,
         {0.01f},
         {},
         {},
         {K::None, K::None, K::Prize}},
        {"nothing to reward: the open job is pooled",
         Facts{},
         K::None,
         {0.5f},
         {},
         {},
         {K::None, K::Job, K::None}},
        {"every job paid and a low draw: the job timer",
         With([](Facts& f) {
             // The first draw of 0.5 gets past the 5 % chance and the second chooses: 0.3 gives
             // the timer here, 0.7 gives the prize in the next row.
             f.showable = {K::Prize, K::JobTimer};
             f.hasJob = false;
             f.jobOpen = false;
             f.allRewarded = true;
         }),
         K::None,
         {0.5f, 0.3f},
         {},
         {},
         {K::None, K::JobTimer, K::None}},
        {"every job paid and a high draw: the prize",
         With([](Facts& f) {
             f.showable = {K::Prize, K::JobTimer};
             f.hasJob = false;
             f.jobOpen = false;
             f.allRewarded = true;
         }),
         K::None,
         {0.5f, 0.7f},
         {},
         {},
         {K::None, K::None, K::Prize}},
        {"a job banner without a job becomes the job timer",
         With([](Facts& f) {
             // After a collected job reward the rows would be job and prize. With no job left the
             // timer takes the job's place in the middle, and the prize stays where it was.
             f.showable = {K::Prize, K::JobTimer};
             f.hasJob = false;
             f.jobOpen = false;
             f.allRewarded = true;
         }),
         K::Job,
         {},
         {},
         {},
         {K::None, K::JobTimer, K::Prize}},
        {"a rival paid at the last visit is not rewarded again: the job is pooled",
         With([](Facts& f) {
             // The rival's reward is still waiting, but the middle row's history says it showed
             // the rival last time, so the choice moves on to the pool and its open job.
             f.showable = {K::Rival, K::Job, K::Prize};
             f.rivalWaiting = true;
         }),
         K::None,
         {0.5f},
         {},
         {K::Rival, 1},
         {K::None, K::Job, K::None}},
        {"after a top-row ad the top row offers no ad",
         With([](Facts& f) { f.showable.insert(K::Ad); }),
         K::None,
         {0.5f},
         {K::Ad, 1},
         {},
         {K::None, K::Job, K::None}},
        {"ad offers off: no top-row ad whatever the wallet",
         With([](Facts& f) { f.coins = 10; }),
         K::None,
         {0.5f},
         {},
         {},
         {K::None, K::Job, K::None}},
        {"test mode shows nothing",
         With([](Facts& f) {
             // Apart from the test flag these are the inputs of the row about buying a prize,
             // which gives an ad and a job. The flag alone empties all three rows.
             f.test = true;
             f.showable.insert(K::Ad);
         }),
         K::Prize,
         {0.5f},
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        // Made new for each case, because the object remembers what its rows showed; only the
        // history listed in the case is put in.
        BannerChoice choice;
        choice.top = c.topBefore;
        choice.middle = c.middleBefore;
        // Two sources, so scripting a decision never shifts a shuffle. Only the decisions are
        // scripted.
        engine::ScriptedRandom draws, shuffles;
        for (float d : c.draws) draws.pushFloat(d);
        // Choose() needs facts it can call non-const methods on, and the table is const.
        Facts facts = c.facts;
        const BannerRows rows = choice.Choose(facts, c.latest, draws, shuffles);
        // Compared as text, so a failure shows the banner names of all three rows.
        EXPECT_EQ(Str(rows), Str(c.expected)) << c.name;
    }
}

TEST(BannerChoice, EachRowCountsTheVisitsItShowedTheSameBanner) {
    BannerChoice choice;
    Facts facts;
    engine::ScriptedRandom draws, shuffles;
    // The same object and the same facts on each visit, so each one gives the job in the middle
    // and the row's count goes 1, 2, 3.
    for (int i = 0; i < 3; ++i) {
        draws.pushFloat(0.5f);
        choice.Choose(facts, K::None, draws, shuffles);
    }
    EXPECT_EQ(choice.middle.last, K::Job);
    EXPECT_EQ(choice.middle.count, 3);
    EXPECT_EQ(choice.bottom.last, K::None);
    // An empty row doesn't add up: after three visits without a bottom banner the count is still
    // 1.
    EXPECT_EQ(choice.bottom.count, 1);
}

// Many visits on one seed: rules that span visits hold on every one of them.
struct Sequence {
    std::vector<BannerRows> visits;
};

// The facts stay the same for all visits and the latest banner is always None, so visits differ
// only by the rows' history and the random numbers. The second seed is one higher, which gives the
// shuffles a sequence of their own.
Sequence Visits(std::int64_t seed, Facts facts, int visits) {
    BannerChoice choice;
    engine::Rng draws(seed), shuffles(seed + 1);
    Sequence s;
    for (int i = 0; i < visits; ++i) s.visits.push_back(choice.Choose(facts, K::None, draws, shuffles));
    return s;
}

TEST(BannerChoice, SeededSequencesKeepTheCapsAcrossVisits) {
    Facts rewards;
    rewards.showable = {K::Ad, K::AdTryCostume, K::Rival, K::Job, K::Prize};
    // The rival's reward waits on all 60 visits, so only the cap can keep it out of the middle
    // row.
    rewards.rivalWaiting = true;
    rewards.unlockable = false;
    for (std::int64_t seed : {1, 2, 3, 42}) {
        const Sequence s = Visits(seed, rewards, 60);
        // Starts at 1 because each visit is checked against the one before it.
        for (std::size_t i = 1; i < s.visits.size(); ++i) {
            const bool adBefore = s.visits[i - 1].top == K::Ad || s.visits[i - 1].top == K::AdTryCostume;
            // After either kind of ad the next top row must be empty; changing from one kind to
            // the other doesn't count as a pause.
            if (adBefore) {
                EXPECT_EQ(s.visits[i].top, K::None) << "seed " << seed << " visit " << i;
            }
            EXPECT_FALSE(s.visits[i - 1].middle == K::Rival && s.visits[i].middle == K::Rival)
                << "a rival reward is never offered twice in a row; seed " << seed << " visit " << i;
        }
    }
}

TEST(BannerChoice, ThePlainPoolIgnoresTheCapsAndRepeatsTheRival) {
    Facts open;
    open.showable = {K::Rival, K::Job, K::Prize};
    // The rival is open but has no reward waiting, so it comes from the plain pool, where the cap
    // of the test above doesn't hold.
    open.rivalOpen = true;
    open.jobOpen = false;
    const Sequence s = Visits(7, open, 40);
    int repeats = 0;
    for (std::size_t i = 1; i < s.visits.size(); ++i)
        if (s.visits[i - 1].middle == K::Rival && s.visits[i].middle == K::Rival) ++repeats;
    // One repeat in 40 visits is enough to show that the cap is not applied here; how often it
    // happens is left open.
    EXPECT_GT(repeats, 0);
}

TEST(BannerChoice, TheSameSeedGivesTheSameVisits) {
    Facts facts;
    facts.showable = {K::Ad, K::Rival, K::Job, K::Prize};
    facts.rivalOpen = true;
    facts.progressed = true;
    // Visits() makes its own choice object and generators, so the second run can't be affected by
    // the first and has to match it visit for visit.
    const Sequence a = Visits(99, facts, 30);
    const Sequence b = Visits(99, facts, 30);
    EXPECT_EQ(a.visits, b.visits);
}

}  // namespace
