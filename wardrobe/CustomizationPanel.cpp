/*
 * Keeps the coin total and passes requests on to the prize flow and the costume screen. Static
 * calls go through the single instance and do nothing, or return 0, when there is none. Each coin
 * change makes sure the stored total is loaded, changes it, saves it and then tells the listeners.
 * The prize flow is looked up on the panel's own object, and the costume screen is used directly
 * when no flow is there.
 */
#include "wardrobe/CustomizationPanel.h"

#include <algorithm>

#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/CallRegistry.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/EquippableItem.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/UncollectedCoins.h"

// Pairs with the callLater in onCreated, which names the method by string, so a rename has to
// change both places.
ENGINE_CALLABLE(CustomizationPanel, _Load);

CustomizationPanel* CustomizationPanel::_Instance() { return engine::Singleton<CustomizationPanel>::get(); }

void CustomizationPanel::onCreated() {
    engine::Singleton<CustomizationPanel>::claim(*this);
    playerData.Coins = 0;
    callLater("_Load", kFirstLoadDelay);
}

// Sets the value without calling SaveManager::Save; the next _Save makes that call.
void CustomizationPanel::onFirstFrame() { SaveManager::SetInt(kFirstStartKey, 0); }

int CustomizationPanel::localPlayerData() {
    const CustomizationPanel* p = _Instance();
    // Does not trigger a load, so it reads 0 until the first load has run, even if coins are
    // stored.
    return p ? p->playerData.Coins : 0;
}

void CustomizationPanel::AddCoin(int value) {
    if (CustomizationPanel* p = _Instance()) p->_AddCoin(value, false);
}

void CustomizationPanel::AddPrizeCoin(int value) {
    if (CustomizationPanel* p = _Instance()) p->_AddCoin(value, true);
}

void CustomizationPanel::RemoveCoin(int amount) {
    if (CustomizationPanel* p = _Instance()) p->_RemoveCoin(amount);
}

void CustomizationPanel::Save() {
    if (CustomizationPanel* p = _Instance()) p->_Save();
}

void CustomizationPanel::Load() {
    if (CustomizationPanel* p = _Instance()) p->_Load();
}

std::shared_ptr<const QvLib::SFXGroup> CustomizationPanel::GetPlayerWhistle() {
    const EquippableItem* prop = ItemManagement::currentProp();
    // Null when no prop is worn, so callers have to check the result.
    return prop ? prop->onSelectSFX : nullptr;
}

// A change before the first load would land on a total of 0 and then be overwritten by the stored
// one; the load runs first so the change always lands on the stored total.
void CustomizationPanel::_AddCoin(int value, bool fromBacklog) {
    if (!_loaded) _Load();
    playerData.Coins += value;
    if (fromBacklog) {
        const int b = UncollectedCoins::Get();
        // Takes paid-out coins off the backlog and stops at 0: with a backlog of 50, a prize of 30
        // leaves 20 and a prize of 80 leaves 0.
        if (b > 0) UncollectedCoins::Set(std::max(0, b - value));
    }
    _Save();
    if (onCoinCollectDelegate.hasListeners()) onCoinCollectDelegate.raise(playerData.Coins, value);
}

void CustomizationPanel::_RemoveCoin(int amount) {
    if (!_loaded) _Load();
    // The total stops at 0, but listeners get the requested amount: removing 50 from 30 coins
    // reports a total of 0 and an amount of 50.
    playerData.Coins = std::max(0, playerData.Coins - amount);
    _Save();
    if (onCoinRemoveDelegate.hasListeners()) onCoinRemoveDelegate.raise(playerData.Coins, amount);
}

void CustomizationPanel::_Save() {
    // Without this load, a save before the first load would overwrite the stored coins with the
    // initial 0.
    if (!_loaded) _Load();
    SaveManager::SetInt(kCoinsKey, playerData.Coins);
    SaveManager::Save();
}

