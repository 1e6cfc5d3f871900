// The menu's banner rows, as the round calls them. No banner exists yet: sliding out does nothing
// and no continue offer is ever made.
#pragma once

class MenuBanners {
  public:
    static void TransitionOut(bool startedGame);
    static bool CanInvokeContinueBanner();
    static void ShowContinueBanner();
};
