/*
 * Chooses, fills and moves the menu's banner rows, and switches the alert badges of two buttons.
 * The static entry points look up the singleton and do nothing without it. Showing goes through
 * _SetNewOpportunity, which hides the old banners, fills in fresh data, lets the choice fill _rows
 * and then schedules the slide ins as named delayed calls. Hiding has to cancel those calls before
 * it sends the banners out, and _rows is the record of which banners there are to send.
 */
#include "progression/MenuBanners.h"

#include <string>

#include "core/BuildOptions.h"
#include "core/Extensions.h"
#include "core/NewAlert.h"
#include "core/OpportunityBanner.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "progression/BannerServices.h"
#include "progression/HubEvents.h"
#include "progression/Job.h"
#include "progression/JobManager.h"
#include "progression/OnboardingManager.h"
#include "progression/OpportunityBanner_AdTryCostume.h"
#include "progression/OpportunityBanner_Ads.h"
#include "progression/OpportunityBanner_Job.h"
#include "progression/OpportunityBanner_JobTimer.h"
#include "progression/OpportunityBanner_Prize.h"
#include "progression/OpportunityBanner_Rival.h"
#include "progression/RoundControl.h"
#include "wardrobe/CustomizationPanel.h"

using BriskoTools::GameState;

namespace {

// Names of the delayed slide in calls, indexed from top to bottom. _HideRows and
// _TransitionInBanners index their row arrays in the same order, so a change here must be matched
// there.
constexpr const char* kSlideInCalls[3] = {"SlideInTopRow", "SlideInMiddleRow", "SlideInBottomRow"};

}  // namespace

MenuBanners* MenuBanners::Instance() {
    return engine::Singleton<MenuBanners>::get();
}

void MenuBanners::onCreated() {
    engine::Singleton<MenuBanners>::claim(*this, engine::SingletonPolicy::DestroyComponent);
}

// Gives null for None and for a handle that holds no banner, so callers test the result before
// use.
OpportunityBanner* MenuBanners::BannerOf(BannerKind kind) const {
    switch (kind) {
        case BannerKind::None:
            return nullptr;
        case BannerKind::Ad:
            return banner_ad.get();
        case BannerKind::AdTryCostume:
            return banner_adTryCostume.get();
        case BannerKind::Job:
            return banner_job.get();
        case BannerKind::JobTimer:
            return banner_jobTimer.get();
        case BannerKind::Rival:
            return banner_rival.get();
        case BannerKind::Prize:
            return banner_prize.get();
    }
    return nullptr;
}

// ---- Static entry points ------------------------------------------------------------------------------

void MenuBanners::ShowBanners() {
    if (OnboardingManager::IsPreFirstGame()) return;
    if (MenuBanners* m = Instance()) m->TransitionIn();
}

void MenuBanners::HideBanners() {
    TransitionOut(false);
}

void MenuBanners::HideBanners(bool top, bool middle, bool bottom) {
    if (MenuBanners* m = Instance()) m->_HideRows(top, middle, bottom);
}

bool MenuBanners::IsShowing() {
    const MenuBanners* m = Instance();
    return m && m->_isShowing;
}

void MenuBanners::TransitionOut(bool startedGame) {
    if (MenuBanners* m = Instance()) m->_TransitionOut(startedGame);
}

// The mark lasts for one choice: _SetNewOpportunity passes it on and then clears it.
void MenuBanners::SetLatestInteractedBanner(BannerKind banner) {
    if (MenuBanners* m = Instance()) m->_latestInteractedBanner = banner;
}

bool MenuBanners::ReturnToRow(BannerKind banner) {
    MenuBanners* m = Instance();
    if (!m || !m->_isShowing) return false;
    // Puts the prize back into the record, so that a later hide finds it and sends it out. Other
    // kinds leave the rows unchanged and still get true.
    if (banner == BannerKind::Prize) m->_rows.bottom = banner;
    return true;
}

void MenuBanners::OnNewCostumeUnlock(CostumeFlag flag) {
    MenuBanners* m = Instance();
    if (!m) return;
    m->_newCostumeFlag = flag;
    OnNewCostumeTierReached();
}

void MenuBanners::OnNewCostumeTierReached() {
    MenuBanners* m = Instance();
    if (!m) return;
    m->_newCostumeAvailable = true;
    if (NewAlert* a = m->costumeButtonAlert.get()) a->ShowAlertNotification(true);
}

