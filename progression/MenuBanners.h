// The menu's three banner rows: at every menu visit it chooses which banner, if any, fills each row
// (BannerChoice), fills the banners' data, slides the rows in one after another and out again. It
// also keeps the alert badges of the costume and jobs buttons.
#pragma once
#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "progression/BannerChoice.h"
#include "wardrobe/CostumeFlag.h"

namespace QvLib {
class SFXGroup;
}
class NewAlert;
class OpportunityBanner;
class OpportunityBanner_Ads;
class OpportunityBanner_AdTryCostume;
class OpportunityBanner_Job;
class OpportunityBanner_JobTimer;
class OpportunityBanner_Prize;
class OpportunityBanner_Rival;

class MenuBanners : public engine::Component, private BannerFacts {
  public:
    static constexpr float kRowStagger = 0.2f;

    engine::Handle<OpportunityBanner_Ads> banner_ad;
    engine::Handle<OpportunityBanner_AdTryCostume> banner_adTryCostume;
    engine::Handle<OpportunityBanner_Job> banner_job;
    engine::Handle<OpportunityBanner_JobTimer> banner_jobTimer;
    engine::Handle<OpportunityBanner_Rival> banner_rival;
    engine::Handle<OpportunityBanner_Prize> banner_prize;
    std::shared_ptr<const QvLib::SFXGroup> swipeSFX;
    engine::Handle<NewAlert> costumeButtonAlert, jobButtonAlert;

    BannerRows _rows;
    BannerKind _latestInteractedBanner = BannerKind::None;
    BannerChoice _choice;
    bool _isShowing = false;
    bool _newCostumeAvailable = false;
    CostumeFlag _newCostumeFlag = CostumeFlag::NONE;
    bool _newJobsAvailable = false;

    static MenuBanners* Instance();
    // The six banners, stacked between the menu's title and its buttons.
    static MenuBanners& Build(engine::World& world, engine::SceneObject& parent);

    void onCreated() override;

    static void ShowBanners();
    static void HideBanners();
    static void HideBanners(bool top, bool middle, bool bottom);
    static bool IsShowing();
    static void TransitionOut(bool startedGame);
    static void SetLatestInteractedBanner(BannerKind banner);
    static void SetJobAsLatestInteractedBanner() { SetLatestInteractedBanner(BannerKind::Job); }
    // The prize banner on its way back on its unlock face takes the bottom row again, unless the rows
    // have left meanwhile.
    static bool ReturnToRow(BannerKind banner);
    static bool CanInvokeContinueBanner() { return false; }
    static void ShowContinueBanner() {}
    static void OnNewCostumeUnlock(CostumeFlag flag);
    static void OnNewCostumeTierReached();
    static void DismissCostumeAlerts();
    static void OnNewJobsAvailable();
    static void DismissJobAlerts();
    static void OnGetPrize() {}
    static void ResetPrizeBannerChance() {}

    void TransitionIn();
    void _TransitionOut(bool startedGame);
    void _HideRows(bool top, bool middle, bool bottom);
    // Development and benchmarks: these rows slide in instead of a choice.
    void ShowRows(const BannerRows& rows);
    OpportunityBanner* BannerOf(BannerKind kind) const;
    const BannerRows& Rows() const { return _rows; }

  private:
    void _SetNewOpportunity();
    void _FillData();
    void _TransitionInBanners();
    void _HideEverything();
    void _CancelSlideIns();

    // What the choice asks.
    OnboardingState Onboarding() override;
    int Coins() override;
    bool TestMode() override;
    bool CanShow(BannerKind kind) override;
    bool PrizeUnlockable() override;
    bool JobRewardWaiting() override;
    bool RivalRewardWaiting() override;
    bool JobProgressed() override;
    bool JobPendingReward() override;
    bool FirstOnboardingPool() override;
    bool BannerHasJob() override;
    bool BannerJobOpen() override;
    bool RivalOpen() override;
    bool AllJobsRewarded() override;
};
