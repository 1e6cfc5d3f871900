/*
 * Draws the current jobs, keeps them in step with storage and pays out their rewards. On the first
 * frame the pools are built, the stored refresh time decides whether slots are reset or loaded,
 * and the jobs are switched on; later checks at the end of a round repeat draw, sync, save and
 * activate. The pools own the Job objects, while _todaysJobPool holds plain pointers into them,
 * and a job's index there is its storage slot. Until _initialized is set, saves, job reports and
 * round events are ignored, so the order in onFirstFrame matters.
 */
#include "progression/JobManager.h"

#include <algorithm>
#include <string>

#include "core/BuildOptions.h"
#include "core/Extensions.h"
#include "core/GameMode_Base.h"
#include "core/SaveManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Singleton.h"
#include "progression/HubEvents.h"
#include "progression/JobKind.h"
#include "progression/JobPools.h"
#include "progression/Job_UI.h"
#include "progression/MenuBanners.h"
#include "progression/OnboardingManager.h"
#include "progression/RoundControl.h"
#include "progression/UI.h"
#include "wardrobe/CoinRewardInfo.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/UncollectedCoins.h"

using BriskoTools::GameState;

namespace {

// With ticks of 100 ns a minute is 600,000,000 of them. Three hours make 108,000,000,000, which
// needs the 64-bit type.
constexpr std::int64_t kTicksPerMinute = 60 * engine::kTicksPerSecond;

// Local ticks, the same scale as the two refresh times it is compared with.
std::int64_t Now() {
    return engine::Clock::wall().nowLocal();
}

}  // namespace

JobManager* JobManager::Instance() {
    return engine::Singleton<JobManager>::get();
}

// Silent when there is no manager or when the chosen group is not set.
void JobManager::PlaySFX(JobSFX sfxVariant, float delay) {
    const JobManager* m = Instance();
    if (!m) return;
    const QvLib::SFXGroup* group = nullptr;
    switch (sfxVariant) {
        case JobSFX::JSFX_Complete:
            group = m->jobComplete_SFX.get();
            break;
        case JobSFX::JSFX_BannerReward:
            group = m->jobBannerReward_SFX.get();
            break;
        case JobSFX::JSFX_CostumeLevelUp:
            group = m->jobCostumeLevelUp_SFX.get();
            break;
        case JobSFX::JSFX_CostumeLevelUpNewRewards:
            group = m->jobCostumeLevelUp_NewRewards_SFX.get();
            break;
    }
    if (group) group->PlayWithDelay(delay);
}

void JobManager::onCreated() {
    engine::Singleton<JobManager>::claim(*this);
}

void JobManager::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &JobManager::OnGameStateChange);
}

void JobManager::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &JobManager::OnGameStateChange);
}

void JobManager::onFirstFrame() {
    // Test mode builds no pools. With _initialized left false Save writes nothing, and stage 2
    // with onboarding off makes both onboarding queries answer false.
    if (BuildOptions::ActiveIsTestMode()) {
        _usingOnboardingPool = false;
        _onboardingPoolUsed = 2;
        _initialized = false;
        return;
    }
    // The stage must be known before the draw, and the pools must exist before _Roll takes
    // pointers into them. _initialized follows last, so a save or job report raised during the
    // roll cannot write slots that are still being loaded.
    _InitializeOnboarding();
    _BuildPools();
    _Roll();
    _initialized = true;
    // The draw is stored at once: a game killed before its quit step re-derives the same three jobs.
    Save();
}

void JobManager::onFrame() {
    if (!_initialized || BuildOptions::ActiveIsTestMode()) return;
    // While the end screen stands, a refresh waits until all of today's rewards are collected.
    // Entering the end state is handled by OnGameStateChange, which checks without that condition
    // and so may replace unfinished jobs.
    if (HubEvents::State() != GameState::GS_ENDING || _usingOnboardingPool || !_AllRewardsCollected()) return;
    _CheckForNewJobs(false);
}

void JobManager::onQuit() {
    Save();
}

// ---- Set-up ----------------------------------------------------------------------------------------

