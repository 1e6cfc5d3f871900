/*
 * Shows the current rival's score as a target and pays a coin reward once it is beaten. BuildFaces
 * creates the widgets whose handles the other methods fill. LoadDataFromRival keeps its own copy
 * of the rival in _rival and picks the progressing or the completed face from it.
 * BannerCanBeEnabled asks BannerServices for the rival instead, while the payment works on the
 * copy, then clears it and switches the banner off.
 */
#include "progression/OpportunityBanner_Rival.h"

#include <string>

#include "core/AnalyticsReporter.h"
#include "core/ConductorVO.h"
#include "core/LocMaster.h"
#include "core/UIFeedback.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiRect.h"
#include "progression/BannerWidgets.h"
#include "progression/HubEvents.h"
#include "progression/RivalData.h"
#include "progression/ScreenWidgets.h"
#include "progression/JobManager.h"
#include "progression/Job_UI.h"
#include "progression/MenuBanners.h"
#include "progression/OnboardingManager.h"

namespace {

void SetActive(const engine::Handle<engine::SceneObject>& h, bool on) {
    if (engine::SceneObject* o = h.get()) o->setActive(on);
}

std::string Struck(const std::string& text, bool struck) {
    return struck ? "<s>" + text + "</s>" : text;
}

}  // namespace

void OpportunityBanner_Rival::BuildFaces(engine::World& world) {
    engine::SceneObject& root = object();
    _profilePicField = BannerWidgets::Picture(world, *this, root, "emoji:1F642");
    defaultGCPic = engine::ui::Sprite::named("emoji:1F642");
    _prefixField = BannerWidgets::Text(world, root, 36.0f, 70.0f, 36);
    _suffixField = BannerWidgets::Text(world, root, -42.0f, 70.0f, 52);
    // A thin red bar, turned by 35 degrees below, that crosses out the picture; RefreshTexts shows
    // it only for a beaten rival.
    engine::SceneObject& cross = ScreenWidgets::Node(world, root, "Strike", engine::Vec2(0.0f, 0.5f),
                                                     engine::Vec2(95.0f, 0.0f), engine::Vec2(160.0f, 14.0f));
    auto& line = cross.add<engine::ui::UiImage>();
    line.setSprite("RoundedRect");
    line.setColor(engine::Color{0.9f, 0.2f, 0.2f, 1.0f});
    // The bar is decoration, so it must not swallow taps meant for what lies under it.
    line.setCatchesTaps(false);
    cross.get<engine::ui::UiRect>()->setRotationZ(-35.0f);
    profilePicStrikethrough = cross;
    // The buttons keep these callbacks, so they capture a handle and not a bare pointer: a tap
    // after the banner is gone finds null and does nothing.
    const engine::Handle<OpportunityBanner_Rival> h(this);
    // The label is fixed when the faces are built and comes from kReward; the payment reads the
    // reward of the loaded rival.
    const std::string reward = "+" + std::to_string(RivalData::kReward) + " <sprite=15>";
    engine::SceneObject& progressing = BannerWidgets::Face(world, root, "Progressing");
    BannerWidgets::QuietButton(world, progressing, "Button", [h] {
        if (auto* b = h.get()) b->OnClick_Progressing();
    }).setText(reward);
    engine::SceneObject& completed = BannerWidgets::Face(world, root, "Completed");
    BannerWidgets::ActionButton(world, completed, *this, "Button", [h] {
        if (auto* b = h.get()) b->OnClick_Complete();
    }).setText(reward);
    buttonProgressing = progressing;
    buttonCompleted = completed;
}

void OpportunityBanner_Rival::LoadDataFromRival(const std::optional<BannerRival>& rival) {
    // Stored even when there is no rival, so an earlier one can no longer be collected:
    // WaitingToCollectReward reads this copy.
    _rival = rival;
    if (!rival || !rival->hasRival) {
        engine::Log::info("No rival to visualize");
        object().setActive(false);
        return;
    }
    RefreshTexts();
    // Both faces go off first, because the banner can be loaded again with another rival and only
    // one face may show. A rival already paid leaves both off.
    SetActive(buttonCompleted, false);
    SetActive(buttonProgressing, false);
    if (rival->hasCollectedReward) {
        object().setActive(false);
        return;
    }
    SetActive(rival->hasBeatRival ? buttonCompleted : buttonProgressing, true);
    object().setActive(true);
}

