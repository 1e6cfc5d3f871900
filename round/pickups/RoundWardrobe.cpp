/*
 * Assembles the coin rain, prize flow, costume screen and coin counter for a round and wires them
 * to the game mode. Build registers the templates first, since the mode, the rain and the emitters
 * fetch them by name. Stage then packs what the prize flow needs from the round into callbacks,
 * FillCostumeStage reuses some of them for the costume screen, and BuildWardrobe creates the
 * objects and links them. Callbacks that need the mode or the rain hold handles, not references,
 * so a call after either is gone finds an empty handle and falls back.
 */
#include "round/pickups/RoundWardrobe.h"

#include <string>

#include "core/VersionOptions.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "progression/AchievementMission.h"
#include "progression/AchievementMissionManager.h"
#include "progression/CostumeScreenView.h"
#include "progression/MenuButtons.h"
#include "progression/AdRewarded.h"
#include "progression/BannerServices.h"
#include "progression/InputProtectionPanel.h"
#include "progression/JobManager.h"
#include "progression/MenuBanners.h"
#include "progression/OnboardingManager.h"
#include "progression/SettingsMenu.h"
#include "progression/UI.h"
#include "round/CoinCounter.h"
#include "round/CollectableObject.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "round/InGameUI.h"
#include "round/SmoothCamera.h"
#include "traffic/emergencies/CameraShake.h"
#include "round/TriggerCollectableRain.h"
#include "round/camera/CameraFlash.h"
#include "round/conductor/ConductorContent.h"
#include "round/pickups/PickupTemplates.h"
#include "round/throwables/Throwables.h"
#include "wardrobe/CostumePhoto.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CostumeSkillManager.h"
#include "wardrobe/CustomizationButton.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/GiftExplodeSystem.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/ItemModels.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/PrizeScreenView.h"
#include "wardrobe/PrizeVendor_UI.h"

using BriskoTools::GameState;
using engine::Vec3;

