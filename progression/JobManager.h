// The three daily jobs: five fixed pools of jobs, today's three drawn by a shuffle seeded from the last
// refresh time (a restart draws the same three), refreshed every 3 hours (every 6 minutes while fewer
// than 7 rewards were ever collected), two onboarding sets first for a new player. Every draw and every
// change of a slot is stored as it happens, so a killed game keeps its jobs and their progress.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/StaticEvent.h"
#include "progression/Job.h"

namespace QvLib {
class SFXGroup;
}
class JobKinds;
class JobPools;
struct JobPoolEntry;

class JobManager : public engine::Component {
  public:
    enum class JobSFX {
        JSFX_Complete = 0,
        JSFX_BannerReward = 1,
        JSFX_CostumeLevelUp = 2,
        JSFX_CostumeLevelUpNewRewards = 3
    };

    static constexpr const char* kJobsCompletedKey = "JobManager_JobsCompleted";
    static constexpr const char* kLastRefreshKey = "JobManager_LastRefreshTime";
    static constexpr const char* kForceOnboardingKey = "JobManager_forceOnboarding";
    static constexpr const char* kOnboardingPoolKey = "JobManager_onboardingPoolUsed";
    static constexpr int kRefreshHours = 3;
    static constexpr int kEarlyRefreshMinutes = 6;
    static constexpr int kEarlyRefreshRewards = 7;
    static constexpr int kMaxLevel = 999;

    static inline engine::StaticEvent<int> onJobLevelUpdateDelegate{"JobManager.onJobLevelUpdate"};

    JobManager() = default;
    // A copy (a template instantiated) carries the editor fields only; it builds its own pools.
    JobManager(const JobManager& other)
        : engine::Component(other),
          jobComplete_SFX(other.jobComplete_SFX),
          jobBannerReward_SFX(other.jobBannerReward_SFX),
          jobCostumeLevelUp_SFX(other.jobCostumeLevelUp_SFX),
          jobCostumeLevelUp_NewRewards_SFX(other.jobCostumeLevelUp_NewRewards_SFX) {}
    JobManager& operator=(const JobManager&) = delete;

    static JobManager* Instance();
    static void PlaySFX(JobSFX sfxVariant, float delay);

    std::shared_ptr<const QvLib::SFXGroup> jobComplete_SFX, jobBannerReward_SFX, jobCostumeLevelUp_SFX,
        jobCostumeLevelUp_NewRewards_SFX;

    Job* GetJob(int idx) const;
    Job* GetBannerJob() const;
    bool HasPendingReward() const;
    // True when every one of today's rewards is collected; hours and mins get the time left either way.
    bool WaitingForNextRefresh(int& hours, int& mins) const;
    // Ticks (100 ns) to the next refresh; 0 once it has passed.
    std::int64_t GetTimeUntilNextRefresh() const;
    int GetTotalJobsCompleted() const;
    int GetPlayerLevel() const;
    bool IsProgressingOnboardingJobs() const { return _usingOnboardingPool; }
    bool IsProgressingFirstHalfOnboardingJobs() const {
        return _usingOnboardingPool && _onboardingPoolUsed < 2;
    }
    bool OverrideEventBasedOnJob() const;
    bool OverrideTimerBasedOnJob() const;
    void JobWasCompleted();
    void OnGlobalRewardCollected();
    void CheckHasFinishedOnboarding();
    void Save();
    bool FeatureEnabled() const;
    // The job banner's payment: refused while playing, or for a job not complete or already paid. The
    // reward goes to the prize screen as job coins, owed in the wallet's backlog until picked up.
    bool CollectReward(int slot);

    int CurrentRefreshSeed() const { return _currentRefreshSeed; }
    std::int64_t LastRefreshTime() const { return _lastRefreshTime; }
    std::int64_t NextRefreshTime() const { return _nextRefreshTime; }
    int OnboardingPoolUsed() const { return _onboardingPoolUsed; }
    bool Initialized() const { return _initialized; }
    const std::vector<Job*>& TodaysJobs() const { return _todaysJobPool; }

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onQuit() override;

  private:
    using Pool = std::vector<std::unique_ptr<Job>>;

    void _InitializeOnboarding();
    void _BuildPools();
    Pool _BuildPool(const std::vector<JobPoolEntry>& entries);
    void _Roll();
    bool _UpdateTimers(bool force);
    int _ComputeSeed() const;
    void _DrawJobs(int seed);
    void _SyncJobs(bool update, bool forceReset);
    void _ActivateJobs();
    void _CheckForNewJobs(bool force);
    void _OnJobChanged(Job& job);
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);
    bool _AllRewardsCollected() const;

    std::shared_ptr<const JobKinds> _kinds;
    std::shared_ptr<const JobPools> _pools;
    Pool _engagementJobPool, _activityJobPool, _skilledJobPool, _onboardingJobPool, _onboardingJobPool2;
    std::vector<Job*> _todaysJobPool;
    bool _usingOnboardingPool = false;
    int _onboardingPoolUsed = -1;
    bool _initialized = false;
    std::int64_t _lastRefreshTime = 0;  // local ticks
    std::int64_t _nextRefreshTime = 0;
    int _currentRefreshSeed = 0;
};
