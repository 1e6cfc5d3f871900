/*
 * Fills the three menu rows in fixed stages that hand one BannerRows along. Forced rules go first
 * and Populate runs only if none of them settles the rows; TopRow then looks at what the lower
 * rows hold, Adjust removes clashes and fills gaps, and Count records the outcome. The top, middle
 * and bottom statistics carry over to the next call, where they feed the caps, so Count has to
 * come last, after every change to the rows.
 */
#include "progression/BannerChoice.h"

#include <string>
#include <vector>

#include "core/Extensions.h"
#include "engine/core/Log.h"

namespace {

const char* Bool(bool b) {
    return b ? "True" : "False";
}

// Shuffles the pool in place and takes the front, so a kind's weight in the pool sets its chance.
// An empty pool gives None without using the random source.
BannerKind First(std::vector<BannerKind>& pool, engine::RandomSource& shuffles) {
    if (pool.empty()) return BannerKind::None;
    Extensions::Shuffle(pool, shuffles);
    return pool.front();
}

void Log(const std::string& line) {
    engine::Log::info(line);
}

}  // namespace

const char* BannerName(BannerKind kind) {
    switch (kind) {
        case BannerKind::None:
            return "None";
        case BannerKind::Ad:
            return "OpportunityBanner_Ads";
        case BannerKind::AdTryCostume:
            return "OpportunityBanner_AdTryCostume";
        case BannerKind::Job:
            return "OpportunityBanner_Job";
        case BannerKind::JobTimer:
            return "OpportunityBanner_JobTimer";
        case BannerKind::Rival:
            return "OpportunityBanner_Rival";
        case BannerKind::Prize:
            return "OpportunityBanner_Prize";
    }
    return "None";
}

BannerRows BannerChoice::Choose(BannerFacts& facts, BannerKind latestUsed, engine::RandomSource& draws,
                                engine::RandomSource& shuffles) {
    BannerRows rows;
    if (!ForcedRows(facts, latestUsed, rows)) Populate(facts, rows, draws, shuffles);
    TopRow(facts, rows, shuffles);
    Adjust(facts, rows, draws);
    Count(rows);
    return rows;
}

bool BannerChoice::ForcedRows(BannerFacts& facts, BannerKind latestUsed, BannerRows& rows) {
    const OnboardingState stage = facts.Onboarding();
    if (stage == OnboardingState::OS_0_ForcedCoins) {
        rows.middle = BannerKind::Job;
        Log("[ MenuBanners ] Forcing Onboarding Job Banner Variant.");
        return true;
    }
    if (stage == OnboardingState::OS_1_UnlockItems) {
        // With 99 coins the job strip stands above the prize so the player can earn the rest; from
        // 100 on the prize stands alone.
        rows = {BannerKind::None, facts.Coins() < kPrizeCoins ? BannerKind::Job : BannerKind::None,
                BannerKind::Prize};
        Log("[ MenuBanners ] Forcing Prize Banner.");
        return true;
    }
    if (latestUsed == BannerKind::Job) {
        rows = {BannerKind::None, BannerKind::Job, BannerKind::Prize};
        Log("[ MenuBanners] Forcing Post-Job Banner Combo");
        return true;
    }
    // Unlike the other rules this one does not return: its rows are a starting point that the job
    // rule below or Populate may still overwrite.
    if (latestUsed == BannerKind::Prize)
        rows = {facts.CanShow(BannerKind::Ad) ? BannerKind::Ad : BannerKind::None, BannerKind::Job,
                BannerKind::None};
    if (facts.JobPendingReward() || facts.FirstOnboardingPool()) {
        rows = {BannerKind::None, BannerKind::Job, BannerKind::None};
        Log("[ MenuBanners ] Forcing Job Banner.");
        return true;
    }
    return false;
}