void JobManager::_InitializeOnboarding() {
    // Missing keys read as not onboarding and stage 1. Stages 1 and 2 select the two onboarding
    // sets; 3 means both are done.
    _usingOnboardingPool = SaveManager::GetInt(kForceOnboardingKey, 0) == 1;
    _onboardingPoolUsed = SaveManager::GetInt(kOnboardingPoolKey, 1);
    if (OnboardingManager::CurrentStateAllowsFeature(OnboardingState::OS_0_ForcedCoins) &&
        !_usingOnboardingPool) {
        // Both keys are written together so that a restart resumes at this set. If the flag was
        // already stored, this block is skipped and the stored stage stands.
        _usingOnboardingPool = true;
        _onboardingPoolUsed = 1;
        SaveManager::SetInt(kForceOnboardingKey, 1);
        SaveManager::SetInt(kOnboardingPoolKey, 1);
        engine::Log::info("Forcing onboarding, Stage:" + std::to_string(_onboardingPoolUsed));
    }
}

// Turns entries into jobs in list order. An entry of unknown kind is dropped, which shortens the
// pool and can change what a given seed draws from it.
JobManager::Pool JobManager::_BuildPool(const std::vector<JobPoolEntry>& entries) {
    Pool pool;
    for (const JobPoolEntry& e : entries) {
        const JobKind* kind = _kinds->Find(e.kind);
        if (!kind) {
            engine::Log::warning("[Jobs] No job kind '" + e.kind + "'; its pool entry is left out.");
            continue;
        }
        auto job = std::make_unique<Job>(*kind, e.target, _pools->reward,
                                         e.text.empty() ? kind->text : e.text, e.vehicle, e.vehicleB);
        // Capturing this is sound because the manager's own pools hold the jobs, so they do not
        // outlive it.
        job->onChanged = [this](Job& j) { _OnJobChanged(j); };
        pool.push_back(std::move(job));
    }
    return pool;
}

// The kinds load first, as _BuildPool looks each entry up in them. Running this again after a draw
// would free the jobs that _todaysJobPool points to.
void JobManager::_BuildPools() {
    _kinds = JobKinds::Load();
    _pools = JobPools::Load();
    _engagementJobPool = _BuildPool(_pools->engagement);
    _activityJobPool = _BuildPool(_pools->activity);
    _skilledJobPool = _BuildPool(_pools->skilled);
    _onboardingJobPool = _BuildPool(_pools->onboarding1);
    _onboardingJobPool2 = _BuildPool(_pools->onboarding2);
}

// The start-up draw. If the refresh is still ahead, the stored time gives the same seed and the
// slots are loaded; if it has passed, the time moves to now and the slots are reset, except in
// onboarding, where they are loaded as well.
void JobManager::_Roll() {
    _lastRefreshTime = engine::dates::decode(SaveManager::GetString(kLastRefreshKey, "0"));
    _nextRefreshTime = _lastRefreshTime + kRefreshHours * 60 * kTicksPerMinute;
    const bool stale = _UpdateTimers(false);
    // Has to precede the draw, which picks its pools by this flag.
    if (stale && _usingOnboardingPool && _onboardingPoolUsed > 2) {
        _usingOnboardingPool = false;
        SaveManager::SetInt(kForceOnboardingKey, 0);
    }
    _currentRefreshSeed = _ComputeSeed();
    _DrawJobs(_currentRefreshSeed);
    _SyncJobs(stale, false);
    _ActivateJobs();
    // Catches an onboarding set whose rewards were all collected before the last stop; the step to
    // the next stage then happens here.
    CheckHasFinishedOnboarding();
}

// ---- Draw ------------------------------------------------------------------------------------------

bool JobManager::_UpdateTimers(bool force) {
    const std::int64_t now = Now();
    // The exact refresh tick still counts as waiting; one tick later is due. A forced call skips
    // the wait but restarts the timer from now all the same.
    if (!force && now <= _nextRefreshTime) {
        engine::Log::info("[Jobs] Job pool does not need updating.");
        return false;
    }
    _lastRefreshTime = now;
    // With 6 rewards collected the next refresh is 6 minutes off, with 7 it is 180. The count is
    // read at the refresh, so a wait already running keeps its length.
    const bool early = GetTotalJobsCompleted() < kEarlyRefreshRewards;
    _nextRefreshTime = now + (early ? kEarlyRefreshMinutes : kRefreshHours * 60) * kTicksPerMinute;
    engine::Log::info("[Jobs] Job pool needs updating.");
    return true;
}

