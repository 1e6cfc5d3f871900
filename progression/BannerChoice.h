// Which banner fills each menu row at one visit: the forced rules of onboarding, the banner used last
// and a pending job reward first, then rewards, progress and weighted pools, with caps that keep one
// banner from filling its row too many visits in a row. It asks the game through BannerFacts, at the
// moment each rule needs the answer (some answers pick what the banner will show).
#pragma once
#include "engine/core/Random.h"
#include "progression/OnboardingState.h"

enum class BannerKind { None, Ad, AdTryCostume, Job, JobTimer, Rival, Prize };

const char* BannerName(BannerKind kind);

class BannerFacts {
  public:
    virtual ~BannerFacts() = default;
    virtual OnboardingState Onboarding() = 0;
    virtual int Coins() = 0;
    virtual bool TestMode() = 0;
    // The kind's own answer whether its offer may be shown now.
    virtual bool CanShow(BannerKind kind) = 0;
    // At least 100 coins and an item left to unbox.
    virtual bool PrizeUnlockable() = 0;
    // The job banner's job is complete and unpaid; the rival is beaten and unpaid.
    virtual bool JobRewardWaiting() = 0;
    virtual bool RivalRewardWaiting() = 0;
    // The job banner's job has some progress.
    virtual bool JobProgressed() = 0;
    // Some job of today is complete and unpaid.
    virtual bool JobPendingReward() = 0;
    virtual bool FirstOnboardingPool() = 0;
    virtual bool BannerHasJob() = 0;
    // The job banner holds a job neither complete nor paid.
    virtual bool BannerJobOpen() = 0;
    // A rival is held, not yet beaten, its reward not collected.
    virtual bool RivalOpen() = 0;
    // Every one of today's jobs is paid.
    virtual bool AllJobsRewarded() = 0;
};

struct BannerRows {
    BannerKind top = BannerKind::None, middle = BannerKind::None, bottom = BannerKind::None;
    bool operator==(const BannerRows&) const = default;
};

class BannerChoice {
  public:
    static constexpr int kPrizeCoins = 100;

    struct RowStat {
        BannerKind last = BannerKind::None;
        int count = 0;
    };

    // draws gives the [0, 1) draws, shuffles the pools' order.
    BannerRows Choose(BannerFacts& facts, BannerKind latestUsed, engine::RandomSource& draws,
                      engine::RandomSource& shuffles);

    // For how many choices in a row each row has shown its last banner; they live for the launch.
    RowStat top, middle, bottom;

  private:
    bool ForcedRows(BannerFacts& facts, BannerKind latestUsed, BannerRows& rows);
    void Populate(BannerFacts& facts, BannerRows& rows, engine::RandomSource& draws,
                  engine::RandomSource& shuffles);
    void TopRow(BannerFacts& facts, BannerRows& rows, engine::RandomSource& shuffles);
    void Adjust(BannerFacts& facts, BannerRows& rows, engine::RandomSource& draws);
    void Count(const BannerRows& rows);
};
