#include "round/pickups/RoundWardrobe.h"

#include <string>

#include "core/VersionOptions.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "progression/AchievementMission.h"
#include "progression/AchievementMissionManager.h"
#include "progression/CostumeScreenView.h"
#include "progression/MenuButtons.h"
#include "progression/AdRewarded.h"
#include "progression/BannerServices.h"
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
#include "round/conductor/ConductorContent.h"
#include "round/pickups/PickupTemplates.h"
#include "round/throwables/Throwables.h"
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
    engine::SceneObject& box = engine::Scene::instantiate(*templ, at, engine::math::euler(Vec3(0.0f, yaw, 0.0f)),
                                                         nullptr, false);
    // The prize's box is only to look at: taps pass through it.
    if (auto* c = box.get<CollectableObject>()) c->isDud = true;
    box.setActive(true);
    if (auto* c = box.get<CollectableObject>(); c && burstAfter >= 0.0f) c->DelayExplode(burstAfter);
    engine::destroyAfter(box, 5.0f);
}

// Until the ad service has started, the prize screen's offers reward at once; after that the reward
// waits for a completed show, and a failed load or show brings none.
void PlayRewardedAd(std::function<void()> reward, std::function<void()> noReward) {
    AdRewarded* ad = AdRewarded::Instance();
    if (!ad || !engine::Ads::service().isInitialised()) {
        engine::Log::info("[ PrizeFlow ] No rewarded ad to show; the reward comes at once.");
        reward();
        return;
    }
    auto none = [noReward](const std::string& why) {
        engine::Log::warning("[ PrizeFlow ] The rewarded ad brought no reward: " + why);
        if (noReward) noReward();
    };
    // A fresh load first: a placement that cannot fill gives the screen back at once.
    const engine::Handle<AdRewarded> placement(ad);
    engine::Ads::service().load(
        ad->GetAdUnitID(), [placement, reward, none](engine::AdLoadResult result, const std::string& message) {
            AdRewarded* a = placement.get();
            if (!a || result != engine::AdLoadResult::Loaded) {
                none("not loaded (" + message + ")");
                return;
            }
            a->callback = reward;
            a->noRewardCallback = [none] { none("the show failed"); };
            a->ShowAd();
        });
}

PrizeStage Stage(GameMode_Zorvik& mode, TriggerCollectableRain& rain) {
    const engine::Handle<GameMode_Zorvik> m(mode);
    const engine::Handle<TriggerCollectableRain> r(rain);
    PrizeStage s;
    s.lockInput = [](bool on) { GameMode_Zorvik::inputLocked = on; };
    s.rainCoins = [r](int coins, bool sfx, int multiplesOf) {
        if (TriggerCollectableRain* live = r.get()) {
            live->TriggerRain(coins, sfx, multiplesOf, true);
        } else {
            CustomizationPanel::AddPrizeCoin(coins);
        }
    };
    s.dropGiftBox = DropGiftBox;
    s.roundEnding = [m] { return m && m->gameState == GameState::GS_ENDING; };
    s.menuMayReturn = [m] { return m && (m->gameState == GameState::GS_IDLE || m->gameState == GameState::GS_ENDING); };
    s.resetRagdoll = [m] {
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
        if (CameraShake* shake = engine::Scene::findFirst<CameraShake>()) shake->Add();
    };
    // The card's state when the menu's screens took it away, to put it back as it was.
    auto cardWasShown = std::make_shared<bool>(false);
    s.dismissRoundUI = [m, cardWasShown] {
        UI* ui = m ? m->gameUI.get() : nullptr;
        if (!ui) return;
        const RoundDisplay* display = ui->inGameUI.get();
        *cardWasShown = display && display->GameOverShown();
        ui->DismissGameOverUI();
        ui->DismissMenuItems(true);
        MenuBanners::HideBanners();
        // No second shop or prize while one is on screen.
        InGameUI::HidePrizeVendor();
    };
    s.showMenuItems = [m] {
        if (UI* ui = m ? m->gameUI.get() : nullptr) ui->ShowMenuItems(true);
        MenuBanners::ShowBanners();
        InGameUI::TryShowPrizeVendor(false);
    };
    s.showGameOverPanel = [m, cardWasShown] {
        UI* ui = m ? m->gameUI.get() : nullptr;
        auto* display = ui ? dynamic_cast<InGameUI*>(ui->inGameUI.get()) : nullptr;
        if (display && *cardWasShown) display->ShowGameOverPanel();
    };
    // The double and reroll offers are rewarded ads: the settings, the ad service and onboarding allow them.
    s.offersAllowed = [] { return BannerServices::AdOffersAllowed(); };
    s.rewardedAdReady = [] {
        const JobManager* jobs = JobManager::Instance();
        if (jobs && jobs->IsProgressingFirstHalfOnboardingJobs()) return false;
        return engine::Ads::service().isInitialised() &&
               OnboardingManager::CurrentStateAllowsFeature(OnboardingState::OS_2_AdRewards) &&
               !SettingsMenu::REWARDED_ADS_DISABLED_SETTING();
    };
    s.playRewardedAd = PlayRewardedAd;
    s.itemUnboxed = [] { OnboardingManager::ProgressState(OnboardingState::OS_1_UnlockItems); };
    s.showCostumeScreen = [](const EquippableItem* item) {
        if (CostumeScreen* screen = CostumeScreen::Instance()) screen->Show(item);
    };
    return s;
}