// Packs the date as month, day, hour, minute, second: 5 March 14:07:09 gives 305140709. The year
// is left out, and the largest value, 1231235959, still fits a 32-bit int.
int JobManager::_ComputeSeed() const {
    const engine::DateTime t = engine::fromTicks(_lastRefreshTime);
    return t.month * 100000000 + t.day * 1000000 + t.hour * 10000 + t.minute * 100 + t.second;
}

void JobManager::_DrawJobs(int seed) {
    engine::Rng rand(seed);
    _todaysJobPool.clear();
    if (_usingOnboardingPool) {
        // An onboarding set is taken whole and in list order, as _ActivateJobs unlocks it one job
        // after the other. The seed plays no part.
        const Pool& set = _onboardingPoolUsed == 1 ? _onboardingJobPool : _onboardingJobPool2;
        for (const auto& job : set) _todaysJobPool.push_back(job.get());
        return;
    }
    // One generator runs through the three pools in turn, so changing the order of the pools, or
    // the length of an earlier one, can change the later picks for the same seed.
    for (const Pool* pool : {&_engagementJobPool, &_activityJobPool, &_skilledJobPool}) {
        std::vector<Job*> copy;
        for (const auto& job : *pool) copy.push_back(job.get());
        Extensions::Shuffle(copy, rand);
        // An empty pool adds no job, so the list can be shorter than three and later jobs move up
        // a slot.
        if (!copy.empty()) _todaysJobPool.push_back(copy.front());
    }
}

void JobManager::_SyncJobs(bool update, bool forceReset) {
    // An unforced update during onboarding still loads: passing time must not wipe a new player's
    // progress. Moving to the second set forces the reset, because the slots then hold the first
    // set's data.
    if (update && (forceReset || !_usingOnboardingPool)) {
        engine::Log::info("[Jobs] Resetting Job Data.");
        for (std::size_t i = 0; i < _todaysJobPool.size(); ++i) _todaysJobPool[i]->Reset(static_cast<int>(i));
    } else {
        engine::Log::info("[Jobs] Loading Job Data From Memory.");
        for (std::size_t i = 0; i < _todaysJobPool.size(); ++i)
            _todaysJobPool[i]->LoadData(static_cast<int>(i));
    }
    if (update)
        if (const RoundControl* round = RoundControl::Current())
            if (UI* ui = round->MenuShell()) ui->SetJobNotification(true);
}

void JobManager::_ActivateJobs() {
    engine::Log::info("[Jobs] Pool Seed (" + std::to_string(_currentRefreshSeed) + ")");
    // A job of an earlier draw must stop counting: nothing shows it, yet it would complete with sound.
    for (const Pool* pool : {&_engagementJobPool, &_activityJobPool, &_skilledJobPool, &_onboardingJobPool,
                             &_onboardingJobPool2})
        for (const auto& job : *pool)
            if (std::find(_todaysJobPool.begin(), _todaysJobPool.end(), job.get()) == _todaysJobPool.end())
                job->DeactivateCallbacks();
    for (std::size_t i = 0; i < _todaysJobPool.size(); ++i) {
        // Ordinary jobs all count at once. In onboarding a job opens when the one before it is
        // complete, whether or not that one's reward has been collected.
        const bool unlocked = !_usingOnboardingPool || i == 0 || _todaysJobPool[i - 1]->IsComplete();
        if (unlocked) _todaysJobPool[i]->ActivateCallbacks();
    }
}

// Moves onboarding on once each job of the set has paid its reward; completion alone is not
// enough. An empty set passes the loop and counts as finished.
void JobManager::CheckHasFinishedOnboarding() {
    if (!_usingOnboardingPool) {
        engine::Log::info("[Jobs] Not Onboarding, skipping checks");
        return;
    }
    for (const Job* job : _todaysJobPool)
        if (!job->HasRewarded()) {
            engine::Log::info("[Jobs] Still Onboarding, skipping.");
            return;
        }
    engine::Log::info("[Jobs] Finished Onboarding, forcing refresh. " + std::to_string(_onboardingPoolUsed));
    if (_onboardingPoolUsed == 1) {
        engine::Log::info("[Jobs] Onboarding, second pool.");
        // The stage changes before the forced check, since the draw inside it picks the set by
        // this number.
        _onboardingPoolUsed = 2;
        SaveManager::SetInt(kOnboardingPoolKey, 2);
        _CheckForNewJobs(true);
    } else if (_onboardingPoolUsed == 2) {
        _onboardingPoolUsed = 3;
        // Starts the wait for ordinary jobs. No draw happens here: the finished set stays in the
        // slots until a later check finds the time passed.
        _UpdateTimers(true);
        SaveManager::SetInt(kOnboardingPoolKey, 3);
        const std::int64_t minutes = (_nextRefreshTime - _lastRefreshTime) / kTicksPerMinute;
        engine::Log::info("Forced refresh in " + std::to_string(minutes) + " minutes (Finished Onobarding)");
        _usingOnboardingPool = false;
        SaveManager::SetInt(kForceOnboardingKey, 0);
        Save();
    }
}

