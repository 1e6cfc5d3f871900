// Named analytics events, with parameters "data_0" onward, and the two round counters.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/Analytics.h"

class AnalyticsReporter {
public:
    enum class CustomEvent {
        Round_Length,
        Round_Score,
        Round_Amount,
        Banner_Gift,
        Banner_Job,
        Button_CostumeTry,
        Banner_Share,
        Banner_Prize,
        Banner_Rival,
        Banner_DoubleCoins,
        Banner_Continue,
        Banner_ReRoll,
        Banner_CostumeTry,
        Banner_CoinAd,
        Button_MysteryBox,
    };

    using Value = engine::AnalyticsValue;
    using Map = engine::AnalyticsParams;

    static void RecordEvent(CustomEvent customEvent);
    // No data gives an empty map; data gives "data_0" -> data.
    static void RecordEvent(CustomEvent customEvent, const std::optional<Value>& data);
    static void RecordEvent(CustomEvent customEvent, const Map& data);
    // "data_" + index for each element; an absent array gives an empty map.
    static void RecordEvent(CustomEvent customEvent, const std::vector<Value>* data);

    static std::string_view Name(CustomEvent e);

    // Rounds ended in this launch, and scaled seconds of the current round.
    static inline int roundCount = 0;
    static inline float roundLength = 0;

    // The round's bookkeeping, called by the game mode.
    static void OnRoundPlaying();
    static void OnRoundFrame(float scaledDelta);
    static void OnRoundEnded(int roundedScore);
};
