/*
 * Assembles the whole game scene in code. Build creates the managers and the game mode first, then
 * the view, traffic, round, world services and wardrobe, with helpers storing references on the
 * mode or on managers for later steps to read. The order matters: car templates must exist before
 * the spawner looks them up, the lights before the day cycle looks for them, and the interface
 * before the wardrobe and share button attach to it. A start-up mode kept in a file-level variable
 * decides near the end whether the logo and promotion are added.
 */
#include "round/ZorvikScene.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/DeviceRotationManager.h"
#include "core/ColourPalette.h"
#include "core/EventManager.h"
#include "core/FontManager.h"
#include "core/Game.h"
#include "core/PersistentData.h"
#include "core/PindleIntro.h"
#include "core/SplashScene.h"
#include "core/TargetFramerate.h"
#include "core/UIFeedback.h"
#include "core/UIManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffects.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "progression/AdInterstitial.h"
#include "progression/AdPanel.h"
#include "progression/AdRewarded.h"
#include "progression/AdsInitializer.h"
#include "progression/GameCenterManager.h"
#include "progression/InputProtectionPanel.h"
#include "progression/AchievementMissionManager.h"
#include "progression/JobManager.h"
#include "progression/Job_UI.h"
#include "progression/MenuButtons.h"
#include "progression/OnboardingManager.h"
#include "progression/SettingsMenu.h"
#include "progression/TaskManager.h"
#include "progression/UI.h"
#include "progression/UpdatePromoManager.h"
#include "progression/UpdatePromoScreen.h"
#include "round/Conductor_Static.h"
#include "round/conductor/ConductorContent.h"
#include "round/conductor/MusicalRoad.h"
#include "round/GameModeManager.h"
#include "round/InGameUI.h"
#include "round/AmbientSound.h"
#include "round/Nightcycle.h"
#include "round/PlayerLicenseDisplay.h"
#include "round/SmoothCamera.h"
#include "round/SoundManager.h"
#include "round/WorldSoundManager.h"
#include "round/camera/CameraFocusOffset.h"
#include "round/camera/CameraFlash.h"
#include "round/camera/CameraRig.h"
#include "round/debug/DebugLayer.h"
#include "traffic/emergencies/CameraShake.h"
#include "round/WorldTimeManager.h"
#include "round/CollectableObject.h"
#include "round/pickups/PickupTemplates.h"
#include "round/pickups/RoundWardrobe.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/IndicatorImage.h"
#include "traffic/car/IndicatorImage_ObjectPool.h"
#include "traffic/content/CarTemplateContent.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/content/CrossroadBuilder.h"
#include "traffic/content/CrossroadMeshes.h"
#include "traffic/content/SceneryContent.h"
#include "traffic/SpawnManager.h"
#include "round/share/ShareRecordButton.h"
#include "traffic/crossroad/CrossroadLayout.h"
#include "traffic/VehicleManager.h"
#include "traffic/emergencies/EmergencyBank.h"
#include "traffic/emergencies/EmergencyVehicles.h"
#include "traffic/emergencies/RoadWarningUI.h"
#include "round/RoadDangerIconUI.h"
#include "traffic/scenery/RandomLightDirection.h"

