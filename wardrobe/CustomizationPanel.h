// The scene's one customisation panel: the player's coin wallet, stored at every change and announced
// through two events, and the entry points of the prize flow (which its PrizeFlow runs). Everything
// else reaches it through the static operations.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/scene/StaticEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "wardrobe/CoinRewardInfo.h"

namespace QvLib {
class SFXGroup;
}
class CostumeScreen;
class CustomizationButton;
class EquippableItem;

class CustomizationPanel : public engine::Component {
  public:
    static constexpr int order = -50;
    static constexpr const char* kCoinsKey = "_playerCoins";
    static constexpr const char* kFirstStartKey = "_firstStart";
    static constexpr float kFirstLoadDelay = 2.0f;

    struct CustomizationData {
        int32_t Coins = 0;
    };

    // (total, amount): after coins were added; after coins were taken (the amount asked).
    static inline engine::StaticEvent<int, int> onCoinCollectDelegate{"CustomizationPanel.onCoinCollect"};
    static inline engine::StaticEvent<int, int> onCoinRemoveDelegate{"CustomizationPanel.onCoinRemove"};

    // The costume screen was closed with Play: the round clears the road.
    static inline engine::StaticEvent<> CustomizationScreenExitDelegate{"CustomizationPanel.CustomizationScreenExit"};

    CustomizationData playerData;
    bool _loaded = false;
    engine::Handle<CostumeScreen> _costumeScreen;
    engine::Handle<CustomizationButton> customizationButton;

    void onCreated() override;
    void onFirstFrame() override;

    static CustomizationPanel* _Instance();
    // The live total; 0 until the first load.
    static int localPlayerData();
    // A coin from the road.
    static void AddCoin(int value);
    // A coin of a prize that the backlog backs: also lowers the backlog by its value.
    static void AddPrizeCoin(int value);
    static void RemoveCoin(int amount);
    static void Save();
    static void Load();
    // The worn prop's whistle; none without a prop.
    static std::shared_ptr<const QvLib::SFXGroup> GetPlayerWhistle();

    // Prize flow entry points (PrizeFlow on the same object does the work).
    void ForceShowCoinUnlock(const CoinRewardInfo& info);
    bool ForceBuyItemUnlock();
    static void ForceUnlockAndDisplayItem();
    static void DoubleCurrentCoinPrize();
    static void RerollCurrentItem();

    // The costume screen: from the menu on the worn items, closed (true: with Play), by the back button.
    void TryShowPrizeScreen();
    void HideCostumeScreen(bool equippedNewItems);
    void ButtonHideCostumeScreen() { HideCostumeScreen(false); }
    // After the try banner's ad: the screen on the worn (lent) items, with the try's reward.
    void ShowCostumeScreenFromTryAd();
    CostumeScreen* costumeScreen() const;

    void _AddCoin(int value, bool fromBacklog);
    void _RemoveCoin(int amount);
    void _Save();
    void _Load();
};