void JobManager::_CheckForNewJobs(bool force) {
    engine::Log::info("[Jobs] Checking For New Jobs.");
    // Time alone does not replace an onboarding set; collecting its rewards does.
    if (!force && _usingOnboardingPool && _onboardingPoolUsed < 3) return;
    if (!_UpdateTimers(force)) return;
    if (_usingOnboardingPool && _onboardingPoolUsed > 2) {
        engine::Log::info("Finished the timeout before actual jobs");
        _usingOnboardingPool = false;
        SaveManager::SetInt(kForceOnboardingKey, 0);
    }
    // The order matters: the seed comes from the refresh time _UpdateTimers has just set, and
    // activation reads completion flags that the sync must have reset first.
    _currentRefreshSeed = _ComputeSeed();
    _DrawJobs(_currentRefreshSeed);
    _SyncJobs(true, force);
    Save();
    _ActivateJobs();
    // Forced changes come from the onboarding check, and leave the screens as they are.
    if (force) return;
    // An open job screen is rewritten in place; otherwise banners on the end screen are shown
    // afresh with the new jobs.
    if (Job_UI* screen = Job_UI::Instance(); screen && screen->IsShowing()) {
        screen->UpdateJobsVisible();
    } else if (HubEvents::State() == GameState::GS_ENDING && MenuBanners::IsShowing()) {
        MenuBanners::SetJobAsLatestInteractedBanner();
        MenuBanners::ShowBanners();
    }
}

// ---- Events ----------------------------------------------------------------------------------------

void JobManager::OnGameStateChange(GameState oldState, GameState newState) {
    if (!_initialized) return;
    // The end of a round triggers the refresh check and is not passed on to the jobs from here.
    if (newState == GameState::GS_ENDING) {
        _CheckForNewJobs(false);
        return;
    }
    for (Job* job : _todaysJobPool)
        if (job->IsActivated() && !job->IsComplete() && !job->HasRewarded())
            job->OnGameStateChange(oldState, newState);
}

// The number raised is the count of collected rewards, which this completion has not changed; it
// grows in OnGlobalRewardCollected.
void JobManager::JobWasCompleted() {
    if (onJobLevelUpdateDelegate.hasListeners()) onJobLevelUpdateDelegate.raise(GetTotalJobsCompleted());
    if (jobComplete_SFX) jobComplete_SFX->PlayWithDelay(0.3f);
}

void JobManager::OnGlobalRewardCollected() {
    if (!_initialized) return;
    SaveManager::SetInt(kJobsCompletedKey, GetTotalJobsCompleted() + 1);
    if (!_usingOnboardingPool) return;
    CheckHasFinishedOnboarding();
    // The flag is read again because the check above may just have ended onboarding. If not, the
    // next job in the set may now be unlocked.
    if (_usingOnboardingPool) _ActivateJobs();
}

// The position in today's list is the slot to write. Jobs outside the current draw are not stored,
// as their data would land in another job's slot.
void JobManager::_OnJobChanged(Job& job) {
    if (!_initialized) return;
    const auto it = std::find(_todaysJobPool.begin(), _todaysJobPool.end(), &job);
    if (it != _todaysJobPool.end()) job.SaveData(static_cast<int>(it - _todaysJobPool.begin()));
}

bool JobManager::CollectReward(int slot) {
    Job* job = GetJob(slot);
    if (!job || !job->IsComplete() || job->HasRewarded()) return false;
    if (HubEvents::State() == GameState::GS_PLAYING) return false;
    // Marked and saved before any coins are handed over, so a second press is refused by the test
    // above. The job pointer stays valid through a new draw, because the pools keep their jobs.
    job->SetRewarded();
    Save();
    // The prize screen owes the coins in the backlog until its rain is picked up; without one, the
    // backlog takes them straight away.
    const CoinRewardInfo info(CoinRewardInfo::CoinRewardSource::CRS_JOB, job->GetReward());
    if (CustomizationPanel* panel = CustomizationPanel::_Instance()) {
        panel->ForceShowCoinUnlock(info);
    } else {
        UncollectedCoins::Increase(job->GetReward());
    }
    OnboardingManager::ProgressState(OnboardingState::OS_0_ForcedCoins);
    return true;
}