namespace {

std::shared_ptr<const QvLib::SFXGroup> Sfx(const char* name) {
    return QvLib::SFXGroup::LoadNamed(name);
}

// Needs the coin template registered, as it is fetched by name here.
TriggerCollectableRain& BuildRain(engine::World& world) {
    engine::SceneObject& obj = world.create("CoinRain");
    auto& rain = obj.add<TriggerCollectableRain>();
    engine::SceneObject& locator = world.create("RainLocator", &obj);
    locator.transform().setPosition(Vec3(0.0f, RoundWardrobe::kRainHeight, 0.0f));
    rain.locator = locator;
    rain.objectToRain = world.findTemplate(PickupTemplates::kCoin);
    rain.coinSpawnMelody = Sfx("Combo");
    rain.coinSpawnSFX = Sfx("PickupSpawn");
    rain.coinFallSFX = Sfx("CoinTink");
    return rain;
}

void DropGiftBox(bool clothing, const Vec3& at, float yaw, float burstAfter) {
    engine::SceneObject* templ =
        engine::Scene::findTemplate(clothing ? PickupTemplates::kCostumeBox : PickupTemplates::kGiftBox);
    if (!templ) return;
    // Made inactive, so isDud is already set when the box becomes active.
    engine::SceneObject& box = engine::Scene::instantiate(*templ, at, engine::math::euler(Vec3(0.0f, yaw, 0.0f)),
                                                         nullptr, false);
    // The prize's box is only to look at: taps pass through it.
    if (auto* c = box.get<CollectableObject>()) c->isDud = true;
    box.setActive(true);
    // A negative burstAfter sets no burst; 0 or more is passed on as the delay. It has to stay
    // below the 5 seconds after which the box is removed.
    if (auto* c = box.get<CollectableObject>(); c && burstAfter >= 0.0f) c->DelayExplode(burstAfter);
    engine::destroyAfter(box, 5.0f);
}

// The mode and rain are turned into handles because the stage is kept by the flow and outlives
// this call.
PrizeStage Stage(GameMode_Zorvik& mode, TriggerCollectableRain& rain) {
    const engine::Handle<GameMode_Zorvik> m(mode);
    const engine::Handle<TriggerCollectableRain> r(rain);
    PrizeStage s;
    s.lockInput = [](bool on) { GameMode_Zorvik::inputLocked = on; };
    s.rainCoins = [r](int coins, bool sfx, int multiplesOf) {
        if (TriggerCollectableRain* live = r.get()) {
            live->TriggerRain(coins, sfx, multiplesOf, true);
        } else {
            // With no rain left to drop them, the coins go to the panel directly so the prize is
            // not lost.
            CustomizationPanel::AddPrizeCoin(coins);
        }
    };
    s.dropGiftBox = DropGiftBox;
    s.roundEnding = [m] { return m && m->gameState == GameState::GS_ENDING; };
    // Yes in the idle and ending states only; with the mode gone the answer is no.
    s.menuMayReturn = [m] { return m && (m->gameState == GameState::GS_IDLE || m->gameState == GameState::GS_ENDING); };
    s.resetRagdoll = [m] {
        // One null covers both a mode that is gone and a mode without a conductor; the camera
        // calls below use the same pattern.
        if (Conductor_Static* c = m ? m->conductor.get() : nullptr) c->ResetRagdoll();
    };
    s.triggerRagdoll = [m] {
        if (Conductor_Static* c = m ? m->conductor.get() : nullptr) c->TriggerRagdoll(c->transform().position(), 0.0f);
    };
    s.resetView = [m] {
        if (SmoothCamera* cam = m ? m->camera.get() : nullptr) cam->ResetView();
    };
    s.zoomCamera = [m](float multiplier, float seconds) {
        if (SmoothCamera* cam = m ? m->camera.get() : nullptr) cam->TriggerLinearZoom(multiplier, seconds);
    };
    s.forceZoom = [m](float multiplier) {
        if (SmoothCamera* cam = m ? m->camera.get() : nullptr) cam->ForceSetOrthographicScaleMultiplier(multiplier);
    };
    s.shakeCamera = [] {
        // Searched for at each call, so a scene without a CameraShake just gets no shake.
        if (CameraShake* shake = engine::Scene::findFirst<CameraShake>()) shake->Add();
    };
    // The card's state when the menu's screens took it away, to put it back as it was.
    auto cardWasShown = std::make_shared<bool>(false);
    // Shares cardWasShown with showGameOverPanel: both lambdas hold the same bool through the
    // shared_ptr, so it lives as long as either.
    s.dismissRoundUI = [m, cardWasShown] {
        UI* ui = m ? m->gameUI.get() : nullptr;
        if (!ui) return;
        // The card has to be read before DismissGameOverUI takes it away, or it would count as not
        // shown and would not be put back.
        const RoundDisplay* display = ui->inGameUI.get();
        *cardWasShown = display && display->GameOverShown();
        ui->DismissGameOverUI();
        ui->DismissMenuItems(true);
        MenuBanners::HideBanners();
        // No second shop or prize while one is on screen.
        InGameUI::HidePrizeVendor();
    };
    // Undoes the dismissal except for the card, which showGameOverPanel brings back by itself.
    s.showMenuItems = [m] {
        if (UI* ui = m ? m->gameUI.get() : nullptr) ui->ShowMenuItems(true);
        MenuBanners::ShowBanners();
        InGameUI::TryShowPrizeVendor(false);
    };
    s.showGameOverPanel = [m, cardWasShown] {
        UI* ui = m ? m->gameUI.get() : nullptr;
        // The cast gives null for a display that is not an InGameUI, and the card is then left
        // alone.
        auto* display = ui ? dynamic_cast<InGameUI*>(ui->inGameUI.get()) : nullptr;
        if (display && *cardWasShown) display->ShowGameOverPanel();
    };
    // The double and reroll offers are rewarded ads: the settings, the ad service and onboarding allow them.
    s.offersAllowed = [] { return BannerServices::AdOffersAllowed(); };
    s.rewardedAdReady = [] {
        const JobManager* jobs = JobManager::Instance();
        // A missing job manager does not block ads; first-half onboarding jobs in progress do,
        // whatever the checks below say.
        if (jobs && jobs->IsProgressingFirstHalfOnboardingJobs()) return false;
        // All three must hold. The first asks whether the service is initialised, not whether an
        // ad is loaded.
        return engine::Ads::service().isInitialised() &&
               OnboardingManager::CurrentStateAllowsFeature(OnboardingState::OS_2_AdRewards) &&
               !SettingsMenu::REWARDED_ADS_DISABLED_SETTING();
    };
    // The one rewarded-ad path, as the menu banners use it.
    s.playRewardedAd = [](std::function<void()> reward, std::function<void()> noReward) {
        AdRewarded::Play(std::move(reward), std::move(noReward));
    };
    s.itemUnboxed = [] { OnboardingManager::ProgressState(OnboardingState::OS_1_UnlockItems); };
    s.showCostumeScreen = [](const EquippableItem* item) {
        if (CostumeScreen* screen = CostumeScreen::Instance()) screen->Show(item);
    };
    return s;
}

// Fills what the costume screen asks of the layers above it; its view has set the photo's entry.
void FillCostumeStage(CostumeScreen::Stage& s, const PrizeStage& prize) {
    s.inputBlocked = [] { return InputProtectionPanel::IsEnabled(); };
    s.setInputBlocker = [](bool on) { InputProtectionPanel::SetEnabled(on, false); };
    s.resetRagdoll = prize.resetRagdoll;
    // A show that ended, watched or skipped, lends the selection; one that brings nothing lends nothing.
    s.playRewardedAd = [](std::function<void()> reward) { AdRewarded::Play(std::move(reward)); };
    s.dismissCostumeAlerts = [] { MenuBanners::DismissCostumeAlerts(); };
    s.missionProgress = [](CostumeFlag flag) -> std::optional<std::string> {
        const AchievementMission* am = AchievementMissionManager::GetAchievementMissionFromFlag(flag);
        // No value tells a costume without a mission apart from one whose progress text is empty.
        if (!am) return std::nullopt;
        return am->GetLocalizedProgressString();
    };
    s.showSettings = [] { SettingsMenu::ShowFromCostumeScreen(); };
    // The copy shares the cardWasShown flag, so a card dismissed by the costume screen can still
    // be restored by the prize stage's showGameOverPanel.
    s.dismissMenu = prize.dismissRoundUI;
}

// The game's camera flash on the costume screen's white, for the instant photo.
void AttachPhotoFlash(CostumeScreen& screen) {
    engine::SceneObject* white = screen.object().find(CostumeScreenView::kFlashName);
    CostumePhoto* photo = screen._photo.get();
    // Without the white object or the photo there is no flash, and the photo's hook stays as it
    // was.
    if (!white || !photo) return;
    auto& flash = white->add<CameraFlash>();
    // The object found by name must carry a UiImage, as it is dereferenced here.
    flash.flashImage = *white->get<engine::ui::UiImage>();
    // The hook could be called after the flash object is gone, so it keeps a handle.
    const engine::Handle<CameraFlash> h(flash);
    photo->host.TriggerFlash = [h](float seconds) {
        if (CameraFlash* f = h.get()) f->TriggerFlash(seconds);
    };
}

void BuildWardrobe(engine::World& world, GameMode_Zorvik& mode, std::shared_ptr<const VersionOptions> edition,
                   PrizeStage stage) {
    engine::SceneObject& obj = world.create("Wardrobe");
    obj.add<CostumeSkillManager>();
    obj.add<ItemManagement>().edition = std::move(edition);
    obj.add<CustomizationPanel>();
    auto& flow = obj.add<PrizeFlow>();
    auto& gift = GiftExplodeSystem::Build(world, obj);
    flow._prizeExplodeSystem = gift;
    flow._prizeScreen = PrizeScreenView::Build(world, gift);
    flow.coinItem = engine::Resources::loadAsset<EquippableItem>(ItemModels::kCoinItem);
    flow.badgeItem = engine::Resources::loadAsset<EquippableItem>(ItemModels::kBadgeItem);
    flow._prizeOpen = Sfx("GiftOpen");
    flow.coinCounterBlipSFX = Sfx("CoinTink");
    flow.doubledCoinSFX = Sfx("Combo");
    flow.doubledCoinCheerSFX = Sfx("ScoreDing");
    flow.giftSpawnSFX = Sfx("PickupSpawn");
    flow.giftFallSFX = Sfx("ThrowWhoosh");
    flow.giftHitSFX = Sfx("ThrowBounce");
    flow.coinHitSFX = Sfx("CoinPickup");
    flow.giftDismissSFX = Sfx("Pop");
    CostumeScreen& screen = CostumeScreenView::Build(world, ConductorContent::kCostumeScreenModel);
    // Has to come before stage is moved further down, after which its callbacks cannot be relied
    // on.
    FillCostumeStage(screen.stage, stage);
    screen._postProcessVolume = mode._postProcessVolume;
    AttachPhotoFlash(screen);
    auto* panel = obj.get<CustomizationPanel>();
    panel->_costumeScreen = screen;
    // The menu button is optional: each link of the chain may be missing, and then the panel is
    // given no button. When it is there, the two point at each other.
    if (UI* ui = mode.gameUI.get())
        if (MenuButtons* menu = ui->menuButtons.get())
            if (CustomizationButton* button = menu->customizationButton.get()) {
                button->customizationPanel = obj;
                panel->customizationButton = *button;
            }
    // Moved in once the costume screen has copied its share, and before the vendor is built on the
    // flow.
    flow.stage = std::move(stage);
    PrizeVendor_UI::Build(world, flow);
}

}  // namespace

