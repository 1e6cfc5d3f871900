#include "progression/MenuBanners.h"

void MenuBanners::TransitionOut(bool) {}

bool MenuBanners::CanInvokeContinueBanner() {
    return false;
}

void MenuBanners::ShowContinueBanner() {}
