/*
 * Turns game events into named records for the analytics service. The RecordEvent overloads differ
 * only in how they build the parameter map; each looks up the event's text through Name and passes
 * it on. The round hooks share two static counters: length restarts when play begins, grows each
 * frame and is reported at the end.
 */
#include "core/AnalyticsReporter.h"

#include <string>

#include "engine/core/StaticReset.h"

namespace {
// Returns both counters to zero on a static reset, so a later session in the same process starts
// its round count afresh.
ENGINE_STATIC_RESET([] {
    AnalyticsReporter::roundCount = 0;
    AnalyticsReporter::roundLength = 0;
});
}

std::string_view AnalyticsReporter::Name(CustomEvent e) {
    switch (e) {
        case CustomEvent::Round_Length: return "Round_Length";
        case CustomEvent::Round_Score: return "Round_Score";
        case CustomEvent::Round_Amount: return "Round_Amount";
        case CustomEvent::Banner_Gift: return "Banner_Gift";
        case CustomEvent::Banner_Job: return "Banner_Job";
        case CustomEvent::Button_CostumeTry: return "Button_CostumeTry";
        case CustomEvent::Banner_Share: return "Banner_Share";
        case CustomEvent::Banner_Prize: return "Banner_Prize";
        case CustomEvent::Banner_Rival: return "Banner_Rival";
        case CustomEvent::Banner_DoubleCoins: return "Banner_DoubleCoins";
        case CustomEvent::Banner_Continue: return "Banner_Continue";
        case CustomEvent::Banner_ReRoll: return "Banner_ReRoll";
        case CustomEvent::Banner_CostumeTry: return "Banner_CostumeTry";
        case CustomEvent::Banner_CoinAd: return "Banner_CoinAd";
        case CustomEvent::Button_MysteryBox: return "Button_MysteryBox";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "Unknown";
}

// The service's answer is ignored on purpose: analytics never changes the game.
void AnalyticsReporter::RecordEvent(CustomEvent customEvent) { engine::Analytics::service().record(Name(customEvent)); }

void AnalyticsReporter::RecordEvent(CustomEvent customEvent, const std::optional<Value>& data) {
    Map map;
    if (data) map.emplace_back("data_0", *data);
    engine::Analytics::service().record(Name(customEvent), map);
}

void AnalyticsReporter::RecordEvent(CustomEvent customEvent, const Map& data) {
    engine::Analytics::service().record(Name(customEvent), data);
}

void AnalyticsReporter::RecordEvent(CustomEvent customEvent, const std::vector<Value>* data) {
    Map map;
    // A null pointer and an empty vector both send an empty map; three elements give data_0 to
    // data_2.
    if (data)
        for (size_t i = 0; i < data->size(); ++i) map.emplace_back("data_" + std::to_string(i), (*data)[i]);
    engine::Analytics::service().record(Name(customEvent), map);
}

void AnalyticsReporter::OnRoundPlaying() { roundLength = 0; }

void AnalyticsReporter::OnRoundFrame(float scaledDelta) { roundLength += scaledDelta; }

void AnalyticsReporter::OnRoundEnded(int roundedScore) {
    RecordEvent(CustomEvent::Round_Length, Map{{"data_0", roundLength}});
    RecordEvent(CustomEvent::Round_Score, Map{{"data_0", roundedScore}});
    // Counted before sending, so the first round reports 1. The length is left standing until
    // OnRoundPlaying clears it.
    roundCount += 1;
    RecordEvent(CustomEvent::Round_Amount, Map{{"data_0", roundCount}});
}
