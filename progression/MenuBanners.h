// The menu's banner rows, as the round calls them. No banner exists yet: sliding out does nothing
// and no continue offer is ever made.
#pragma once
#include "wardrobe/CostumeFlag.h"

class MenuBanners {
  public:
    static void TransitionOut(bool startedGame);
    static bool CanInvokeContinueBanner();
    static void ShowContinueBanner();
    // A costume's mission completed: the costume button's alert, when the banners exist.
    static void OnNewCostumeUnlock(CostumeFlag flag) { (void)flag; }
};
