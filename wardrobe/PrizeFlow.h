// The prize flow of the customisation panel: a coin prize, a bought item (a gift box drops onto the
// crossroad first) and a free item are shown on the prize screen, opened, doubled or rerolled, and
// handed over: coins rain onto the road, items go to the costume screen. Every coin prize is backed by
// the pending-coin backlog until its coins are picked up, so closing the game mid-rain loses none.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "wardrobe/CoinRewardInfo.h"
#include "wardrobe/EquippableItem.h"
#include "wardrobe/PrizeStage.h"

namespace QvLib {
class SFXGroup;
}
class GiftExplodeSystem;
class PrizeScreenView;

class PrizeFlow : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;

    static constexpr int kBoxPrice = 100;
    static constexpr float AD_BANNER_DELAY = 0.65f;
    static constexpr float DROP_DELAY = 1.0f;
    static constexpr float timeUntilGiftZoom = 0.75f;
    static constexpr float timeUntilRagdollTrigger = 2.4f;
    static constexpr float kPrizeScreenAfterDrop = 2.7f;
    static constexpr float kScreenOutSeconds = 0.25f;

    engine::Handle<GiftExplodeSystem> _prizeExplodeSystem;
    engine::Handle<PrizeScreenView> _prizeScreen;
    ItemRef coinItem, badgeItem;
    SoundGroup _prizeOpen, coinCounterBlipSFX, doubledCoinSFX, doubledCoinCheerSFX;
    SoundGroup giftSpawnSFX, giftFallSFX, giftHitSFX, coinHitSFX, giftDismissSFX;
    engine::Color defaultStripesColor{1.0f, 0.85f, 0.3f, 0.35f};
    engine::Color doubledStripesColor{1.0f, 0.92f, 0.02f, 0.9f};
    engine::Vec3 giftRainSpawn{0.0f, 12.0f, 0.0f};
    PrizeStage stage;

    // State.
    engine::Color _backgroundColour{0.05f, 0.07f, 0.16f, 0.88f};
    CoinRewardInfo _coinRewardInfo;
    int _localCoinCounter = 0;
    bool forcedCoinUnlock = false;
    bool hasBeenDoubled = false;
    bool hasBeenRerolled = false;
    engine::Color _targetPrizeTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    ItemRef unlockedItem;
    float _nextDropYRotation = 0.0f;
    ItemRef _delayedPrizeItem;
    std::vector<ItemRef> unlockQueue;
    bool itemRerollable = false;
    // What the prize's slot held before the prize was first worn, put back when a reroll takes it away.
    ItemRef _wornBeforePrize;
    RewardSource _pendingSource = RewardSource::NONE;
    // The coins of the prize on screen that the backlog already holds.
    int _backedCoins = 0;

    void onFirstFrame() override;
    void onDestroyed() override;
    void onFrame() override;

    // Entry points (the customisation panel forwards them).
    void ForceShowCoinUnlock(const CoinRewardInfo& info);
    bool ForceBuyItemUnlock();
    void ForceUnlockAndDisplayItem();
    void DoubleCurrentCoinPrize();
    void RerollCurrentItem();
    void SetNextDropRotation(float yaw) { _nextDropYRotation = yaw; }
    void ShowPrizeScreen(const ItemRef& item, bool tweenBackground, RewardSource rewardSource);
    void ShowPrizeScreen(const std::vector<ItemRef>& items, bool rerollable, RewardSource rewardSource);
    bool PrizeScreenShown() const;

    // Gift view events.
    void UnboxPrize();
    void CollectPrize();

    // Steps run by name after a delay (game time).
    void _ShowGiftDrop();
    void DelayedGiftZoom();
    void DelayedRagdoll();
    void DelayedScreenShake();
    void DelayedShowPrizeScreen();
    void FinishForcedUnlock();
    void ShowCostumeScreen();

    // The screens are gone: input back, the menu after a moment.
    void OnDismiss();

  private:
    bool _TryOpenNewItem(ItemRef& item, bool overrideCoinRequirement);
    void OnScreenShow();
    void HidePrizeScreen();
    void GetQueueItem(RewardSource source);
    void HideOffers();
    bool OffersAllowed() const;
    void PrepareItemPrize(const ItemRef& item);
    engine::Routine TransitionInOffer(bool doubleOffer, float delay);
    engine::Routine ShowMenuUIAfterSeconds(float seconds);
    void SetPrizeLine(int coins);
    void FillCoinTitle();

    bool _offerPendingDouble = false, _offerPendingReroll = false;
};