void BannerChoice::Populate(BannerFacts& facts, BannerRows& rows, engine::RandomSource& draws,
                            engine::RandomSource& shuffles) {
    // The caps read the streaks left by earlier choices. A prize or a job reward may fill its row
    // twice running and is held back the third time; a rival or a job without a reward is held
    // back after one. They apply to the reward and progress rules here, not to the random pool at
    // the end or to Adjust.
    const bool prizeCapped = bottom.last == BannerKind::Prize && bottom.count > 1;
    const bool rivalCapped = middle.last == BannerKind::Rival && middle.count > 0;
    const bool jobRewardCapped = middle.last == BannerKind::Job && middle.count > 1;
    const bool jobProgressCapped = middle.last == BannerKind::Job && middle.count > 0;

    const bool prizeReward = !prizeCapped && facts.CanShow(BannerKind::Prize) && facts.PrizeUnlockable();
    const bool jobReward = !jobRewardCapped && facts.CanShow(BannerKind::Job) && facts.JobRewardWaiting();
    const bool rivalReward = !rivalCapped && facts.CanShow(BannerKind::Rival) && facts.RivalRewardWaiting();
    const bool anyReward = prizeReward || jobReward || rivalReward;
    if (anyReward) {
        // Rival and job share the middle row, and the job is written second, so it wins when both
        // have a reward.
        if (rivalReward) rows.middle = BannerKind::Rival;
        if (jobReward) rows.middle = BannerKind::Job;
        if (prizeReward) rows.bottom = BannerKind::Prize;
        // Two rewards are not shown together: the middle one stays in about 65% of cases, the
        // prize in the rest. With a draw of 0.5 the job or rival stays and the bottom row is
        // emptied.
        if (rows.bottom == BannerKind::Prize && rows.middle != BannerKind::None) {
            if (draws.value01() < 0.65f) {
                rows.bottom = BannerKind::None;
            } else {
                rows.middle = BannerKind::None;
            }
        }
    }
    Log(std::string("[ MenuBanners ] Prize Banner: ") + Bool(prizeReward) + "   " + Bool(anyReward));

    const bool prizeProgress = !prizeCapped && facts.CanShow(BannerKind::Prize);
    const bool jobProgress = !jobProgressCapped && facts.CanShow(BannerKind::Job);
    const bool rivalProgress = !rivalCapped && facts.CanShow(BannerKind::Rival);
    if (!prizeProgress && !jobProgress && !rivalProgress) return;
    Log(std::string("[ MenuBanners ] Rewarding?  ") + Bool(anyReward));

    if (anyReward) {
        // About 35% of reward visits try for a second banner in the empty row. Kinds that have a
        // reward are left out of it, so the one just dropped by the draw above does not come back.
        if (draws.value01() >= 0.35f) return;
        Log(std::string("[ MenuBanners ] Forcing a double banner. ") + Bool(rows.middle == BannerKind::None) +
            "     " + Bool(rows.bottom == BannerKind::None));
        if (rows.middle == BannerKind::None) {
            std::vector<BannerKind> pool;
            if (rivalProgress && !rivalReward) Extensions::AddWithWeight(pool, BannerKind::Rival, 1);
            if (jobProgress && !jobReward)
                Extensions::AddWithWeight(pool, BannerKind::Job, 2 + (facts.JobProgressed() ? 1 : 0));
            Log(std::string("[ MenuBanners ] Job Progress: ") + Bool(jobProgress) +
                "   Job Reward: " + Bool(jobReward));
            rows.middle = First(pool, shuffles);
            if (rows.middle != BannerKind::None) {
                Log(std::string("[ MenuBanners ] Additional Banner Selected: ") + BannerName(rows.middle));
            } else {
                Log("[ MenuBanners ] Tried to force middle banner, but no progress available.");
            }
        }
        if (rows.bottom == BannerKind::None) {
            if (prizeProgress && !prizeReward) {
                rows.bottom = BannerKind::Prize;
            } else {
                Log("[ MenuBanners ] Tried to force prize banner, but you already have a reward pending. ");
            }
        }
        return;
    }

    Log("[ MenuBanners ] Nothing to reward. Pooling Randomly.");
    // Leaving here does not mean an empty menu: if middle and bottom are both still empty, Adjust
    // fills one of them outside test mode.
    if (draws.value01() <= 0.05f) {
        Log("[ MenuBanners ] Displaying no banners.");
        return;
    }
    Log("[ MenuBanners ] Populating banner list show a banner here.");
    std::vector<BannerKind> pool;
    if (facts.RivalOpen()) Extensions::AddWithWeight(pool, BannerKind::Rival, 3);
    // A job with progress weighs 5 against the rival's 3, a fresh one only 2.
    if (facts.BannerJobOpen())
        Extensions::AddWithWeight(pool, BannerKind::Job, 2 + (facts.JobProgressed() ? 3 : 0));
    for (BannerKind k : pool) Log(std::string("Weighted Pool: ") + BannerName(k));
    if (!pool.empty()) rows.middle = First(pool, shuffles);
}