void OpportunityBanner_Rival::RefreshTexts() {
    const bool beaten = _rival && _rival->hasBeatRival;
    if (engine::ui::UiText* t = _prefixField.get())
        t->setText(Struck(LocMaster::GetText("JOBS_RIVALS_01"), beaten));
    if (engine::ui::UiImage* img = _profilePicField.get())
        img->setSprite(_rival && _rival->picture ? _rival->picture : defaultGCPic);
    // A score of 120 reads "120", or "<s>120</s>" once beaten; without a rival it reads 0.
    if (engine::ui::UiText* t = _suffixField.get())
        t->setText(Struck(std::to_string(_rival ? _rival->score : 0), beaten));
    SetActive(profilePicStrikethrough, beaten);
}

// The rival waits until onboarding is through: no onboarding jobs in progress and the stage
// exactly OS_2_AdRewards.
bool OpportunityBanner_Rival::BannerCanBeEnabled() {
    const JobManager* jobs = JobManager::Instance();
    if (jobs && jobs->IsProgressingOnboardingJobs()) return false;
    // Asked for anew and only tested; _rival stays as it was, so enabling the banner doesn't load
    // its data.
    const std::optional<BannerRival> rival = BannerServices::CurrentRival();
    return rival && rival->hasRival && !rival->hasCollectedReward &&
           OnboardingManager::CurrentState() == OnboardingState::OS_2_AdRewards;
}

bool OpportunityBanner_Rival::CanPlayTransitionInSFX() {
    return WaitingToCollectReward();
}

bool OpportunityBanner_Rival::WaitingToCollectReward() const {
    return _rival && _rival->hasRival && _rival->hasBeatRival && !_rival->hasCollectedReward;
}

void OpportunityBanner_Rival::OnClick_Complete() {
    // Also guards the access to _rival below, which has no check of its own:
    // WaitingToCollectReward is true only when a rival is held.
    if (!WaitingToCollectReward() || HubEvents::State() == BriskoTools::GameState::GS_PLAYING) {
        UIFeedback::SFX(false, true);
        return;
    }
    ConductorVO::Play(ConductorVO::Line::congrats);
    engine::Log::info("Rewarding the player with something..");
    UIFeedback::SFX(true, false);
    const int reward = _rival->reward;
    _rival->hasCollectedReward = true;
    // Marked paid before the prize shows, so a second tap or a killed game never pays twice.
    BannerServices::RivalRewarded();
    if (JobManager* jobs = JobManager::Instance()) jobs->Save();
    if (Job_UI* screen = Job_UI::Instance(); screen && screen->IsShowing()) screen->HideOnlyLocalUI();
    BannerServices::ShowCoinPrize(CoinRewardInfo(CoinRewardInfo::CoinRewardSource::CRS_RIVAL, reward));
    MenuBanners::SetLatestInteractedBanner(BannerKind::Rival);
    // With the copy gone WaitingToCollectReward stays false until LoadDataFromRival brings another
    // rival.
    _rival.reset();
    object().setActive(false);
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Banner_Rival);
}

void OpportunityBanner_Rival::OnClick_Progressing() {
    engine::Log::info("Job is in progress, nothing to do.");
    UIFeedback::SFX(false, true);
}

void OpportunityBanner_Rival::OnClick_Collected() {
    engine::Log::info("Job is finished, nothing to do.");
    UIFeedback::SFX(false, true);
}

void OpportunityBanner_Rival::Interact() {
    // Gives only the tap sound; the payment belongs to OnClick_Complete.
    if (BannerCanBeEnabled()) UIFeedback::SFX(true, false);
}
