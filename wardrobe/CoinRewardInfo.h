// A coin prize as the prize screen shows it: where it came from, how many coins, and how the coin
// rain bundles them.
#pragma once
#include <optional>
#include <string>

struct CoinRewardInfo {
    enum class CoinRewardSource : int {
        CRS_NONE = 0,
        CRS_AD = 1,
        CR_GIFT = 2,
        CRS_JOB = 3,
        CRS_RIVAL = 4,
    };

    CoinRewardInfo() = default;
    CoinRewardInfo(CoinRewardSource source_, int amount_, bool useSubtitle_ = true, int multiplesOf_ = 1)
        : source(source_), amount(amount_), useSubtitle(useSubtitle_), multiplesOf(multiplesOf_) {}

    CoinRewardSource source = CoinRewardSource::CRS_NONE;
    int amount = 0;
    // False shows the tutorial text instead of the amount.
    bool useSubtitle = true;
    // The rain drops amount / multiplesOf coins worth multiplesOf each when it divides evenly.
    int multiplesOf = 1;
};

// How a shown item was won: GIFT_BOX opens a closed box by itself after one second.
enum class RewardSource : int {
    NONE = 0,
    GIFT_BOX = 1,
};
