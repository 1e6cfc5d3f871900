/*
 * Gives a mission its display line and the zero-padded prefix its progress is stored under, so a
 * changed format loses stored progress.
 */
#include "progression/AchievementMission.h"

#include <cstdio>

std::string AchievementMission::GetLocalizedProgressString() const {
    return mission ? "<sprite=1 tint> " + mission->GetProgressString() : std::string();
}

std::string AchievementMission::GetStoragePrefix() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", static_cast<int>(rewardFlag));
    return buf;
}
