// What the prize flow asks of the round and the menus around it, filled in by the game scene (the
// wardrobe comes before them and cannot call them itself). An empty entry is skipped, or answers the
// default written beside it.
#pragma once
#include <functional>

#include "engine/math/Math.h"

class EquippableItem;

struct PrizeStage {
    // While set, taps neither point nor collect.
    std::function<void(bool)> lockInput;
    // The coin rain over the crossroad: (coins, with sounds and containment, bundle size).
    std::function<void(int, bool, int)> rainCoins;
    // A gift box dropped onto the crossroad at a point, facing a yaw; it bursts after the given seconds
    // (clothing boxes only: a negative delay keeps it whole).
    std::function<void(bool clothing, const engine::Vec3& at, float yaw, float burstAfter)> dropGiftBox;
    // The round is in its game over (default false); the menu may come back (default true).
    std::function<bool()> roundEnding;
    std::function<bool()> menuMayReturn;
    // Conductor: back on his feet, thrown as a ragdoll where he stands, turned to a yaw.
    std::function<void()> resetRagdoll;
    std::function<void()> triggerRagdoll;
    std::function<void(float)> rotateConductor;
    // Cameras: a linear zoom (size multiplier, seconds), a forced size multiplier, the view reset, a shake.
    std::function<void(float, float)> zoomCamera;
    std::function<void(float)> forceZoom;
    std::function<void()> resetView;
    std::function<void()> shakeCamera;
    // Menu shell: the game-over card and menu items away, and back.
    std::function<void()> dismissRoundUI;
    std::function<void()> showMenuItems;
    // The game-over card back as it was before the menu's screens took it away.
    std::function<void()> showGameOverPanel;
    // Double and reroll offers may show (default false); a rewarded ad may be offered now (default false).
    std::function<bool()> offersAllowed;
    std::function<bool()> rewardedAdReady;
    // A rewarded ad: on a later frame exactly one of the two comes, the reward after a completed show,
    // or noReward (which may be empty) when the ad failed or brought nothing.
    std::function<void(std::function<void()> reward, std::function<void()> noReward)> playRewardedAd;
    // The costume screen on an item (none: the worn items); absent, the screen is simply dismissed.
    std::function<void(const EquippableItem*)> showCostumeScreen;
    // A voice line of the conductor by name ("get_stuff", "unboxed_get").
    std::function<void(const char*)> playVoiceLine;
    // An item prize was opened (onboarding moves on).
    std::function<void()> itemUnboxed;
};
