// The banners' places and faces on the menu canvas.
#include <string>

#include "core/LocFieldInstance.h"
#include "core/LocMaster.h"
#include "core/OpportunityBanner.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/BannerWidgets.h"
#include "progression/MenuBanners.h"
#include "progression/OpportunityBanner_AdTryCostume.h"
#include "progression/OpportunityBanner_Ads.h"
#include "progression/OpportunityBanner_Job.h"
#include "progression/OpportunityBanner_JobTimer.h"
#include "progression/OpportunityBanner_Prize.h"
#include "progression/OpportunityBanner_Rival.h"
#include "progression/ScreenWidgets.h"

using engine::Vec2;
using namespace BannerWidgets;

namespace {

// Between the title and the buttons: three rows of 190 with 40 between them.
constexpr float kRowGap = kHeight + 40.0f;
// Shifts the whole column 20 units below the middle of the parent.
constexpr float kColumnCentre = -20.0f;
const engine::Color kGreyBox{0.55f, 0.56f, 0.6f, 1.0f};

// Makes the part the banners share: a root strip at height y in the column, the banner component
// on it, its opportunity type and a handle to the strip's own image. The builders below add the
// contents.
template <class Kind>
Kind& Strip(engine::World& world, engine::SceneObject& column, const char* name, float y,
            OpportunityType type) {
    engine::SceneObject& root = Root(world, column, name, y);
    auto& banner = root.add<Kind>();
    banner.opportunityType = type;
    banner.image = engine::Handle<engine::ui::UiImage>(root.get<engine::ui::UiImage>());
    return banner;
}

// Button callbacks capture this handle instead of a reference, so a press after the banner has
// gone finds null and does nothing.
template <class Kind>
engine::Handle<Kind> H(Kind& k) {
    return engine::Handle<Kind>(&k);
}

void BuildAd(engine::World& world, engine::SceneObject& column, MenuBanners& m) {
    // Uses the same height as the costume banner in BuildTry. The two would cover each other if
    // shown together, so they have to take turns in the top row.
    auto& ad = Strip<OpportunityBanner_Ads>(world, column, "Banner_CoinAd", kRowGap, OpportunityType::OT_Ads);
    Picture(world, ad, ad.object(), "emoji:1F4B0");
    Text(world, ad.object()).object().add<LocFieldInstance>()._LOC_ID = "BANNER_COIN_AD";
    auto h = H(ad);
    ActionButton(world, ad.object(), ad, "Watch", [h] {
        // The label is put together from kRewardCoins, so it follows a change of that constant.
        if (auto* b = h.get()) b->Interact();
    }).setText("+" + std::to_string(OpportunityBanner_Ads::kRewardCoins) + " <sprite=15>");
    m.banner_ad = ad;
}

void BuildTry(engine::World& world, engine::SceneObject& column, MenuBanners& m) {
    auto& tryAd = Strip<OpportunityBanner_AdTryCostume>(world, column, "Banner_TryCostume", kRowGap,
                                                        OpportunityType::OT_Ads);
    // The picture and text are handed to the banner, and no wording is set here, unlike the coin
    // ad with its fixed text id.
    tryAd._previewImage = Picture(world, tryAd, tryAd.object(), "emoji:1F3A9");
    tryAd._textField = Text(world, tryAd.object());
    auto h = H(tryAd);
    ActionButton(world, tryAd.object(), tryAd, "Watch", [h] {
        if (auto* b = h.get()) b->Interact();
    }).setText("<sprite=5>");
    m.banner_adTryCostume = tryAd;
}

void BuildJob(engine::World& world, engine::SceneObject& column, MenuBanners& m) {
    // Job, timer and rival banners are all built at height 0, so the middle row has room for one
    // of them at a time.
    auto& job =
        Strip<OpportunityBanner_Job>(world, column, "Banner_Job", 0.0f, OpportunityType::OT_ThingToDo);
    Picture(world, job, job.object(), "emoji:1F4CB");
    job._textField = Text(world, job.object());
    auto h = H(job);
    engine::SceneObject& progressing = Face(world, job.object(), "Progressing");
    // The list gets the progressing label first and the completed label second; keep that order if
    // code goes by index. The collected button has a fixed label and stays out of the list.
    job.rewardButtonStrings.emplace_back(QuietButton(world, progressing, "Button", [h] {
        if (auto* b = h.get()) b->OnClick_Progressing();
    }));
    engine::SceneObject& completed = Face(world, job.object(), "Completed");
    job.rewardButtonStrings.emplace_back(ActionButton(world, completed, job, "Button", [h] {
        if (auto* b = h.get()) b->OnClick_Complete();
    }));
    engine::SceneObject& collected = Face(world, job.object(), "Collected");
    QuietButton(world, collected, "Button", [h] {
        if (auto* b = h.get()) b->OnClick_Collected();
    }).setText("<sprite=3>");
    // The picture and text sit on the strip itself and are shared, so switching between these
    // three faces changes just the button.
    job.buttonProgressing = progressing;
    job.buttonCompleted = completed;
    job.buttonCollected = collected;
    m.banner_job = job;
}

void BuildTimer(engine::World& world, engine::SceneObject& column, MenuBanners& m) {
    auto& timer =
        Strip<OpportunityBanner_JobTimer>(world, column, "Banner_JobTimer", 0.0f, OpportunityType::OT_Other);
    Picture(world, timer, timer.object(), "emoji:23F0");
    auto& text = Text(world, timer.object());
    // No button: the text has the strip to itself.
    text.object().get<engine::ui::UiRect>()->setSizeDelta(Vec2(700.0f, kHeight - 30.0f));
    timer.textElement = text;
    m.banner_jobTimer = timer;
}

void BuildRival(engine::World& world, engine::SceneObject& column, MenuBanners& m) {
    auto& rival =
        Strip<OpportunityBanner_Rival>(world, column, "Banner_Rival", 0.0f, OpportunityType::OT_ThingToDo);
    // This banner builds its own faces, so nothing but the strip is made here.
    rival.BuildFaces(world);
    m.banner_rival = rival;
}

void BuildPrize(engine::World& world, engine::SceneObject& column, MenuBanners& m) {
    auto& prize = Strip<OpportunityBanner_Prize>(world, column, "Banner_Prize", -kRowGap,
                                                 OpportunityType::OT_ThingToGet);
    auto h = H(prize);
    // Here the picture and text belong to the face, unlike in the job banner, so progress and
    // unlock swap as a whole. Each has its own text handle, and their buttons call different
    // methods.
    engine::SceneObject& progress = Face(world, prize.object(), "Progress");
    auto& grey = Picture(world, prize, progress, "emoji:1F381");
    // The same picture as on the unlock face, tinted grey to mark the prize as not yet available.
    grey.setColor(kGreyBox);
    prize.unavailableBoxImage = grey;
    prize._textField = Text(world, progress);
    QuietButton(world, progress, "Button", [h] {
        if (auto* b = h.get()) b->LockedInteract();
    }).setText("<sprite=15>");
    engine::SceneObject& unlock = Face(world, prize.object(), "Unlock");
    prize.availableBoxImage = Picture(world, prize, unlock, "emoji:1F381");
    prize._unlockedField = Text(world, unlock);
    ActionButton(world, unlock, prize, "Button", [h] {
        if (auto* b = h.get()) b->Interact();
    }).setText("100 <sprite=15>");
    // Starts on the progress face; with both faces active they would be drawn over each other.
    unlock.setActive(false);
    prize.progressUI = progress;
    prize.unlockUI = unlock;
    m.banner_prize = prize;
}

}  // namespace

MenuBanners& MenuBanners::Build(engine::World& world, engine::SceneObject& parent) {
    engine::SceneObject& obj = world.create("MenuBanners", &parent);
    auto& column = obj.add<engine::ui::UiRect>();
    column.setAnchors(Vec2(0.0f, 0.5f), Vec2(1.0f, 0.5f));
    // Spans the parent's width less 40 on either side. With rows of 190 the pitch is 230, so the
    // column runs from -365 to 325 around the parent's middle, which is 690 or three pitches high.
    column.setOffsets(Vec2(40.0f, kColumnCentre - 1.5f * kRowGap),
                      Vec2(-40.0f, kColumnCentre + 1.5f * kRowGap));
    // Added before the builders run, because each of them stores its banner's handle in it. A
    // banner whose handle is not set is skipped by BannerOf's callers.
    auto& m = obj.add<MenuBanners>();
    BuildAd(world, obj, m);
    BuildTry(world, obj, m);
    BuildJob(world, obj, m);
    BuildTimer(world, obj, m);
    BuildRival(world, obj, m);
    BuildPrize(world, obj, m);
    m.swipeSFX = QvLib::SFXGroup::LoadNamed("UI_Tab");
    return m;
}