void BannerChoice::TopRow(BannerFacts& facts, BannerRows& rows, engine::RandomSource& shuffles) {
    if (rows.top != BannerKind::None || facts.FirstOnboardingPool()) return;
    // Looks at the previous choice. A visit without a top banner is recorded as None, which opens
    // the row again for the next one, so the pool does not give ads twice running.
    if (top.last == BannerKind::Ad || top.last == BannerKind::AdTryCostume) return;
    if (rows.middle != BannerKind::None && rows.bottom != BannerKind::None) return;
    std::vector<BannerKind> pool;
    if (facts.CanShow(BannerKind::Ad)) {
        Extensions::AddWithWeight(pool, BannerKind::Ad, 1);
        const int coins = facts.Coins();
        // A wallet about to buy a box, or nearly empty, gets the coin ad more often.
        if ((coins >= 75 && coins <= 99) || coins < 26) Extensions::AddWithWeight(pool, BannerKind::Ad, 3);
    }
    if (facts.CanShow(BannerKind::AdTryCostume)) Extensions::AddWithWeight(pool, BannerKind::AdTryCostume, 1);
    if (!pool.empty()) rows.top = First(pool, shuffles);
}

void BannerChoice::Adjust(BannerFacts& facts, BannerRows& rows, engine::RandomSource& draws) {
    // An empty job strip is never slid in: without a job it becomes the timer, or leaves its row.
    if (rows.middle == BannerKind::Job && !facts.BannerHasJob())
        rows.middle = facts.CanShow(BannerKind::JobTimer) ? BannerKind::JobTimer : BannerKind::None;
    // Reached with both lower rows empty, for instance when the job strip was just removed for
    // want of a job. The timer is considered only once all of today's jobs are paid, and then on
    // half the draws; otherwise the prize steps in.
    if (rows.middle == BannerKind::None && rows.bottom == BannerKind::None && !facts.FirstOnboardingPool()) {
        if (facts.AllJobsRewarded()) {
            if (draws.value01() < 0.5f && facts.CanShow(BannerKind::JobTimer)) {
                rows.middle = BannerKind::JobTimer;
            } else {
                rows.bottom = BannerKind::Prize;
            }
        } else {
            rows.bottom = BannerKind::Prize;
        }
    }
    // Still needed after the block above, which the first onboarding pool skips.
    if (rows.middle == BannerKind::None && rows.bottom == BannerKind::None) rows.bottom = BannerKind::Prize;
    if (rows.top != BannerKind::None && rows.middle == BannerKind::Job && facts.JobRewardWaiting())
        rows.top = BannerKind::None;
    // A prize the player can unlock now takes the menu from the job. The forced post-job pair of
    // Job and Prize, for example, shrinks to Prize alone when PrizeUnlockable holds.
    if (rows.middle == BannerKind::Job && rows.bottom == BannerKind::Prize && facts.PrizeUnlockable())
        rows.middle = BannerKind::None;
    // Cleared before Count, so a test mode visit also ends each row's streak.
    if (facts.TestMode()) rows = {};
}

void BannerChoice::Count(const BannerRows& rows) {
    const auto count = [](RowStat& stat, BannerKind now, const char* label) {
        // None never builds a streak: an empty row sets last to None and count to 1. Job, Job,
        // None, Job therefore counts 1, 2, 1, 1, and the caps start afresh after the gap.
        if (now != BannerKind::None && now == stat.last) {
            ++stat.count;
        } else {
            stat.last = now;
            stat.count = 1;
        }
        if (stat.last != BannerKind::None)
            Log(std::string(label) + BannerName(stat.last) + "   |  Count: " + std::to_string(stat.count));
    };
    count(top, rows.top, "[ Banners ] Top Banner: ");
    count(middle, rows.middle, "[ Banners ] Mid Banner: ");
    count(bottom, rows.bottom, "[ Banners ] Bot Banner: ");
}