void CustomizationPanel::_Load() {
    const bool wasLoaded = _loaded;
    // Set before the _Save at the end, which would otherwise call _Load again without end.
    _loaded = true;
    playerData.Coins = SaveManager::GetInt(kCoinsKey, 0);
    const int b = UncollectedCoins::Get();
    // Only the first load credits the backlog; later loads just read the stored total again. With
    // 100 stored and 20 uncollected, the first load ends at 120 and empties the backlog.
    if (!wasLoaded && b > 0) {
        engine::Log::info("[ CustomizationPanel ] Crediting " + std::to_string(b) + " uncollected coins.");
        playerData.Coins += b;
        UncollectedCoins::Set(0);
    }
    _Save();
}

// ---- Prize flow entry points ------------------------------------------------------------------------

void CustomizationPanel::ForceShowCoinUnlock(const CoinRewardInfo& info) {
    if (PrizeFlow* flow = object().get<PrizeFlow>()) flow->ForceShowCoinUnlock(info);
}

bool CustomizationPanel::ForceBuyItemUnlock() {
    PrizeFlow* flow = object().get<PrizeFlow>();
    // False also when the panel's object has no prize flow.
    return flow && flow->ForceBuyItemUnlock();
}

void CustomizationPanel::ForceUnlockAndDisplayItem() {
    if (CustomizationPanel* p = _Instance())
        if (PrizeFlow* flow = p->object().get<PrizeFlow>()) flow->ForceUnlockAndDisplayItem();
}

void CustomizationPanel::DoubleCurrentCoinPrize() {
    if (CustomizationPanel* p = _Instance())
        if (PrizeFlow* flow = p->object().get<PrizeFlow>()) flow->DoubleCurrentCoinPrize();
}

void CustomizationPanel::RerollCurrentItem() {
    if (CustomizationPanel* p = _Instance())
        if (PrizeFlow* flow = p->object().get<PrizeFlow>()) flow->RerollCurrentItem();
}

// ---- The costume screen -------------------------------------------------------------------------------

CostumeScreen* CustomizationPanel::costumeScreen() const { return _costumeScreen.get(); }

// Locks input and dismisses the menu before the screen opens, and loads the coins first so that
// the total is current when it is shown. The stage hooks are optional, so each is tested before
// its call.
void CustomizationPanel::TryShowPrizeScreen() {
    PrizeFlow* flow = object().get<PrizeFlow>();
    if (flow) {
        if (flow->stage.lockInput) flow->stage.lockInput(true);
        flow->forcedCoinUnlock = false;
    }
    if (CostumeScreen* screen = _costumeScreen.get())
        if (screen->stage.dismissMenu) screen->stage.dismissMenu();
    _Load();
    if (flow) {
        flow->ShowCostumeScreen();
    } else if (CostumeScreen* screen = _costumeScreen.get()) {
        screen->Show(nullptr);
    }
}

// Opens the screen without the input lock, menu dismissal and coin load of TryShowPrizeScreen.
// ShownFromTryAd comes last, once the screen has been asked to show.
void CustomizationPanel::ShowCostumeScreenFromTryAd() {
    if (PrizeFlow* flow = object().get<PrizeFlow>()) {
        flow->ShowCostumeScreen();
    } else if (CostumeScreen* screen = _costumeScreen.get()) {
        screen->Show(nullptr);
    }
    if (CostumeScreen* screen = _costumeScreen.get()) screen->ShownFromTryAd(false, 0.0f);
}

void CustomizationPanel::HideCostumeScreen(bool equippedNewItems) {
    // Raised before the screen is hidden, and only when new items were equipped.
    if (equippedNewItems && CustomizationScreenExitDelegate.hasListeners()) CustomizationScreenExitDelegate.raise();
    if (CostumeScreen* screen = _costumeScreen.get()) screen->Hide();
    PrizeFlow* flow = object().get<PrizeFlow>();
    // Without a prize flow the camera calls and OnDismiss are skipped, but the screen has already
    // been hidden.
    if (!flow) return;
    if (flow->stage.forceZoom) flow->stage.forceZoom(0.75f);
    if (flow->stage.zoomCamera) flow->stage.zoomCamera(1.0f, 1.0f);
    flow->OnDismiss();
}
