/*
 * Runs a prize from its granting to its dismissal. The Force entry points settle the prize first,
 * by unlocking an item or booking coins, and save it; then comes the show, a dropped box or the
 * prize screen directly. The gift system reports back through two delegates: exploded leads to
 * UnboxPrize, which may bring in an ad offer, and collected to HidePrizeScreen. From there coins
 * rain or are credited, a queued item follows, or the costume screen opens. forcedCoinUnlock tells
 * the coin path from the item path throughout, so it has to be right before ShowPrizeScreen runs.
 */
#include "wardrobe/PrizeFlow.h"

#include <algorithm>

#include "core/ColourPalette.h"
#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "core/UIFeedback.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/FloatText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/CallRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/GiftExplodeSystem.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/OpportunityBanner_DoubleCoins.h"
#include "wardrobe/OpportunityBanner_RerollItem.h"
#include "wardrobe/PrizeScreenView.h"
#include "wardrobe/UncollectedCoins.h"

using CRS = CoinRewardInfo::CoinRewardSource;
using engine::Color;

ENGINE_CALLABLE(PrizeFlow, _ShowGiftDrop);
ENGINE_CALLABLE(PrizeFlow, DelayedGiftZoom);
ENGINE_CALLABLE(PrizeFlow, DelayedRagdoll);
ENGINE_CALLABLE(PrizeFlow, DelayedScreenShake);
ENGINE_CALLABLE(PrizeFlow, DelayedShowPrizeScreen);
ENGINE_CALLABLE(PrizeFlow, FinishForcedUnlock);
ENGINE_CALLABLE(PrizeFlow, ShowCostumeScreen);

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCountUp{1.0f, 0.92156863f, 0.015686275f, 1.0f};

void Play(const PrizeFlow::SoundGroup& s) {
    if (s) s->Play();
}

const char* Bool(bool b) { return b ? "True" : "False"; }