void MenuBanners::DismissCostumeAlerts() {
    MenuBanners* m = Instance();
    // Without a pending alert the badge is not touched at all.
    if (!m || !m->_newCostumeAvailable) return;
    m->_newCostumeAvailable = false;
    m->_newCostumeFlag = CostumeFlag::NONE;
    if (NewAlert* a = m->costumeButtonAlert.get()) a->ShowAlertNotification(false);
}

void MenuBanners::OnNewJobsAvailable() {
    MenuBanners* m = Instance();
    if (!m) return;
    m->_newJobsAvailable = true;
    if (NewAlert* a = m->jobButtonAlert.get()) a->ShowAlertNotification(true);
}

void MenuBanners::DismissJobAlerts() {
    MenuBanners* m = Instance();
    if (!m || !m->_newJobsAvailable) return;
    m->_newJobsAvailable = false;
    if (NewAlert* a = m->jobButtonAlert.get()) a->ShowAlertNotification(false);
}

// ---- Showing and hiding --------------------------------------------------------------------------------

void MenuBanners::TransitionIn() {
    _SetNewOpportunity();
    // Set even when the choice left the rows empty or the game state held back the slide in.
    _isShowing = true;
}

// A pending call does not look at _rows when it fires, so one left alive would bring its banner in
// after the rows had gone. With three rows due at 0, 0.2 and 0.4 s, leaving at 0.3 s still has the
// bottom one waiting.
void MenuBanners::_CancelSlideIns() {
    for (const char* name : kSlideInCalls) cancelCalls(name);
    // The prize banner's way back from its progress face is a slide in of its own.
    if (OpportunityBanner_Prize* prize = banner_prize.get()) prize->cancelCalls("ReturnUnlocked");
}

void MenuBanners::_TransitionOut(bool startedGame) {
    if (RoundControl* round = RoundControl::Current()) round->OnHideBanners();
    _CancelSlideIns();
    // Must be worked out before the loop below empties the rows. The swipe is heard if there was a
    // row to send away and the exit is not the start of a game.
    const bool anySet =
        _rows.top != BannerKind::None || _rows.middle != BannerKind::None || _rows.bottom != BannerKind::None;
    if (!startedGame && anySet && swipeSFX) swipeSFX->Play();
    for (BannerKind* row : {&_rows.top, &_rows.middle, &_rows.bottom}) {
        if (OpportunityBanner* b = BannerOf(*row)) b->TransitionOut();
        *row = BannerKind::None;
    }
    _isShowing = false;
}

// Takes out the named rows that are filled and leaves the others, with their pending calls, as
// they are. With an ad on top and the prize at the bottom, hiding the top keeps _isShowing true;
// hiding the bottom as well makes it false.
void MenuBanners::_HideRows(bool top, bool middle, bool bottom) {
    const bool named[3] = {top, middle, bottom};
    BannerKind* rows[3] = {&_rows.top, &_rows.middle, &_rows.bottom};
    for (int i = 0; i < 3; ++i) {
        if (!named[i] || *rows[i] == BannerKind::None) continue;
        cancelCalls(kSlideInCalls[i]);
        if (OpportunityBanner* b = BannerOf(*rows[i])) b->TransitionOut();
        *rows[i] = BannerKind::None;
    }
    _isShowing =
        _rows.top != BannerKind::None || _rows.middle != BannerKind::None || _rows.bottom != BannerKind::None;
}

// Goes through all six kinds instead of just those in _rows, and uses Hide where the exits use
// TransitionOut. _isShowing is left to the caller.
void MenuBanners::_HideEverything() {
    _CancelSlideIns();
    for (BannerKind k : {BannerKind::Prize, BannerKind::Ad, BannerKind::Job, BannerKind::Rival,
                         BannerKind::AdTryCostume, BannerKind::JobTimer})
        if (OpportunityBanner* b = BannerOf(k)) b->Hide();
    _rows = {};
}

// Follows the path of _SetNewOpportunity without the choice and without the game state test, and
// keeps the latest interacted mark.
void MenuBanners::ShowRows(const BannerRows& rows) {
    _HideEverything();
    _FillData();
    _rows = rows;
    _TransitionInBanners();
    _isShowing = true;
}

// Has to run before the choice, because answers such as BannerHasJob and BannerJobOpen are read
// from the data loaded here.
void MenuBanners::_FillData() {
    if (OpportunityBanner_Job* job = banner_job.get()) {
        const JobManager* jobs = JobManager::Instance();
        // Without a job manager the banner is given null, and BannerJobOpen then depends on what
        // GetLocalData returns.
        job->PopulateWithJob(jobs ? jobs->GetBannerJob() : nullptr);
        job->Hide();
    }
    if (OpportunityBanner_Rival* rival = banner_rival.get()) {
        const std::optional<BannerRival> current = BannerServices::CurrentRival();
        // A rival whose reward is already collected is not loaded, so the banner keeps what it
        // had. Having no rival at all is passed on as an empty value.
        if (!current || !current->hasCollectedReward) rival->LoadDataFromRival(current);
        rival->Hide();
    }
}