CostumeScreen::Stage CostumeStage(GameMode_Zorvik& mode, const PrizeStage& prize) {
    const engine::Handle<GameMode_Zorvik> m(mode);
    CostumeScreen::Stage s;
    s.resetRagdoll = prize.resetRagdoll;
    // A completed show lends the selection, skipped or not; a show that brings nothing lends nothing.
    s.playRewardedAd = [ad = prize.playRewardedAd](std::function<void()> reward) {
        if (ad) ad(std::move(reward), nullptr);
    };
    s.missionProgress = [](CostumeFlag flag) -> std::optional<std::string> {
        const AchievementMission* am = AchievementMissionManager::GetAchievementMissionFromFlag(flag);
        if (!am) return std::nullopt;
        return am->GetLocalizedProgressString();
    };
    s.showSettings = [] { SettingsMenu::ShowFromCostumeScreen(); };
    s.dismissMenu = prize.dismissRoundUI;
    return s;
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
    screen.stage = CostumeStage(mode, stage);
    auto* panel = obj.get<CustomizationPanel>();
    panel->_costumeScreen = screen;
    if (UI* ui = mode.gameUI.get())
        if (MenuButtons* menu = ui->menuButtons.get())
            if (CustomizationButton* button = menu->customizationButton.get()) {
                button->customizationPanel = obj;
                panel->customizationButton = *button;
            }
    flow.stage = std::move(stage);
    PrizeVendor_UI::Build(world, flow);
}

}  // namespace

void RoundWardrobe::Build(engine::World& world, GameMode_Zorvik& mode, InGameUI& inGameUI,
                          std::shared_ptr<const VersionOptions> edition) {
    if (!edition) edition = std::make_shared<const VersionOptions>();
    ItemModels::RegisterAll(world, *edition);
    PickupTemplates::RegisterAll(world);
    PickupTemplates::AttachEmitters(world);
    Throwables::RegisterAll(world);
    mode.coinObject = PickupTemplates::Find(world, PickupTemplates::kCoin);
    mode.gemObject = PickupTemplates::Find(world, PickupTemplates::kGem);
    mode.candyObject = PickupTemplates::Find(world, PickupTemplates::kCandy);
    TriggerCollectableRain& rain = BuildRain(world);
    mode.coinRainEvent = rain;
    BuildWardrobe(world, mode, std::move(edition), Stage(mode, rain));
    inGameUI.coinCounter = CoinCounter::Build(world, inGameUI.object()).panel;
    // Out until the menu or the round calls it in.
    inGameUI.SlideCoinCounter(false);
}