namespace ZorvikScene {

namespace {

using BriskoTools::VehicleTypeFlag;

StartUp g_startUp = StartUp::Immediate;
ENGINE_STATIC_RESET([] { g_startUp = StartUp::Immediate; });

// The logo fades off the fresh scene and hands over to the update promotion, whose exit runs the game's
// one-time start-up step; a reload skips the logo and the panel but still runs that step.
void BuildStartUp(engine::World& world, GameMode_Zorvik& mode) {
    // A handle, not a reference, goes into the callback, which can run long after this function
    // has returned; the null test covers a mode that is gone by then.
    const engine::Handle<GameMode_Zorvik> h(&mode);
    UpdatePromoScreen::Build(world, [h] {
        if (GameMode_Zorvik* m = h.get()) m->PreFirstUpdate();
    });
    SplashScene::BuildGameSceneLogo(world).onHandOver = [] { UpdatePromoManager::TryShowPromo(); };
    // Marks the step as deferred, since the callback above is what runs it in this case.
    mode.deferPreFirstUpdate = true;
}


// The plane under the road that taps land on and wrecks fall onto.
void BuildGround(engine::World& world) {
    auto& ground = world.create("Ground");
    ground.setLayer(engine::Layers::id("Ground"));
    ground.transform().setLocalPosition(engine::Vec3(0.0f, VehicleManager::kGroundMarkerHeight, 0.0f));
    // A box one unit thick and centred half a unit down puts its top face exactly at the object's
    // own height.
    ground.add<engine::Collider>().setBox(engine::Vec3(0.0f, -0.5f, 0.0f),
                                          engine::Vec3(kGroundSize, 1.0f, kGroundSize));
}

// Keeps the order and the repeats of flags, and skips a type for which no template is found, so
// the result can be shorter than the list, or empty.
std::vector<engine::Handle<BriskoTools::BriskoCar_Root>> Templates(
    engine::World& world, std::initializer_list<VehicleTypeFlag> flags) {
    std::vector<engine::Handle<BriskoTools::BriskoCar_Root>> out;
    for (VehicleTypeFlag f : flags)
        if (auto* car = CarTemplates::Find(world, f)) out.emplace_back(car);
    return out;
}

// Gives the spawner its crossroad and its pools of car templates. BuildTraffic must have run
// first, because the pools are filled by looking up registered templates.
SpawnManager& BuildSpawner(engine::World& world, BriskoTools::CrossroadTrackGroup& crossroad) {
    auto& spawner = world.create("SpawnManager").add<SpawnManager>();
    spawner.crossroad = crossroad;
    spawner.vehicleInitialSpawnedVariants = Templates(
        world, {VehicleTypeFlag::VTF_RedCar, VehicleTypeFlag::VTF_BlueCar, VehicleTypeFlag::VTF_Taxi});
    spawner.vehicleVariants = Templates(world, {VehicleTypeFlag::VTF_RedCar});
    spawner.eventTutorialVehicleVariant = CarTemplates::Find(world, VehicleTypeFlag::VTF_BlueCar);
    spawner.vehicleSlowVariants = Templates(world, {VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Lorry});
    // Repeated entries stay in the pool: red and blue cars hold two of the six places each, taxi
    // and truck one.
    spawner.vehicleMedVariants = Templates(
        world, {VehicleTypeFlag::VTF_RedCar, VehicleTypeFlag::VTF_BlueCar, VehicleTypeFlag::VTF_Taxi,
                VehicleTypeFlag::VTF_RedCar, VehicleTypeFlag::VTF_BlueCar, VehicleTypeFlag::VTF_Truck});
    spawner.vehicleFastVariants = Templates(world, {VehicleTypeFlag::VTF_Taxi, VehicleTypeFlag::VTF_Monster});
    return spawner;
}

// Registers the car and emergency templates, then builds the crossroad and what stands around it,
// and returns the track group that the spawner and the mode use later. Registration comes first
// because VehiclePrefab below is found among the templates.
BriskoTools::CrossroadTrackGroup& BuildTraffic(engine::World& world) {
    CarTemplates::RegisterAll(world);
    CarTemplateContent::Apply(world);
    EmergencyVehicles::RegisterAll(world);
    auto& crossroad = CrossroadBuilder::Build(world);
    CrossroadMeshes::Build(world, CrossroadLayout(), VehicleManager::kGroundMarkerHeight);
    // The musical road's footprint is needed here although WireRound builds the road itself only
    // later.
    SceneryContent::Build(world, CrossroadLayout(), VehicleManager::kGroundMarkerHeight, {MusicalRoad::Footprint()});
    BuildGround(world);
    auto& registryObj = world.create("VehicleManager");
    auto& registry = registryObj.add<VehicleManager>();
    registry.vehicleFolder = world.create("Vehicles");
    registry.VehiclePrefab = CarTemplates::Find(world, BriskoTools::VehicleTypeFlag::VTF_RedCar);
    return crossroad;
}

std::shared_ptr<const QvLib::SFXGroup> Sound(const char* name) {
    return QvLib::SFXGroup::LoadNamed(name);
}

// Fills in the mode's references and adds the managers, ads, panels and menus of a round. It needs
// the camera and crossroad to be built already, and it sets mode.gameUI and mode.conductor, which
// Build uses after it returns.
void WireRound(engine::World& world, GameMode_Zorvik& mode, engine::SceneObject& managers,
               engine::Camera& cam, BriskoTools::CrossroadTrackGroup& crossroad, const VersionOptions& edition) {
    mode.crossroad = crossroad;
    auto& smooth = CameraRig::Build(world, cam);
    // The boot sequence eases out of the opening close-up only on some launches (not for a returning
    // player, nor over development traffic), so the round starts on the default view.
    if (CameraFocusOffset* focus = smooth._focusOffset.get()) focus->openingCloseUp = false;
    mode.camera = smooth;
    mode._postProcessVolume = cam.object().add<engine::PostEffects>();
    mode.conductor = ConductorContent::Build(world, ConductorContent::Costumes(edition));
    MusicalRoad::Build(world);
    mode.spawnManager = BuildSpawner(world, crossroad);
    mode._worldTimeManager = managers.add<WorldTimeManager>();
    // One object carries both placements, so a rewarded ad's end also resets the between-rounds count.
    auto& ads = world.create("AdManager", &managers);
    ads.add<AdRewarded>();
    mode.interstitial = ads.add<AdInterstitial>();
    ads.add<AdsInitializer>();
    InputProtectionPanel::Build(world);
    world.create("GameCenterManager", &managers).add<GameCenterManager>();
    AdPanel::Build(world);
    auto& onboarding = managers.add<OnboardingManager>();
    onboarding.initialSongSFX = Sound("TimeOutMusic");
    onboarding.songInterruptSFX = Sound("TyreSkid");
    onboarding.itemHitSFX = Sound("ThrowBounce");
    auto& jobs = managers.add<JobManager>();
    jobs.jobComplete_SFX = Sound("ScoreDing");
    jobs.jobBannerReward_SFX = Sound("UI_Positive");
    managers.add<AchievementMissionManager>();
    managers.add<TaskManager>();
    InGameUI& inGame = InGameUI::Build(world);
    // UI::Build takes the in-round display as an argument, so that has to be built before it.
    mode.gameUI = UI::Build(world, managers, inGame, inGame.object());
    // The licence display hangs on the menu's top transition object and is left out when either
    // the menu or that object is absent.
    if (MenuButtons* menu = mode.gameUI->menuButtons.get())
        if (Transitionable2DUI* top = menu->transitionTop.get()) PlayerLicenseDisplay::Build(world, top->object());
    SettingsMenu::Build(world);
    Job_UI::Build(world);
    // Ground here is the layer BuildGround puts its collider on; a different name in one place
    // would leave that collider out of the mask.
    mode.vehicleAndGroundLayerMask = engine::Layers::mask({"Vehicle", "Ground"});
    mode.collectableOnlyLayerMask = engine::Layers::mask({"Collectable"});
    mode.uiTapSfx = Sound("Pop");
    mode.gameStartSFX = Sound("WhistleConductor");
    mode.continueSFX = Sound("UI_Positive");
    mode.SFX_nearmiss_trigger = Sound("Combo");
    mode.gameEndSFX = Sound("GameOverSting");
    mode.crashKOSFX = Sound("Crash");
}

// The sun turns through the day; the ambience starts on the game's first update.
void BuildWorldServices(engine::World& world, engine::SceneObject& managers, engine::Camera& camera) {
    engine::Light* ambient = nullptr;
    engine::Light* sun = nullptr;
    // The scan relies on BuildView having made the lights. The first of each type wins, and later
    // ones are ignored.
    for (engine::Light* l : engine::Scene::findAll<engine::Light>()) {
        if (l->type() == engine::LightType::Ambient && !ambient) ambient = l;
        if (l->type() == engine::LightType::Directional && !sun) sun = l;
    }
    // The day cycle lives on the sun's object, so without a directional light none is added; a
    // missing ambient light only leaves cycle.ambientLight unassigned.
    if (sun) {
        auto& cycle = sun->object().add<Nightcycle>();
        if (ambient) cycle.ambientLight = *ambient;
        cycle.groundCamera = camera;
        cycle.groundColour = kGrass;
    }
    auto& soundObj = world.create("AmbientSound", &managers);
    auto& ambience = soundObj.add<AmbientSound>();
    ambience.ambientBirdSfx = Sound("AmbientBirds");
    ambience.ambientBusySfx = Sound("AmbientCity");
    managers.add<SoundManager>().ambientSound = ambience;
    managers.add<WorldSoundManager>().ambientNoise = Sound("AmbientWind");
}

// The full-screen photo flash, over everything, hidden until a photo is taken.
void BuildFlash(engine::World& world) {
    engine::SceneObject& root = world.create("Canvas_Flash");
    auto& canvas = root.add<engine::ui::UiCanvas>();
    canvas.setReferenceResolution(engine::Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    // 60 against the gameplay canvas's 5 puts the flash in front.
    canvas.setSortOrder(60);
    auto& imageObj = world.create("Flash", &root);
    imageObj.add<engine::ui::UiRect>().fillParent();
    auto& image = imageObj.add<engine::ui::UiImage>();
    // The picture fills the screen, so it must let taps through to what lies beneath.
    image.setCatchesTaps(false);
    // Only the picture is switched off; the root with CameraFlash stays active.
    imageObj.setActive(false);
    root.add<CameraFlash>().flashImage = image;
}

// The interface's theme, by role.
void BuildPalette(engine::SceneObject& managers) {
    auto& p = managers.add<ColourPalette>();
    p.DEFAULT_CORE_BACKGROUND_UI_COLOUR = engine::Color{0.04f, 0.06f, 0.14f, 0.72f};
    p.DEFAULT_CORE_BUTTON_UI_COLOUR = engine::Color{0.2f, 0.74f, 0.38f, 1.0f};
    p.DEFAULT_CORE_SECONDARY_UI_COLOUR = engine::Color{1.0f, 0.86f, 0.22f, 1.0f};
    p.UNAVAILABLE_BUTTON_UI_COLOUR = engine::Color{0.6f, 0.62f, 0.66f, 1.0f};
    p.ACTION_DO_BANNER_UI_COLOUR = engine::Color{0.2f, 0.5f, 0.92f, 1.0f};
    p.ACTION_GET_BANNER_UI_COLOUR = engine::Color{0.96f, 0.56f, 0.16f, 1.0f};
    p.ACTION_AD_BANNER_UI_COLOUR = engine::Color{0.6f, 0.32f, 0.9f, 1.0f};
}

// Each road's warning sign stands on its centre line, well inside the view, above the cars.
void BuildWarningSigns(engine::World& world, TrafficEventLoop& events) {
    constexpr float kViewShare = 0.72f;
    constexpr float kSignHeight = 3.5f;
    // The half width of a 9:16 portrait view. With a half height of 16 it is 9, so along is 11.52
    // for the north and south signs and 6.48 for the other two.
    constexpr float kPortraitHalfWidth = kCameraHalfHeight * 9.0f / 16.0f;
    auto& holder = world.create("RoadWarnings");
    std::array<RoadWarningUI*, 4> signs{};
    for (int i = 0; i < 4; ++i) {
        // The index is both the direction value and the position in the letters NESW, so the enum
        // and the string must keep the same order; the sign names, and the order handed to
        // SetIndicators, depend on it.
        const auto d = static_cast<BriskoTools::CardinalDirection>(i);
        const bool vertical = d == BriskoTools::CardinalDirection::CD_North || d == BriskoTools::CardinalDirection::CD_South;
        const float along = kViewShare * (vertical ? kCameraHalfHeight : kPortraitHalfWidth);
        RoadWarningUI& sign = RoadWarningUI::Build(world, std::string("RoadWarning_") + "NESW"[i], &holder);
        // The position is given in one road's own frame, and ToWorld turns it to direction d, so
        // the same formula serves all four roads.
        sign.transform().setPose(CrossroadLayout::ToWorld(d, engine::Vec3(0.0f, kSignHeight, -along)),
                                 CrossroadLayout::InboundRotation(d));
        signs[static_cast<size_t>(i)] = &sign;
    }
    auto& icons = holder.add<RoadDangerIconUI>();
    icons.SetIndicators(*signs[0], *signs[1], *signs[2], *signs[3]);
    events.roadDangerIconUI = icons;
}

// Connects the traffic event loop to its emergency bank, signs and sounds. The loop is reached
// through the mode's Events, and the bank set here is what the debug layer later reads.
void WireEvents(engine::World& world, GameMode_Zorvik& mode, engine::SceneObject& managers) {
    TrafficEventLoop& events = mode.Events();
    events.emergencyBank = managers.add<EmergencyBank>();
    BuildWarningSigns(world, events);
    events.uiWarningSfx = Sound("EventWarning");
    events.SFX_emergency_trigger = Sound("EmergencyTrigger");
    events.SFX_rushhour_trigger = Sound("RushHourTrigger");
    events.rushHourLoopSFX = Sound("RushHourLoop");
    events.rushHourLoopSFX_Maestro = Sound("RushHourLoopMaestro");
}

// The canvas the car bubbles float on, under the in-round display, and the pool of bubble pictures.
void BuildGameplayCanvas(engine::World& world, engine::SceneObject& managers) {
    engine::SceneObject& root = world.create("Canvas_GameplayUI");
    auto& canvas = root.add<engine::ui::UiCanvas>();
    canvas.setReferenceResolution(engine::Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    canvas.setSortOrder(5);
    auto& uiManager = managers.add<Managers::UIManager>();
    uiManager.Canvas_GameplayUI = canvas.rect();
    auto& pool = world.create("IndicatorImage_ObjectPool").add<IndicatorImage_ObjectPool>();
    pool.imageToPool = IndicatorImage::RegisterTemplate(world);
}

}  // namespace

// Creates the main camera and the lights. The camera hangs above the origin and looks straight
// down with an orthographic projection, so the visible size comes from kCameraHalfHeight and not
// from the camera's height.
engine::Camera& BuildView(engine::World& world) {
    auto& camObj = world.create("GameCamera");
    camObj.transform().setPose(engine::Vec3(0.0f, kCameraHeight, 0.0f),
                               engine::math::euler(engine::Vec3(90.0f, 0.0f, 0.0f)));
    auto& cam = camObj.add<engine::Camera>();
    cam.setMain(true);
    camObj.add<CameraShake>();
    cam.setOrthographic(true);
    cam.setOrthographicSize(kCameraHalfHeight);
    cam.setClearColor(kGrass);

    // The pivot turns the whole day's light toward one of the town's light targets.
    auto& pivot = world.create("SunPivot");
    pivot.add<RandomLightDirection>();
    auto& sun = world.create("Sun", &pivot);
    sun.transform().setRotation(engine::math::euler(engine::Vec3(60.0f, -35.0f, 0.0f)));
    sun.add<engine::Light>(engine::LightType::Directional, engine::Color{1.0f, 0.96f, 0.88f, 1.0f}, 0.75f);
    // The ambient light is not a child of the pivot, so the pivot's turn does not touch it.
    world.create("Ambient").add<engine::Light>(engine::LightType::Ambient,
                                               engine::Color{0.5f, 0.52f, 0.58f, 1.0f}, 1.0f);
    return cam;
}

void Build(engine::World& world) {
    auto& persistent = world.create("PersistentData");
    persistent.add<Managers::PersistentData>();

    auto& managers = world.create("Managers");
    managers.add<EventManager>();
    managers.add<TargetFramerate>();
    managers.add<Managers::DeviceRotationManager>();
    managers.add<UIFeedback>().LoadShippedGroups();
    BuildPalette(managers);
    managers.add<FontManager>().LoadShippedFonts();

    auto& gameModeObj = world.create("GameMode", &managers);
    auto& mode = gameModeObj.add<GameMode_Zorvik>();
    auto& manager = gameModeObj.add<BriskoTools::GameModeManager>();
    manager.gameMode = mode;
    // buildOptions has to be settled here, because the conductor and the wardrobe take their
    // edition from its currentVersion. When the asset is missing, the manager goes on with the
    // options it already holds.
    if (auto options = engine::Resources::loadAsset<BuildOptions>("Options/BuildOptions")) {
        manager.buildOptions = options;
    } else {
        engine::Log::error(
            "[GameModeManager] Build options 'Options/BuildOptions' not found; using defaults.");
    }

    auto& worldRoot = world.create("World");
    auto& game = managers.add<Game>();
    game._rootTransform = worldRoot;

    // The camera comes first because WireRound and the day cycle both take it; the crossroad has
    // to exist before the mode and spawner can be given it.
    auto& cam = BuildView(world);
    BuildGameplayCanvas(world, managers);
    auto& crossroad = BuildTraffic(world);
    WireRound(world, mode, managers, cam, crossroad, *manager.buildOptions->currentVersion);
    BuildWorldServices(world, managers, cam);
    BuildFlash(world);
    // mode.gameUI was filled by WireRound. The cast relies on the display held there being the
    // InGameUI that WireRound built.
    RoundWardrobe::Build(world, mode, static_cast<InGameUI&>(*mode.gameUI->inGameUI), manager.buildOptions->currentVersion);
    if (Conductor_Static* conductor = mode.conductor.get()) {
        ShareRecordButton& share = ShareRecordButton::Build(world, mode.gameUI->inGameUI->object(), *conductor, cam,
                                                            SettingsMenu::StoreLink());
        share._cameraSFX = Sound("CameraShutter");
    }
    if (OnboardingManager* onboarding = managers.get<OnboardingManager>())
        for (const char* item : {PickupTemplates::kGiftBox, PickupTemplates::kParcel})
            if (CollectableObject* templ = PickupTemplates::Find(world, item)) {
                // Both lists grow together, so an index in one belongs to the same index in the
                // other; an item without a template is added to neither.
                onboarding->itemToDrop.emplace_back(templ->object());
                onboarding->sfxForItem.push_back(Sound("ThrowWhoosh"));
            }
    WireEvents(world, mode, managers);
    // Shown adds the logo and promotion, Skipped only records the build descriptor, and Immediate
    // does neither.
    if (g_startUp == StartUp::Shown) BuildStartUp(world, mode);
    if (g_startUp == StartUp::Skipped) UpdatePromoManager::RecordBuildDescriptor();
#if ZORVIK_DEBUG_MENU
    // Comes after WireEvents, which sets the bank that is passed here.
    DebugLayer::Build(world, mode.Events().emergencyBank.get());
#endif
}

// Takes effect at the next Build, which reads the value near its end; the value then stays until
// another call or the static reset changes it.
void SetStartUp(StartUp mode) { g_startUp = mode; }

// Hands Build over under kName without running it here, so SetStartUp can still choose the mode
// before the scene is built.
void Register() {
    engine::World::registerScene(kName, Build);
}

}  // namespace ZorvikScene
