/*
 * Offers one costume that still has locked items as a rewarded try-on. Asking whether the banner
 * can be enabled already picks the costume and fills displayedCostume and costumeInfo, which the
 * later steps read: the slide in plays the prop's sound, a tap asks for the ad, and the completed
 * ad puts the costume on and opens the costume screen. When no costume is found displayedCostume
 * stays NONE, which turns a tap into a no-op.
 */
#include "progression/OpportunityBanner_AdTryCostume.h"

#include <algorithm>
#include <vector>

#include "core/AnalyticsReporter.h"
#include "core/LocMaster.h"
#include "core/UIFeedback.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "progression/BannerServices.h"
#include "progression/JobManager.h"
#include "progression/RoundControl.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/EquippableItem.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/WardrobeNames.h"

// Each call that gets past the two gates draws again at random, so asking twice can change the
// offer.
bool OpportunityBanner_AdTryCostume::BannerCanBeEnabled() {
    const JobManager* jobs = JobManager::Instance();
    if (!BannerServices::AdOffersAllowed() || (jobs && jobs->IsProgressingFirstHalfOnboardingJobs()))
        return false;
    return _FindCostume();
}

bool OpportunityBanner_AdTryCostume::_FindCostume() {
    // Cleared first, so a failed search leaves no earlier offer behind for Interact or
    // TransitionIn.
    displayedCostume = CostumeFlag::NONE;
    costumeInfo = nullptr;
    const CostumeFlag current = ItemManagement::GetCurrentCostumeFlag();
    engine::Log::info(std::string("Current Costume: ") + WardrobeNames::Name(current));
    const JobManager* jobs = JobManager::Instance();
    const int level = jobs ? jobs->GetTotalJobsCompleted() : 0;
    std::vector<CostumeFlag> locked, aboveLevel;
    for (const CostumeRef& costume : ItemManagement::AvailableCostumes()) {
        if (!costume) continue;
        for (const ItemRef& item : costume->requiredItems) {
            if (!item || item->IsUnlocked()) continue;
            // Pushed once per locked item, so a costume missing three items is in this list three
            // times and is drawn three times as often as one missing a single item.
            locked.push_back(costume->costumeFlag);
            if (!ItemManagement::PlayerMeetsItemLevel(item.get(), level))
                aboveLevel.push_back(costume->costumeFlag);
        }
    }
    // std::erase drops every copy of the flag, so the costume already worn is not offered.
    std::erase(locked, current);
    std::erase(aboveLevel, current);
    if (locked.empty()) return false;
    const std::vector<CostumeFlag>& from = aboveLevel.empty() ? locked : aboveLevel;
    const int pick = engine::Random::shared().below(static_cast<int>(from.size()));
    return UpdateDisplayedCostume(from[static_cast<std::size_t>(pick)]);
}

bool OpportunityBanner_AdTryCostume::UpdateDisplayedCostume(CostumeFlag flag) {
    const Costume* costume = ItemManagement::CostumeFromFlag(flag);
    // A costume without a preview picture is refused before any field is set, so
    // BannerCanBeEnabled answers false with NONE still in place.
    if (flag == CostumeFlag::NONE || !costume || costume->previewVisual.empty()) return false;
    displayedCostume = flag;
    costumeInfo = costume;
    if (engine::ui::UiImage* img = _previewImage.get()) img->setSprite(costume->previewVisual);
    if (engine::ui::UiText* t = _textField.get()) t->setText(LocMaster::GetText("BANNER_TRY"));
    return true;
}

void OpportunityBanner_AdTryCostume::onFrame() {
    OpportunityBanner::onFrame();
    if (displayedCostume != CostumeFlag::NONE)
        if (engine::ui::UiText* t = _textField.get()) t->setText(LocMaster::GetText("BANNER_TRY"));
}

void OpportunityBanner_AdTryCostume::TransitionIn() {
    OpportunityBanner::TransitionIn();
    if (!costumeInfo) return;
    if (const ItemRef prop = costumeInfo->GetItem(ItemType::IT_Prop); prop && prop->onSelectSFX)
        prop->onSelectSFX->Play();
}

void OpportunityBanner_AdTryCostume::Interact() {
    if (displayedCostume == CostumeFlag::NONE) return;
    AnalyticsReporter::RecordEvent(AnalyticsReporter::CustomEvent::Banner_CostumeTry);
    UIFeedback::SFX(true, false);
    // The banner may be gone by the time the ad completes; the handle then yields null and the
    // callback does nothing.
    const engine::Handle<OpportunityBanner_AdTryCostume> self(this);
    BannerServices::ShowRewardedAd([self] {
        if (OpportunityBanner_AdTryCostume* b = self.get()) b->AdCompleted();
    });
}

void OpportunityBanner_AdTryCostume::AdCompleted() {
    TransitionOut();
    const Costume* costume = ItemManagement::CostumeFromFlag(displayedCostume);
    if (!costume) return;
    if (RoundControl* round = RoundControl::Current()) round->ClearRoad();
    // Worn for the try only: nothing is unlocked.
    for (const ItemRef& item : costume->requiredItems)
        if (item) ItemManagement::EquipItem(item.get(), false, false);
    // An installed hook takes the place of the customization panel and is told which costume to
    // open on.
    if (BannerServices::openCostumeScreenOnTry) {
        BannerServices::openCostumeScreenOnTry(displayedCostume);
    } else if (CustomizationPanel* panel = CustomizationPanel::_Instance()) {
        panel->ShowCostumeScreenFromTryAd();
    }
    engine::Log::info("Trying a costume");
}
