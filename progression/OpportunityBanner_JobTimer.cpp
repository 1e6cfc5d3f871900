/*
 * Shows the hours and minutes until the next jobs, writing them as a side effect of being asked
 * whether the banner can be enabled.
 */
#include "progression/OpportunityBanner_JobTimer.h"

#include <string>

#include "core/LocMaster.h"
#include "engine/ui/UiText.h"
#include "progression/JobManager.h"

namespace {

std::string ReplaceAll(std::string text, const std::string& tag, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the tag can't make it
    // loop forever.
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
        text.replace(at, tag.size(), value);
    return text;
}

}  // namespace

bool OpportunityBanner_JobTimer::BannerCanBeEnabled() {
    const JobManager* jobs = JobManager::Instance();
    int hours = 0, mins = 0;
    if (!jobs || !jobs->WaitingForNextRefresh(hours, mins)) return false;
    if (engine::ui::UiText* t = textElement.get()) {
        std::string text = ReplaceAll(LocMaster::GetText("JOBS_HEADER_01"), "<n1>", std::to_string(hours));
        // The minutes round up, so the last minute never reads 0.
        t->setText(ReplaceAll(std::move(text), "<n2>", std::to_string(mins + 1)));
    }
    // A missing text element doesn't keep the banner off.
    return true;
}