void RoundWardrobe::Build(engine::World& world, GameMode_Zorvik& mode, InGameUI& inGameUI,
                          std::shared_ptr<const VersionOptions> edition) {
    // A null edition becomes a default one, since it is dereferenced just below.
    if (!edition) edition = std::make_shared<const VersionOptions>();
    ItemModels::RegisterAll(world, *edition);
    // The emitters and the mode's three pick-ups are looked up by name, so this comes before both.
    PickupTemplates::RegisterAll(world);
    PickupTemplates::AttachEmitters(world);
    Throwables::RegisterAll(world);
    mode.coinObject = PickupTemplates::Find(world, PickupTemplates::kCoin);
    mode.gemObject = PickupTemplates::Find(world, PickupTemplates::kGem);
    mode.candyObject = PickupTemplates::Find(world, PickupTemplates::kCandy);
    TriggerCollectableRain& rain = BuildRain(world);
    mode.coinRainEvent = rain;
    // edition is moved away here, so nothing after this line may read it. The rain has to exist by
    // now, as the stage takes a handle to it.
    BuildWardrobe(world, mode, std::move(edition), Stage(mode, rain));
    inGameUI.coinCounter = CoinCounter::Build(world, inGameUI.object()).panel;
    // Out until the menu or the round calls it in.
    inGameUI.SlideCoinCounter(false);
}