void MenuBanners::_SetNewOpportunity() {
    _HideEverything();
    _FillData();
    // This object is handed over as the BannerFacts, so the choice calls back into the overrides
    // at the end of the file.
    _rows = _choice.Choose(*this, _latestInteractedBanner, engine::Random::shared(), Extensions::rng());
    const GameState state = HubEvents::State();
    // In other states the rows stay chosen and recorded, but no slide in is scheduled.
    if (state == GameState::GS_IDLE || state == GameState::GS_ENDING) _TransitionInBanners();
    _latestInteractedBanner = BannerKind::None;
}

// Empty rows cost no time: the first filled row starts at 0 and later ones follow kRowStagger
// apart. With the top empty, the middle starts at 0 s and the bottom at 0.2 s.
void MenuBanners::_TransitionInBanners() {
    const BannerKind rows[3] = {_rows.top, _rows.middle, _rows.bottom};
    float delay = 0.0f;
    bool first = true;
    for (int i = 0; i < 3; ++i) {
        if (rows[i] == BannerKind::None) continue;
        if (!first) delay += kRowStagger;
        first = false;
        // The call may fire after this component has gone, so it holds a handle and tests it
        // instead of using a raw pointer.
        const engine::Handle<MenuBanners> self(this);
        const BannerKind kind = rows[i];
        callLater(kSlideInCalls[i], delay, [self, kind] {
            MenuBanners* m = self.get();
            if (!m) return;
            if (OpportunityBanner* b = m->BannerOf(kind)) b->TransitionIn();
            if (m->swipeSFX) m->swipeSFX->Play();
        });
    }
}

// ---- What the choice asks -------------------------------------------------------------------------------

OnboardingState MenuBanners::Onboarding() {
    return OnboardingManager::CurrentState();
}

int MenuBanners::Coins() {
    return CustomizationPanel::localPlayerData();
}

bool MenuBanners::TestMode() {
    return BuildOptions::ActiveIsTestMode();
}

bool MenuBanners::CanShow(BannerKind kind) {
    OpportunityBanner* b = BannerOf(kind);
    return b && b->BannerCanBeEnabled();
}

bool MenuBanners::PrizeUnlockable() {
    return OpportunityBanner_Prize::PlayerCanUnlockPrize();
}

// Asks the banner about the job it holds, while JobPendingReward asks the job manager.
bool MenuBanners::JobRewardWaiting() {
    const OpportunityBanner_Job* job = banner_job.get();
    return job && job->WaitingToCollectReward();
}

bool MenuBanners::RivalRewardWaiting() {
    const OpportunityBanner_Rival* rival = banner_rival.get();
    return rival && rival->WaitingToCollectReward();
}

bool MenuBanners::JobProgressed() {
    const OpportunityBanner_Job* job = banner_job.get();
    return job && job->HasBeenProgressed();
}

bool MenuBanners::JobPendingReward() {
    const JobManager* jobs = JobManager::Instance();
    return jobs && jobs->HasPendingReward();
}

bool MenuBanners::FirstOnboardingPool() {
    const JobManager* jobs = JobManager::Instance();
    return jobs && jobs->IsProgressingFirstHalfOnboardingJobs();
}

bool MenuBanners::BannerHasJob() {
    const OpportunityBanner_Job* job = banner_job.get();
    return job && job->GetLocalData();
}

// Open means that the banner holds a job which is neither complete nor rewarded.
bool MenuBanners::BannerJobOpen() {
    const OpportunityBanner_Job* job = banner_job.get();
    const Job* data = job ? job->GetLocalData() : nullptr;
    return data && !data->IsComplete() && !data->HasRewarded();
}

// Reads the current rival from the service and not from the banner, which may still hold earlier
// data.
bool MenuBanners::RivalOpen() {
    const std::optional<BannerRival> rival = BannerServices::CurrentRival();
    return rival && rival->hasRival && !rival->hasBeatRival && !rival->hasCollectedReward;
}

bool MenuBanners::AllJobsRewarded() {
    const JobManager* jobs = JobManager::Instance();
    // The call needs somewhere to write the remaining time; just its yes or no is used here.
    int hours = 0, mins = 0;
    return jobs && jobs->WaitingForNextRefresh(hours, mins);
}