// ---- Queries ---------------------------------------------------------------------------------------

Job* JobManager::GetJob(int idx) const {
    // Callers may ask for a slot that holds no job; Job_UI hides a row on null.
    if (idx < 0 || idx >= static_cast<int>(_todaysJobPool.size())) return nullptr;
    return _todaysJobPool[static_cast<std::size_t>(idx)];
}

// A reward waiting to be collected comes first, in slot order. Otherwise an open job is picked at
// random, without the seeded generator, so repeated calls can differ. Null when nothing is open.
Job* JobManager::GetBannerJob() const {
    for (Job* job : _todaysJobPool)
        if (job->IsComplete() && !job->HasRewarded()) return job;
    std::vector<Job*> open;
    for (Job* job : _todaysJobPool)
        if (job->IsActivated() && !job->IsComplete() && !job->HasRewarded()) open.push_back(job);
    if (open.empty()) return nullptr;
    Extensions::Shuffle(open);
    return open.front();
}

bool JobManager::HasPendingReward() const {
    return std::any_of(_todaysJobPool.begin(), _todaysJobPool.end(),
                       [](const Job* j) { return j->IsComplete() && !j->HasRewarded(); });
}

// Also true for an empty list.
bool JobManager::_AllRewardsCollected() const {
    return std::all_of(_todaysJobPool.begin(), _todaysJobPool.end(),
                       [](const Job* j) { return j->HasRewarded(); });
}

bool JobManager::WaitingForNextRefresh(int& hours, int& mins) const {
    // No refresh time is known yet, so a wait of one minute is reported.
    if (!_initialized) {
        hours = 0;
        mins = 1;
        return true;
    }
    // Whole minutes first, rounded up, then split: 2 h 59 min 30 s reads 3 h 0 min. While waiting at
    // least one minute shows, as the refresh comes at the next check.
    const std::int64_t left = GetTimeUntilNextRefresh();
    const std::int64_t minutes = std::max<std::int64_t>(1, (left + kTicksPerMinute - 1) / kTicksPerMinute);
    hours = static_cast<int>(minutes / 60);
    mins = static_cast<int>(minutes % 60);
    return _AllRewardsCollected();
}

std::int64_t JobManager::GetTimeUntilNextRefresh() const {
    return std::max<std::int64_t>(0, _nextRefreshTime - Now());
}

int JobManager::GetTotalJobsCompleted() const {
    return SaveManager::GetInt(kJobsCompletedKey, 0);
}

int JobManager::GetPlayerLevel() const {
    return std::clamp(GetTotalJobsCompleted(), 0, kMaxLevel);
}

// Applies during onboarding, when an active, unfinished job asks for it; locked and finished jobs
// have no say.
bool JobManager::OverrideEventBasedOnJob() const {
    if (!_usingOnboardingPool) return false;
    return std::any_of(_todaysJobPool.begin(), _todaysJobPool.end(), [](const Job* j) {
        return j->IsActivated() && !j->IsComplete() && !j->HasRewarded() && j->OverridesEvent(true);
    });
}

bool JobManager::OverrideTimerBasedOnJob() const {
    if (!_usingOnboardingPool) return false;
    return std::any_of(_todaysJobPool.begin(), _todaysJobPool.end(), [](const Job* j) {
        return j->IsActivated() && !j->IsComplete() && !j->HasRewarded() && j->OverridesTimer(true);
    });
}

void JobManager::Save() {
    // Before set-up the slots are not drawn, and saving would overwrite the stored refresh time
    // with zero ticks.
    if (!_initialized) return;
    SaveManager::SetString(kLastRefreshKey, engine::dates::encode(_lastRefreshTime));
    for (std::size_t i = 0; i < _todaysJobPool.size(); ++i) _todaysJobPool[i]->SaveData(static_cast<int>(i));
    SaveManager::Save();
}

bool JobManager::FeatureEnabled() const {
    return !BuildOptions::ActiveIsTestMode();
}