std::string Replace(std::string text, const std::string& value) {
    // The search resumes after the inserted value, so a value holding the marker itself cannot
    // loop forever. "Level <n>" with "0" becomes "Level 0".
    for (size_t at = text.find("<n>"); at != std::string::npos; at = text.find("<n>", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

// Minutes until the next free coin gift; the free-gift banner keeps that clock.
int NextGiftMinutes() { return 0; }

}  // namespace

void PrizeFlow::onFirstFrame() {
    // Both are registered before the view is checked, and onDestroyed has to remove the same two
    // pairs, or the delegates would call a dead object.
    GiftExplodeSystem::GiftExplodedDelegate.add(this, &PrizeFlow::UnboxPrize);
    GiftExplodeSystem::GiftCollectedDelegate.add(this, &PrizeFlow::CollectPrize);
    const PrizeScreenView* view = _prizeScreen.get();
    if (!view) return;
    if (const engine::ui::UiImage* bg = view->background.get()) _backgroundColour = bg->color();
    // The banners store these functions and may call them late, so they hold a handle and do
    // nothing once the flow is gone.
    const engine::Handle<PrizeFlow> self(this);
    auto available = [self] { return self && self->OffersAllowed(); };
    auto showAd = [self](std::function<void()> reward) {
        PrizeFlow* flow = self.get();
        if (flow && flow->stage.playRewardedAd) flow->stage.playRewardedAd(std::move(reward), {});
    };
    if (OpportunityBanner_DoubleCoins* b = view->doubleBanner.get()) {
        b->available = available;
        b->showRewardedAd = showAd;
    }
    if (OpportunityBanner_RerollItem* b = view->rerollBanner.get()) {
        b->available = available;
        b->showRewardedAd = showAd;
    }
}

void PrizeFlow::onDestroyed() {
    GiftExplodeSystem::GiftExplodedDelegate.remove(this, &PrizeFlow::UnboxPrize);
    GiftExplodeSystem::GiftCollectedDelegate.remove(this, &PrizeFlow::CollectPrize);
}

bool PrizeFlow::PrizeScreenShown() const {
    const PrizeScreenView* view = _prizeScreen.get();
    return view && view->Shown();
}

// ---- Picking -----------------------------------------------------------------------------------------

bool PrizeFlow::_TryOpenNewItem(ItemRef& item, bool overrideCoinRequirement) {
    // Picks without changing anything: nothing is unlocked or paid here. item comes back null
    // together with false, both when no item is locked and when the wallet is below kBoxPrice,
    // unless the price is waived.
    ItemManagement* items = ItemManagement::_Instance();
    item = items ? items->GetLockedItem() : nullptr;
    if (!item || (!overrideCoinRequirement && CustomizationPanel::localPlayerData() < kBoxPrice)) {
        item = nullptr;
        return false;
    }
    return true;
}

// ---- Entry points ------------------------------------------------------------------------------------

void PrizeFlow::ForceShowCoinUnlock(const CoinRewardInfo& info) {
    if (stage.lockInput) stage.lockInput(true);
    forcedCoinUnlock = true;
    hasBeenDoubled = false;
    hasBeenRerolled = false;
    _coinRewardInfo = info;
    // The coins are owed from now until each one is picked up off the road; the wallet's first load
    // must not take them for an earlier launch's and credit them as well.
    if (CustomizationPanel* wallet = CustomizationPanel::_Instance(); wallet && !wallet->_loaded) wallet->_Load();
    // The booking is saved before the screen opens, so quitting during the show does not lose the
    // prize.
    UncollectedCoins::Increase(info.amount);
    SaveManager::Save();
    _backedCoins = info.amount;
    if (stage.dismissRoundUI) stage.dismissRoundUI();
    // A job reward shows the badge if there is one; any other source, or a missing badge, shows
    // the coin.
    const ItemRef& shown = info.source == CRS::CRS_JOB && badgeItem ? badgeItem : coinItem;
    ShowPrizeScreen(shown, true, RewardSource::NONE);
}

bool PrizeFlow::ForceBuyItemUnlock() {
    ItemRef item;
    if (!_TryOpenNewItem(item, false)) return false;
    if (stage.lockInput) stage.lockInput(true);
    forcedCoinUnlock = false;
    hasBeenRerolled = false;
    if (stage.dismissRoundUI) stage.dismissRoundUI();
    // Unlock, payment and the save all come before the drop's delay, so nothing of the purchase
    // hangs on the animation finishing.
    item->Unlock();
    CustomizationPanel::RemoveCoin(kBoxPrice);
    CustomizationPanel::Save();
    _delayedPrizeItem = item;
    // Cleared so that a slot memory from an earlier prize cannot be restored by a reroll of this
    // one; PrepareItemPrize fills it for clothing.
    _wornBeforePrize = nullptr;
    callLater("_ShowGiftDrop", DROP_DELAY);
    return true;
}

void PrizeFlow::ForceUnlockAndDisplayItem() {
    ItemRef item;
    // The price is waived here, and the prize screen opens at once instead of after a dropped box.
    if (!_TryOpenNewItem(item, true)) return;
    if (stage.lockInput) stage.lockInput(true);
    forcedCoinUnlock = false;
    hasBeenRerolled = false;
    if (stage.dismissRoundUI) stage.dismissRoundUI();
    item->Unlock();
    CustomizationPanel::Save();
    _delayedPrizeItem = item;
    _wornBeforePrize = nullptr;
    _pendingSource = RewardSource::GIFT_BOX;
    DelayedShowPrizeScreen();
}

// ---- The bought box's drop ---------------------------------------------------------------------------

void PrizeFlow::_ShowGiftDrop() {
    Play(giftSpawnSFX);
    Play(giftFallSFX);
    Play(giftHitSFX);
    const bool clothing = _delayedPrizeItem && _delayedPrizeItem->IsClothing();
    engine::RandomSource& rng = engine::Random::shared();
    const float r1 = rng.rangeF(-0.1f, 0.1f);
    const float r2 = rng.rangeF(-0.1f, 0.1f);
    // The spawn point varies by up to 0.1 either way in x and z. A clothing box is given the time
    // at which the ragdoll is triggered, other boxes -1.
    if (stage.dropGiftBox)
        stage.dropGiftBox(clothing, giftRainSpawn + engine::Vec3(r1, 0.0f, r2), _nextDropYRotation,
                          clothing ? timeUntilRagdollTrigger : -1.0f);
    callLater("DelayedGiftZoom", timeUntilGiftZoom);
    if (stage.resetRagdoll) stage.resetRagdoll();
    // A ragdoll call left from an earlier drop would fire early; dropping it leaves one, timed
    // together with the screen shake.
    cancelCalls("DelayedRagdoll");
    callLater("DelayedRagdoll", timeUntilRagdollTrigger);
    callLater("DelayedScreenShake", timeUntilRagdollTrigger);
    _pendingSource = RewardSource::NONE;
    callLater("DelayedShowPrizeScreen", kPrizeScreenAfterDrop);
}

void PrizeFlow::DelayedGiftZoom() {
    if (stage.zoomCamera) stage.zoomCamera(0.75f, 2.0f);
}

void PrizeFlow::DelayedRagdoll() {
    // Needs a round that is still ending when the delay runs out; without the roundEnding hook
    // nothing happens.
    if (stage.roundEnding && stage.roundEnding() && stage.triggerRagdoll) stage.triggerRagdoll();
}

void PrizeFlow::DelayedScreenShake() {
    if (stage.shakeCamera) stage.shakeCamera();
}

void PrizeFlow::DelayedShowPrizeScreen() {
    if (stage.resetView) stage.resetView();
    if (stage.dismissRoundUI) stage.dismissRoundUI();
    // Reached from both the bought box and the free item, so both may be rerolled.
    itemRerollable = true;
    ShowPrizeScreen(_delayedPrizeItem, true, _pendingSource);
}

// ---- The screen --------------------------------------------------------------------------------------

void PrizeFlow::HideOffers() {
    // Stopped before the banners are hidden, as an offer still waiting out its delay would
    // otherwise slide in over the next screen.
    stopRoutine("TransitionInDoubleCoinBanner");
    stopRoutine("TransitionInRerollBanner");
    if (PrizeScreenView* view = _prizeScreen.get()) {
        view->ShowDoubleOffer(false);
        view->ShowRerollOffer(false);
    }
}

void PrizeFlow::OnScreenShow() { HideOffers(); }

void PrizeFlow::SetPrizeLine(int coins) {
    if (PrizeScreenView* view = _prizeScreen.get())
        if (engine::ui::UiText* t = view->prizeText.get()) t->setText(engine::text::format("+{0} <sprite=15>", coins));
}

void PrizeFlow::FillCoinTitle() {
    PrizeScreenView* view = _prizeScreen.get();
    engine::ui::UiText* title = view ? view->title.get() : nullptr;
    if (!title) return;
    std::string text;
    switch (_coinRewardInfo.source) {
        case CRS::CR_GIFT: {
            const int m = NextGiftMinutes();
            const int h = (m / 60) % 24;
            const int mm = m % 60;
            engine::Log::info(engine::text::format("[ {0} : {1} ] {2}", h, mm, m));
            text = Replace(LocMaster::GetText("BANNER_FREE_TIME"),
                           h > 0 ? std::to_string(h) + "h" : std::to_string(mm) + "m");
            break;
        }
        case CRS::CRS_JOB: text = Replace(LocMaster::GetText("JOBS_LEVEL_UP"), "0"); break;
        case CRS::CRS_RIVAL: text = LocMaster::GetText("JOBS_RIVALS_BEATEN"); break;
        case CRS::CRS_AD: text = LocMaster::GetText("UNBOX_SUB_01"); break;
        default: break;
    }
    title->setText(text);
    // Overwrites the amount that SetPrizeLine wrote, which is why the caller fills that line
    // first.
    if (!_coinRewardInfo.useSubtitle)
        if (engine::ui::UiText* t = view->prizeText.get()) t->setText(LocMaster::GetText("UNBOX_TUTORIAL"));
}

void PrizeFlow::PrepareItemPrize(const ItemRef& item) {
    // Only the first showing of a prize remembers what it replaces; a reroll keeps that memory.
    if (!hasBeenRerolled && item && item->IsClothing()) _wornBeforePrize = ItemManagement::FindItem(ItemManagement::WornInSlot(item->type));
}

void PrizeFlow::ShowPrizeScreen(const ItemRef& item, bool tweenBackground, RewardSource rewardSource) {
    OnScreenShow();
    engine::Log::info("Showing prize screen");
    PrizeScreenView* view = _prizeScreen.get();
    if (view) view->Open(tweenBackground, _backgroundColour);
    if (!item) {
        engine::Log::error("[ PrizeFlow ] No prize item to show.");
        return;
    }
    if (forcedCoinUnlock) {
        SetPrizeLine(_coinRewardInfo.amount);
        FillCoinTitle();
    } else if (view) {
        if (engine::ui::UiText* t = view->title.get()) t->setText(LocMaster::GetText("UNBOX_TITLE_01"));
        if (engine::ui::UiText* t = view->prizeText.get()) t->setText(item->LocalizedName());
    }
    // Kept for ShowCostumeScreen, which presents this item after the prize has been collected.
    unlockedItem = item;
    if (GiftExplodeSystem* gift = _prizeExplodeSystem.get()) {
        if (forcedCoinUnlock) {
            gift->ShowCoinGift(*item, _coinRewardInfo);
        } else {
            // Has to run before EquipItem: afterwards WornInSlot would name the prize itself and
            // the item it replaced would be forgotten.
            PrepareItemPrize(item);
            ItemManagement::EquipItem(item.get(), false, false);
            gift->ShowItemGift(*item, rewardSource);
        }
    } else if (!forcedCoinUnlock) {
        PrepareItemPrize(item);
        ItemManagement::EquipItem(item.get(), false, false);
    }
    // Coming from a gift box the text stays white until UnboxPrize sets the usual colour; onFrame
    // fades towards whichever is set.
    _targetPrizeTextColor = rewardSource == RewardSource::GIFT_BOX
                                ? kWhite
                                : ColourPalette::GetColour(ColourPalette::Palette::P_CORE_SECONDARY_UI);
}

void PrizeFlow::ShowPrizeScreen(const std::vector<ItemRef>& items, bool rerollable, RewardSource rewardSource) {
    if (stage.lockInput) stage.lockInput(true);
    itemRerollable = rerollable;
    // The first item shows now; HidePrizeScreen takes the next each time one is collected.
    unlockQueue = items;
    GetQueueItem(rewardSource);
}

void PrizeFlow::GetQueueItem(RewardSource source) {
    if (unlockQueue.empty()) return;
    // Copied out before the erase, which would leave a reference to the front element dangling.
    const ItemRef next = unlockQueue.front();
    unlockQueue.erase(unlockQueue.begin());
    ShowPrizeScreen(next, true, source);
}

bool PrizeFlow::OffersAllowed() const { return stage.offersAllowed && stage.offersAllowed(); }

engine::Routine PrizeFlow::TransitionInOffer(bool doubleOffer, float delay) {
    co_await engine::wait::seconds(delay);
    // View and banner are looked up after the wait, because either may be gone and the ad may have
    // become unavailable by then.
    PrizeScreenView* view = _prizeScreen.get();
    if (!view) co_return;
    OpportunityBanner* banner = doubleOffer ? static_cast<OpportunityBanner*>(view->doubleBanner.get())
                                            : static_cast<OpportunityBanner*>(view->rerollBanner.get());
    if (!banner || !banner->BannerCanBeEnabled()) co_return;
    if (doubleOffer) {
        view->ShowDoubleOffer(true);
    } else {
        view->ShowRerollOffer(true);
    }
}

void PrizeFlow::UnboxPrize() {
    if (stage.playVoiceLine) stage.playVoiceLine("unboxed_get");
    CustomizationPanel::Save();
    if (!(forcedCoinUnlock && _coinRewardInfo.source == CRS::CRS_JOB)) Play(_prizeOpen);
    if (PrizeScreenView* view = _prizeScreen.get()) view->PopIn();
    _targetPrizeTextColor = ColourPalette::GetColour(ColourPalette::Palette::P_CORE_SECONDARY_UI);
    if (!forcedCoinUnlock && stage.itemUnboxed) stage.itemUnboxed();
    if (forcedCoinUnlock) {
        const CRS s = _coinRewardInfo.source;
        // Coins won through an ad get no doubling offer. They fall through to the code below,
        // which clears both offers, since forcedCoinUnlock also rules out a reroll.
        if ((s == CRS::CR_GIFT || s == CRS::CRS_JOB || s == CRS::CRS_RIVAL) && OffersAllowed()) {
            stopRoutine("TransitionInRerollBanner");
            if (PrizeScreenView* view = _prizeScreen.get()) view->ShowRerollOffer(false);
            startRoutine("TransitionInDoubleCoinBanner", TransitionInOffer(true, AD_BANNER_DELAY));
            return;
        }
    }
    engine::Log::info("Hiding coin banner");
    stopRoutine("TransitionInDoubleCoinBanner");
    if (PrizeScreenView* view = _prizeScreen.get()) view->ShowDoubleOffer(false);
    // A reroll needs a locked item to swap to, a prize that is no default, and hasBeenRerolled
    // still false, so a swapped prize is not offered again.
    if (ItemManagement::GetRemainingLockedItems() > 0 && !forcedCoinUnlock && _delayedPrizeItem &&
        !_delayedPrizeItem->isDefaultItem() && OffersAllowed() && !hasBeenRerolled && itemRerollable) {
        engine::Log::info("Item Can Be Rerolled: " + _delayedPrizeItem->displayName);
        startRoutine("TransitionInRerollBanner", TransitionInOffer(false, AD_BANNER_DELAY));
    } else {
        stopRoutine("TransitionInRerollBanner");
        if (PrizeScreenView* view = _prizeScreen.get()) view->ShowRerollOffer(false);
    }
}

void PrizeFlow::onFrame() {
    PrizeScreenView* view = _prizeScreen.get();
    const float dt = engine::Time::delta();
    // Counts up by a third of the rest, and by at least 1, so it lands exactly on the amount. From
    // 50 to 100 it goes 66, 77, 84, 89, 92, 94, 96 and then by ones.
    if (hasBeenDoubled && _localCoinCounter < _coinRewardInfo.amount) {
        if (_localCoinCounter % 5 == 0) Play(coinCounterBlipSFX);
        const int d = _coinRewardInfo.amount - _localCoinCounter;
        _localCoinCounter += d > 2 ? d / 3 : 1;
        SetPrizeLine(_localCoinCounter);
        if (engine::ui::UiText* t = view ? view->prizeText.get() : nullptr) t->setColor(kCountUp);
    } else {
        hasBeenDoubled = false;
    }
    if (!view) return;
    const float k = std::clamp(10.0f * dt, 0.0f, 1.0f);
    for (engine::ui::UiText* t : {view->title.get(), view->prizeText.get()})
        if (t) t->setColor(Color::lerp(t->color(), _targetPrizeTextColor, k));
    if (engine::ui::UiImage* s = view->stripes.get())
        s->setColor(Color::lerp(s->color(), defaultStripesColor, std::clamp(1.5f * dt, 0.0f, 1.0f)));
}

// ---- Double and reroll -------------------------------------------------------------------------------

void PrizeFlow::DoubleCurrentCoinPrize() {
    if (!forcedCoinUnlock || hasBeenDoubled) return;
    Play(doubledCoinSFX);
    hasBeenDoubled = true;
    if (GiftExplodeSystem* gift = _prizeExplodeSystem.get()) gift->SetCoinDoubled(10.0f);
    if (PrizeScreenView* view = _prizeScreen.get())
        if (engine::ui::UiImage* s = view->stripes.get()) s->setColor(doubledStripesColor);
    // The counter starts at the old amount, so it is read before the doubling. The same goes for
    // the booking: 50 owed gains another 50, and only then does the amount become 100, matching
    // _backedCoins.
    _localCoinCounter = _coinRewardInfo.amount;
    UncollectedCoins::Increase(_coinRewardInfo.amount);
    SaveManager::Save();
    _coinRewardInfo.amount *= 2;
    _backedCoins = _coinRewardInfo.amount;
}

void PrizeFlow::RerollCurrentItem() {
    engine::Log::info(std::string("Attempting to Reroll..  ") + Bool(!forcedCoinUnlock) + "   " +
                      Bool(!hasBeenRerolled));
    if (forcedCoinUnlock || hasBeenRerolled) return;
    const ItemRef old = _delayedPrizeItem;
    // Set ahead of ShowPrizeScreen so that PrepareItemPrize keeps the memory of what the first
    // prize replaced.
    hasBeenRerolled = true;
    engine::Log::info("Old Item: " + (old ? old->displayName : std::string("none")));
    ItemRef next;
    // With nothing else locked the player keeps the old prize. The pick comes while old is still
    // unlocked; locking it first would put it back among the candidates.
    if (!_TryOpenNewItem(next, true)) return;
    if (old) {
        // The taken-back item must not stay worn (or stored as worn) in a slot the new prize leaves
        // alone: the slot gets back what it held before the prize, or its default.
        if (old->type != next->type && ItemManagement::WornInSlot(old->type) == old.get()) {
            // The remembered item counts only if it is still unlocked and is not the prize itself;
            // otherwise the slot's default is worn.
            const EquippableItem* back = _wornBeforePrize && _wornBeforePrize->IsUnlocked() && _wornBeforePrize != old
                                             ? _wornBeforePrize.get()
                                             : ItemManagement::DefaultInSlot(old->type);
            ItemManagement::EquipItem(back, false, false);
        }
        old->Lock();
    }
    if (stage.lockInput) stage.lockInput(true);
    forcedCoinUnlock = false;
    next->Unlock();
    CustomizationPanel::Save();
    ShowPrizeScreen(next, false, RewardSource::NONE);
}

// ---- Taking the prize --------------------------------------------------------------------------------

void PrizeFlow::CollectPrize() { HidePrizeScreen(); }

void PrizeFlow::HidePrizeScreen() {
    HideOffers();
    if (PrizeScreenView* view = _prizeScreen.get()) view->PopOut();
    // Closing waits until the pop-out has had its time. The handle covers the case that the flow
    // is destroyed in the meantime.
    callLater("_CloseScreen", kScreenOutSeconds, [h = engine::Handle<PrizeFlow>(this)] {
        PrizeFlow* self = h.get();
        if (!self) return;
        if (PrizeScreenView* view = self->_prizeScreen.get()) view->Close();
        if (GiftExplodeSystem* gift = self->_prizeExplodeSystem.get()) gift->HideGift();
    });
    Play(giftDismissSFX);
    // From here exactly one path is taken: coins are paid out, else the next queued item shows,
    // else the costume screen follows.
    if (forcedCoinUnlock) {
        callLater("FinishForcedUnlock", kScreenOutSeconds);
        return;
    }
    if (!unlockQueue.empty()) {
        GetQueueItem(RewardSource::NONE);
        return;
    }
    if (CostumeScreen* screen = CostumeScreen::Instance()) screen->SetNotifyItem(true);
    callLater("ShowCostumeScreen", kScreenOutSeconds);
}

void PrizeFlow::FinishForcedUnlock() {
    if (stage.resetRagdoll) stage.resetRagdoll();
    engine::Log::info("Spawned a ragdoll for finishing forced unlock");
    cancelCalls("DelayedRagdoll");
    callLater("DelayedRagdoll", 2.0f);
    callLater("DelayedScreenShake", 2.0f);
    Play(coinHitSFX);
    engine::Log::info(engine::text::format("Finishing Forced Coins... {0}", _coinRewardInfo.amount));
    forcedCoinUnlock = false;
    const int coins = _coinRewardInfo.amount;
    // The coins leave this flow's care here: they are handed on just below, as rain or straight
    // into the wallet.
    _backedCoins = 0;
    if (stage.rainCoins) {
        stage.rainCoins(coins, true, _coinRewardInfo.multiplesOf);
    } else {
        // No road to rain onto: the coins go straight into the wallet.
        CustomizationPanel::AddPrizeCoin(coins);
    }
    OnDismiss();
}

void PrizeFlow::OnDismiss() {
    // Must come before the startRoutine at the end, whose routine would otherwise be stopped too;
    // it also ends an offer still waiting to slide in.
    stopAllRoutines();
    if (stage.lockInput) stage.lockInput(false);
    if (PrizeScreenView* view = _prizeScreen.get()) view->Close();
    if (GiftExplodeSystem* gift = _prizeExplodeSystem.get()) gift->HideGift();
    UIFeedback::SFX(false, false);
    if (stage.rotateConductor) stage.rotateConductor(135.0f);
    startRoutine("ShowMenuUIAfterSeconds", ShowMenuUIAfterSeconds(0.21f));
}

engine::Routine PrizeFlow::ShowMenuUIAfterSeconds(float seconds) {
    co_await engine::wait::seconds(seconds);
    // Asked after the wait, so the answer fits the moment the menu would appear. A stage without
    // the menuMayReturn hook counts as a yes.
    if (!stage.menuMayReturn || stage.menuMayReturn())
        if (stage.showMenuItems) stage.showMenuItems();
}

void PrizeFlow::ShowCostumeScreen() {
    itemRerollable = true;
    const ItemRef item = unlockedItem;
    // Emptied before the hand-over, so the same prize is not presented twice.
    unlockedItem = nullptr;
    if (item) engine::Log::info("Showing item: " + item->displayName);
    // With no costume screen to go to, the flow dismisses itself, which unlocks input and brings
    // the menu back.
    if (stage.showCostumeScreen) {
        stage.showCostumeScreen(item.get());
    } else {
        OnDismiss();
    }
}
