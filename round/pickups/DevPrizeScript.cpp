/*
 * Turns a prize's name into its kind, then waits out a delay and shows that prize a single time.
 * The wait counts unscaled time.
 */
#include "round/pickups/DevPrizeScript.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "round/GameMode_Zorvik.h"
#include "round/TriggerCollectableRain.h"
#include "wardrobe/CustomizationPanel.h"

// Matching is exact, case included: "Coins" gives nullopt.
std::optional<DevPrizeScript::Kind> DevPrizeScript::Parse(std::string_view text) {
    if (text == "coins") return Kind::Coins;
    if (text == "item") return Kind::Item;
    if (text == "rain") return Kind::Rain;
    return std::nullopt;
}

void DevPrizeScript::onFrame() {
    if (_done) return;
    _elapsed += engine::Time::unscaledDelta();
    CustomizationPanel* panel = CustomizationPanel::_Instance();
    GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    // Time keeps adding up while the panel or the mode is missing, so the prize comes on the first
    // frame after the delay that has both.
    if (_elapsed < delay || !panel || !mode) return;
    _done = true;
    engine::Log::info("[DevPrizeScript] Showing the prize.");
    switch (kind) {
        case Kind::Coins:
            panel->ForceShowCoinUnlock(CoinRewardInfo(CoinRewardInfo::CoinRewardSource::CR_GIFT, kGiftCoins));
            break;
        case Kind::Item: CustomizationPanel::ForceUnlockAndDisplayItem(); break;
        case Kind::Rain:
            if (TriggerCollectableRain* rain = mode->coinRainEvent.get()) rain->TriggerRain(kRainCoins, true, 1);
            break;
    }
}
