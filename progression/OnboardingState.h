// The onboarding stage: which features a new player has been walked to.
#pragma once

enum class OnboardingState : int {
    OS_0_ForcedCoins = 0,
    OS_1_UnlockItems = 1,
    OS_2_AdRewards = 2,
};
