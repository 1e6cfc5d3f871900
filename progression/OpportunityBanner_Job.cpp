/*
 * Shows one job with its progress and pays its reward from the banner. PopulateWithJob stores a
 * pointer the banner doesn't own, and Refresh turns the job's state into one of three button
 * faces. OnClick_Complete checks that state again, has the job manager pay the job and then
 * refreshes the face; the other click handlers only log or play a sound. A null _localJobData
 * means there is no job to show.
 */
#include "progression/OpportunityBanner_Job.h"

#include <algorithm>
#include <string>

#include "core/AnalyticsReporter.h"
#include "core/BuildOptions.h"
#include "core/ConductorVO.h"
#include "core/UIFeedback.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "progression/HubEvents.h"
#include "progression/Job.h"
#include "progression/JobManager.h"
#include "progression/Job_UI.h"
#include "progression/MenuBanners.h"
#include "progression/OnboardingManager.h"

namespace {

void SetActive(const engine::Handle<engine::SceneObject>& h, bool on) {
    if (engine::SceneObject* o = h.get()) o->setActive(on);
}

}  // namespace

void OpportunityBanner_Job::PopulateWithJob(Job* job) {
    _localJobData = job;
    Refresh();
}

void OpportunityBanner_Job::Refresh() {
    Job* job = _localJobData;
    if (!job) {
        object().setActive(false);
        return;
    }
    if (engine::ui::UiText* t = _textField.get()) {
        const std::string progress = job->GetProgressString();
        t->setText(job->IsComplete() ? "<s>" + progress + "</s>" : progress);
    }
    // Paid is tested before complete, so exactly one face shows: a complete but unpaid job gets
    // the completed face, and once paid it gets the collected one although IsComplete may still be
    // true.
    const bool collected = job->HasRewarded();
    const bool completed = !collected && job->IsComplete();
    SetActive(buttonCollected, collected);
    SetActive(buttonCompleted, completed);
    SetActive(buttonProgressing, !collected && !completed);
    object().setActive(true);
}

bool OpportunityBanner_Job::WaitingToCollectReward() const {
    return _localJobData && _localJobData->IsComplete() && !_localJobData->HasRewarded();
}

bool OpportunityBanner_Job::HasBeenProgressed() const {
    return _localJobData && _localJobData->GetCurrentProgress() > 0;
}

void OpportunityBanner_Job::TransitionIn() {
    const BuildOptions* options = BuildOptions::Active();
    // The option decides where the reward is shown: either the icons, or the texts with the
    // amount, such as "+25<sprite=15>" for a reward of 25. Without active options the icons show.
    const bool inButtons = options && options->JobRewardsInButtonsEnabled();
    for (const auto& icon : rewardButtonIcons) SetActive(icon, !inButtons);
    for (const auto& h : rewardButtonStrings)
        if (engine::ui::UiText* t = h.get()) {
            t->object().setActive(inButtons);
            if (_localJobData) t->setText("+" + std::to_string(_localJobData->GetReward()) + "<sprite=15>");
        }
    const JobManager* jobs = JobManager::Instance();
    // The tap hint belongs to onboarding: it needs a waiting reward, a stage other than
    // OS_2_AdRewards and onboarding jobs still in progress.
    const bool hint = WaitingToCollectReward() &&
                      OnboardingManager::CurrentState() != OnboardingState::OS_2_AdRewards && jobs &&
                      jobs->IsProgressingOnboardingJobs();
    engine::Log::info(
        "Trying to Show : " + (_localJobData ? _localJobData->DebugString() : std::string("none")) + "    " +
        (hint ? "True" : "False"));
    SetActive(tapIndicator, hint);
    if (WaitingToCollectReward()) JobManager::PlaySFX(JobManager::JobSFX::JSFX_BannerReward, 0.0f);
    OpportunityBanner::TransitionIn();
}

void OpportunityBanner_Job::OnClick_Complete() {
    Job* job = _localJobData;
    JobManager* jobs = JobManager::Instance();
    // Everything the payment relies on is tested at the tap itself, whatever face is showing;
    // during a round nothing is paid.
    if (!job || !jobs || !job->IsComplete() || job->HasRewarded() ||
        HubEvents::State() == BriskoTools::GameState::GS_PLAYING) {
        UIFeedback::SFX(false, true);
        return;
    }
    const auto& today = jobs->TodaysJobs();
    // CollectReward takes a position in today's list, so the job is looked up by its pointer; the
    // third entry gives 2. A job no longer in the list is refused.
    const auto at = std::find(today.begin(), today.end(), job);
    if (at == today.end()) {
        UIFeedback::SFX(false, true);
        return;
    }
    ConductorVO::Play(ConductorVO::Line::congrats);
    engine::Log::info("Rewarding the player with something..");
    UIFeedback::SFX(true, false);
    // The job manager marks it paid, stores it, opens the coin prize (owed in the backlog until its
    // rain is picked up) and moves onboarding on.
    if (!jobs->CollectReward(static_cast<int>(at - today.begin()))) return;
    // Must follow the payment, because HasRewarded is what selects the collected face.
    Refresh();
    SetActive(tapIndicator, false);
    if (Job_UI* screen = Job_UI::Instance(); screen && screen->IsShowing()) screen->HideOnlyLocalUI();
    MenuBanners::SetLatestInteractedBanner(BannerKind::Job);
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Banner_Job);
}

void OpportunityBanner_Job::OnClick_Progressing() {
    engine::Log::info("Job is in progress, nothing to do.");
    UIFeedback::SFX(false, true);
}

void OpportunityBanner_Job::OnClick_Collected() {
    engine::Log::info("Job is finished, nothing to do.");
    UIFeedback::SFX(false, true);
}

void OpportunityBanner_Job::Interact() {
    if (_localJobData) UIFeedback::SFX(true, false);
}
