/*
 * Builds the whole costume screen in code and wires it to the CostumeScreen component through
 * handles and callbacks. A rig in the world holds the conductor and a camera that draws him into a
 * render target, and the canvas shows that picture with drag rows, labels, buttons, photo and
 * banners laid over it. The order of the steps matters: the rig gives the heights the rows are
 * placed at and the handles the photo copies, and the buttons create the locked group that the try
 * banner hangs on. Callbacks look their targets up through handles when they run, so they do
 * nothing once the target is gone.
 */
#include "progression/CostumeScreenView.h"

#include <array>
#include <functional>
#include <memory>

#include "core/ColourPalette.h"
#include "core/LocFieldInstance.h"
#include "core/NewAlert.h"
#include "core/Transitionable2DUI.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/AdRewarded.h"
#include "progression/BannerWidgets.h"
#include "progression/ScreenWidgets.h"
#include "progression/SettingsMenu.h"
#include "wardrobe/ConductorFigure.h"
#include "wardrobe/CostumeCamera.h"
#include "wardrobe/CostumePhoto.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CostumeScrollRect.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/OpportunityBanner_CostumeShowOff.h"
#include "wardrobe/OpportunityBanner_CostumeTimer.h"
#include "wardrobe/OpportunityBanner_CostumeTry.h"
#include "wardrobe/OpportunityButton_TryCostume.h"
#include "wardrobe/PolaroidImage.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace ScreenWidgets;

namespace {

const Color kLockedGrey{0.55f, 0.56f, 0.6f, 1.0f};
const Color kTryBlue{0.2f, 0.55f, 0.95f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.28f};
constexpr float kRowHeight = 250.0f;
// Canvas units a drag moves to pass one entry.
constexpr float kEntryWidth = 260.0f;
// The bottom half's lines, over the screen's bottom edge: the share banner, then the play row, then the
// previous and next costume buttons.
constexpr float kButtonY = 235.0f;
// The arrow buttons are 150 units high like the random and photo buttons below them, so 445
// against 235 leaves a gap of 60 between the two rows.
constexpr float kArrowY = 445.0f;

std::shared_ptr<const QvLib::SFXGroup> Sfx(const char* name) { return QvLib::SFXGroup::LoadNamed(name); }

// A world height on the rig as a height on the picture, from its centre, in canvas units.
float PictureY(float worldY) {
    // The height is measured from the rig's origin, like the camera's own local height. The view's
    // centre gives 0 and a point kViewHalfHeight above it gives 960, half of the 1920 unit
    // picture.
    return (worldY - CostumeScreenView::kViewCentreY) / CostumeScreenView::kViewHalfHeight * 960.0f;
}

SceneObject& Locator(engine::World& world, SceneObject& rig, const char* name, float y) {
    SceneObject& o = world.create(name, &rig);
    o.transform().setLocalPosition(Vec3(0.0f, y, 0.0f));
    return o;
}

// Reads the world height from the translation column of the part's matrix, so the model must
// already be posed and scaled. The fallback stands in when there is no model or it lacks the part.
float HeightOf(SceneObject* model, ConductorFigure::Part part, float fallback) {
    SceneObject* p = model ? model->find(ConductorFigure::PartPath(part)) : nullptr;
    return p ? p->transform().localToWorld()[3].y : fallback;
}

// The rig: the screen's conductor facing the camera, the three locators, the camera into a picture.
std::shared_ptr<engine::RenderTarget> BuildRig(engine::World& world, CostumeScreen& screen,
                                               const std::string& conductorTemplate, float rowY[3]) {
    // The camera's culling mask and the layer set on the rig at the end must use this same id, or
    // the picture stays empty.
    const int layer = engine::Layers::id("Costume");
    SceneObject& rig = world.create("CostumeCameraRig");
    rig.transform().setPosition(CostumeScreenView::kRigPosition);
    auto& cam = rig.add<CostumeCamera>();
    screen._costumeCam = cam;

    SceneObject* model = nullptr;
    // An empty name or an unknown template leaves model null. The rig, locators and camera are
    // still built, from fallback heights, but the conductor, setter and animator handles stay
    // unset, so code using them has to check.
    if (SceneObject* templ = conductorTemplate.empty() ? nullptr : world.findTemplate(conductorTemplate)) {
        model = &engine::Scene::instantiate(*templ, &rig);
        // Turned a little, as the photo puts him back.
        model->transform().setLocalPose(Vec3(0.0f),
                                        engine::math::euler(Vec3(0.0f, CostumePhoto::kPoseYaw, 0.0f)));
        model->transform().setLocalScale(Vec3(CostumeScreenView::kModelScale));
        cam._conductor = *model;
        if (auto* setter = model->get<CostumeSetter>()) screen._costumeSetter = *setter;
        if (auto* animator = model->get<engine::Animator>()) screen._costumeConductorAnimator = *animator;
        // The prop offset point is the object named Props under the right hand; a model without
        // either leaves it unset.
        if (SceneObject* hand = model->find(ConductorFigure::PartPath(ConductorFigure::RightHand)))
            if (SceneObject* props = hand->find("Props")) cam.propOffsetPoint = *props;
    }
    // Taking the base off turns world heights into heights above the rig's origin, which the
    // locators need as local positions and PictureY needs as input. Without a model the base
    // cancels out: the head is 2.0 * k, so the hat row lies at 2.55 * k, the outfit row at 1.5 * k
    // and the prop row at 0.85 * k.
    const float base = CostumeScreenView::kRigPosition.y;
    const float k = CostumeScreenView::kModelScale;
    const float head = HeightOf(model, ConductorFigure::Head, base + 2.0f * k) - base;
    const float body = HeightOf(model, ConductorFigure::Body, base + 1.2f * k) - base;
    const float hand = HeightOf(model, ConductorFigure::RightHand, base + 0.9f * k) - base;
    rowY[0] = head + 0.55f * k;
    rowY[1] = body + 0.3f * k;
    rowY[2] = hand - 0.05f * k;
    cam.idleHeadLocator = Locator(world, rig, "IdleHeadLocator", rowY[0]);
    cam.idleBodyLocator = Locator(world, rig, "IdleBodyLocator", rowY[1]);
    cam.idlePropLocator = Locator(world, rig, "IdlePropLocator", rowY[2]);

    SceneObject& camObj = world.create("CostumeCamera", &rig);
    // As a child of the rig the camera moves with it, so kViewCentreY is a height above the rig's
    // origin and not above the world's.
    camObj.transform().setLocalPosition(Vec3(0.0f, CostumeScreenView::kViewCentreY, -12.0f));
    auto& camera = camObj.add<engine::Camera>();
    camera.setOrthographic(true);
    camera.setOrthographicSize(CostumeScreenView::kViewHalfHeight);
    camera.setCullingMask(1u << layer);
    // Clearing to zero alpha leaves the picture transparent around the conductor, so the floor
    // shade and the screen's background show through.
    camera.setClearColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto picture = engine::RenderTarget::create(CostumeScreenView::kPictureWidth, CostumeScreenView::kPictureHeight);
    camera.setTarget(picture);
    // The camera and the rig both start switched off, so building the screen costs no extra
    // rendering. Both have to be on before the picture shows anything.
    camera.setEnabled(false);
    screen._costumeCamera = camera;
    // This comes after the model, locators and camera have been added, because it only reaches the
    // children the rig has at this moment.
    engine::Layers::setLayerRecursive(rig, layer);
    rig.setActive(false);
    return picture;
}

// One row's drag area across the screen at the height of its locator.
CostumeScrollRect& RowScroll(engine::World& world, SceneObject& parent, const char* name, float y,
                             CostumeScreen& screen) {
    SceneObject& o = Node(world, parent, name, Vec2(0.5f), Vec2(0.0f, y), Vec2(1080.0f, kRowHeight));
    // Clear, but it takes the row's presses, drags and wheel.
    o.add<engine::ui::UiImage>().setColor(kClear);
    auto& scroll = o.add<CostumeScrollRect>();
    SceneObject& content = world.create("Content", &o);
    auto& rect = content.add<engine::ui::UiRect>();
    // Anchored to the row's left edge and stretched to its height, the content gets its width
    // purely from the offsets that SizeRow sets.
    rect.setAnchors(Vec2(0.0f), Vec2(0.0f, 1.0f));
    rect.setPivot(Vec2(0.0f, 0.5f));
    scroll.setContent(&rect);
    scroll.setHorizontal(true);
    scroll.setVertical(false);
    // No inertia, so the scroll rect adds no glide of its own once a drag ends.
    scroll.setInertia(false);
    scroll._costumeScreen = screen;
    return scroll;
}

// The content is as wide as the view plus one entry's width per entry, so entry i sits at i / count.
void SizeRow(CostumeScrollRect& scroll, int count) {
    // The view takes 1080 units of the width, which leaves 260 per entry to scroll. With 10
    // entries the content is 3680 wide and the travel 2600, so entry 5 sits at 1300, or 0.5. With
    // no entries the content is exactly the view and cannot move.
    if (engine::ui::UiRect* c = scroll.content()) c->setOffsets(Vec2(0.0f), Vec2(1080.0f + kEntryWidth * count, 0.0f));
}

engine::ui::UiButton& RoundButton(engine::World& world, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                                  float size, const Color& colour, const std::string& icon, std::function<void()> click) {
    auto& b = Button(world, parent, name, anchor, pos, Vec2(size), colour, std::move(click), true);
    // The child's name is relied on: BuildButtons finds "Icon" again to turn the previous arrow
    // and to hand the camera icon to the screen, the latter without a null check.
    Icon(world, b.object(), "Icon", icon, size * 0.2f);
    return b;
}

// Wraps a method of the screen as a click callback. Holding a handle instead of a reference means
// a click that arrives after the screen is destroyed is ignored.
std::function<void()> Call(CostumeScreen& screen, void (CostumeScreen::*method)()) {
    const engine::Handle<CostumeScreen> h(screen);
    return [h, method] {
        if (CostumeScreen* s = h.get()) (s->*method)();
    };
}

// The same wrapping for the arrows, with the direction fixed at build time: -1 for the previous
// costume, 1 for the next.
std::function<void()> Step(CostumeScreen& screen, int direction) {
    const engine::Handle<CostumeScreen> h(screen);
    return [h, direction] {
        if (CostumeScreen* s = h.get()) s->CostumeButton(direction);
    };
}

// A banner strip of this screen: the menu's strip scaled down in a column of the given width, its kind
// added and coloured by its role. Editor-placed, it stands where it is rather than parked off screen.
template <class Kind>
Kind& SmallBanner(engine::World& world, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                  float width, float scale, OpportunityType type) {
    // The scale applies to the whole column, so width and height are given before scaling. The
    // share banner's 1000 by 190 at 0.55 takes up 550 by 104.5 canvas units.
    SceneObject& column = Node(world, parent, name, anchor, pos, Vec2(width, BannerWidgets::kHeight));
    column.transform().setLocalScale(Vec3(scale, scale, 1.0f));
    SceneObject& strip = BannerWidgets::Root(world, column, "Banner", 0.0f);
    auto& banner = strip.add<Kind>();
    banner.opportunityType = type;
    banner.startOffscreen = false;
    // Root has just put this image on the strip, so the lookup cannot come back empty here.
    banner.image = *strip.get<engine::ui::UiImage>();
    return banner;
}

void BuildLabels(engine::World& world, SceneObject& top, SceneObject& bottom, CostumeScreen& screen) {
    auto& name = Label(world, top, "CostumeName", Vec2(0.5f, 1.0f), Vec2(0.0f, -190.0f), Vec2(760.0f, 120.0f),
                       92, {}, true);
    screen._costumeLabel = name;
    // A mission's progress carries its icon as a sprite tag.
    auto& set = Label(world, top, "SetCount", Vec2(0.5f, 1.0f), Vec2(0.0f, -285.0f), Vec2(1000.0f, 80.0f), 50,
                      {}, true);
    set.setRich(true);
    set.setWrapping(false);
    set.setColor(Color{1.0f, 0.86f, 0.22f, 1.0f});
    screen._setLabel = set;
    // Pointers to the screen's three handles let one loop create the lines and store each in its
    // own field. The lines sit at -370, -432 and -494 and start hidden.
    engine::Handle<engine::ui::UiText>* lines[3] = {&screen.skillText1, &screen.skillText2, &screen.skillText3};
    for (int i = 0; i < 3; ++i) {
        auto& l = Label(world, top, "Skill", Vec2(0.5f, 1.0f), Vec2(0.0f, -370.0f - 62.0f * i),
                        Vec2(900.0f, 60.0f), 40, {}, true);
        l.object().setActive(false);
        *lines[i] = l;
    }
    auto& footer = Label(world, bottom, "MissionFooter", Vec2(0.5f, 0.0f), Vec2(0.0f, 560.0f),
                         Vec2(900.0f, 110.0f), 44, {}, true);
    screen._costumeAchievementLabel = footer;
    // The owned counter, on a small strip of its own by the back button; both counters of the screen
    // show it.
    auto& counter = SmallBanner<OpportunityBanner_CostumeTimer>(world, top, "OwnedColumn", Vec2(0.0f, 1.0f),
                                                                Vec2(330.0f, -90.0f), 320.0f, 0.6f,
                                                                OpportunityType::OT_Other);
    SceneObject& strip = counter.object();
    // One label serves the banner and both of the screen's handles, so text written through one of
    // them replaces what the others wrote.
    auto& owned = Label(world, strip, "Owned", Vec2(0.5f), Vec2(0.0f), Vec2(300.0f, 150.0f), 76, {}, true);
    owned.setRich(true);
    owned.setWrapping(false);
    counter._label = owned;
    screen._timerLabel = owned;
    screen._collectedLabel = owned;
}

void BuildButtons(engine::World& world, SceneObject& top, SceneObject& bottom, CostumeScreen& screen) {
    const engine::Handle<CostumeScreen> h(screen);
    RoundButton(world, top, "Back", Vec2(0.0f, 1.0f), Vec2(100.0f, -90.0f), 130.0f, kBlue, "emoji:2B05", [h] {
        CostumeScreen* s = h.get();
        if (!s) return;
        // The host is looked up at each click. With a CustomizationPanel alive the closing goes
        // through it, so the host takes part; only without one does the screen hide itself.
        if (auto* host = CustomizationPanel::_Instance()) {
            host->ButtonHideCostumeScreen();
        } else {
            s->Hide();
        }
    });
    RoundButton(world, top, "Settings", Vec2(1.0f, 1.0f), Vec2(-60.0f, -90.0f), 100.0f, kBlue, "emoji:2699",
                Call(screen, &CostumeScreen::ShowSettings));

    auto& prev = RoundButton(world, bottom, "PreviousCostume", Vec2(0.5f, 0.0f), Vec2(-400.0f, kArrowY),
                             150.0f, kBlue, "Arrow", Step(screen, -1));
    // Both arrows use the same sprite. Only the icon child is turned by 180 degrees, so the
    // button's own image and tap area stay as they are.
    if (auto* icon = prev.object().find("Icon")) icon->transform().setLocalRotation(engine::math::euler(Vec3(0, 0, 180)));
    screen.leftArrowVisual = *prev.object().get<engine::ui::UiImage>();
    auto& next = RoundButton(world, bottom, "NextCostume", Vec2(0.5f, 0.0f), Vec2(400.0f, kArrowY), 150.0f,
                             kBlue, "Arrow", Step(screen, 1));
    screen.rightArrowVisual = *next.object().get<engine::ui::UiImage>();

    auto& random = RoundButton(world, bottom, "Random", Vec2(0.5f, 0.0f), Vec2(-400.0f, kButtonY), 150.0f,
                               kBlue, "emoji:1F3B2", Call(screen, &CostumeScreen::RandomizeCarousel));
    screen._randomButton = random.object();
    auto& photo = RoundButton(world, bottom, "Photo", Vec2(0.5f, 0.0f), Vec2(400.0f, kButtonY), 150.0f, kBlue,
                              screen.cameraSprite2, Call(screen, &CostumeScreen::ShowPhoto));
    screen._screenshotButton = photo.object();
    screen.cameraBackgroundImage = *photo.object().get<engine::ui::UiImage>();
    screen.cameraIconImage = *photo.object().find("Icon")->get<engine::ui::UiImage>();

    // The play and locked groups share the same centre, so only one of them should be active at a
    // time. The screen gets the groups and not the buttons inside, so that switching a group takes
    // its labels and banners along.
    SceneObject& playGroup =
        Node(world, bottom, "PlayGroup", Vec2(0.5f, 0.0f), Vec2(0.0f, kButtonY), Vec2(460.0f, 180.0f));
    auto& play = Button(world, playGroup, "Play", Vec2(0.5f), Vec2(0.0f), Vec2(440.0f, 170.0f), kGreen,
                        Call(screen, &CostumeScreen::PlayButton));
    Label(world, play.object(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 150.0f), 80, "MENU_PLAY", true);
    screen._playButton = playGroup;

    SceneObject& lockedGroup =
        Node(world, bottom, "LockedGroup", Vec2(0.5f, 0.0f), Vec2(0.0f, kButtonY), Vec2(600.0f, 180.0f));
    // Two buttons 280 wide at -150 and 150 cover -290 to -10 and 10 to 290. That leaves 20 units
    // between them and 35 to the random and photo buttons, whose inner edges lie at 325 from the
    // centre.
    auto& locked = Button(world, lockedGroup, "Locked", Vec2(0.5f), Vec2(-150.0f, 0.0f), Vec2(280.0f, 170.0f),
                          kLockedGrey, Call(screen, &CostumeScreen::LockedButton));
    Icon(world, locked.object(), "Icon", "emoji:1F512", 35.0f);
    auto& tryButton = Button(world, lockedGroup, "Try", Vec2(0.5f), Vec2(150.0f, 0.0f), Vec2(280.0f, 170.0f), kTryBlue,
                             Call(screen, &CostumeScreen::TryCurrent));
    Label(world, tryButton.object(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(260.0f, 150.0f), 58, "COSTUME_TRY", true);
    screen._lockedButton = lockedGroup;
    // The play group is the one left showing at the start.
    lockedGroup.setActive(false);

    // The "new" badge beside the costume's name, and the rows' markers on the left edge.
    SceneObject& alert =
        Node(world, top, "NewItemAlert", Vec2(0.5f, 1.0f), Vec2(330.0f, -150.0f), Vec2(70.0f));
    auto& dot = alert.add<engine::ui::UiImage>();
    dot.setSprite("Star");
    dot.setColor(Color{1.0f, 0.86f, 0.22f, 1.0f});
    dot.setCatchesTaps(false);
    // NewAlert is given the dot's image and starts inactive with its object; the screen reaches it
    // through newItemAlert.
    auto& newAlert = alert.add<NewAlert>();
    newAlert._image = dot;
    alert.setActive(false);
    screen.newItemAlert = newAlert;
}

SceneObject& RowMarker(engine::World& world, SceneObject& parent, float y) {
    // The marker's centre lies 70 above the row's centre. At 56 units high it covers 42 to 98,
    // inside the row's upper half of 125.
    SceneObject& o = Node(world, parent, "NewMarker", Vec2(0.0f, 0.5f), Vec2(70.0f, y + 70.0f), Vec2(56.0f));
    auto& img = o.add<engine::ui::UiImage>();
    img.setSprite("Star");
    img.setColor(Color{1.0f, 0.86f, 0.22f, 1.0f});
    // Taps pass through, so a drag that starts on the star still reaches the row beneath.
    img.setCatchesTaps(false);
    o.setActive(false);
    return o;
}

void SetMaterials(CostumeScreen& screen) {
    auto locked = engine::Material::create("CostumeLocked", Color{0.32f, 0.33f, 0.38f, 1.0f});
    screen._lockedMaterial = locked;
    // Locked costumes get the plain grey made above, while unavailable ones share the silhouette
    // material that ConductorFigure supplies.
    screen._unavailableMaterial = ConductorFigure::Silhouette();
}

void SetSounds(CostumeScreen& screen) {
    // Some groups serve two moments: ThrowWhoosh is both the carousel's loop and the start of an
    // unlock, GiftOpen both the costume try and the unlock's pop. Changing such a group is heard
    // in both places.
    screen._tickSFX = Sfx("UI_Tab");
    screen._negativeSFX = Sfx("UI_Negative");
    screen._rewardSFX = Sfx("Combo");
    screen._costumeTrySFX = Sfx("GiftOpen");
    screen._costumeBGMSFX = Sfx("CostumeScreenLoop");
    screen.carouselLoopSFX = Sfx("ThrowWhoosh");
    screen.carouselEndSFX = Sfx("Pop");
    screen.unlockInitialSFX = Sfx("ThrowWhoosh");
    screen.unlockPopSFX = Sfx("GiftOpen");
}

void SetCurves(CostumeScreen& screen) {
    // The reveal: the conductor shrinks a little, then pops past his size and settles.
    screen.unlockingScaleCurve = engine::Curve({{0.0f, 1.0f}, {0.35f, 0.85f}, {0.6f, 1.2f}, {1.0f, 1.0f}});
    // A flat zero, so the reveal changes his size without turning him.
    screen.unlockingRotationCurve = engine::Curve::constant(0.0f);
}

// The costume screen's offers: the share banner, which pictures the dressed conductor with the game's
// code for the store, the try label over the lock and try buttons, and the try button's swing into the
// ad colour.
void BuildBanners(engine::World& world, SceneObject& canvas, SceneObject& bottom, CostumeScreen& screen) {
    const engine::Handle<CostumeScreen> s(screen);
    // It slides itself in on its first frame.
    auto& share = SmallBanner<OpportunityBanner_CostumeShowOff>(
        world, bottom, "ShareColumn", Vec2(0.5f, 0.0f), Vec2(0.0f, CostumeScreenView::kShareBannerY), 1000.0f,
        0.55f, OpportunityType::OT_ThingToDo);
    SceneObject& strip = share.object();
    BannerWidgets::Picture(world, share, strip, "emoji:1F4F8");
    share._label = BannerWidgets::Text(world, strip);
    const engine::Handle<OpportunityBanner_CostumeShowOff> h(share);
    BannerWidgets::ActionButton(world, strip, share, "Share", [h] {
        if (OpportunityBanner_CostumeShowOff* b = h.get()) b->OnClick();
    }).setText("<sprite=5>");
    share._cameraSFX = Sfx("CameraShutter");
    // Freezing blocks costume changes and hides the item models for the picture. On release the
    // block is lifted first, then the items return, and UpdateScroll runs last, when changes are
    // allowed again.
    share.freezeScreen = [s](bool frozen) {
        CostumeScreen* live = s.get();
        if (!live) return;
        live->forceStopChange = frozen;
        live->ToggleItemVisibility(!frozen);
        if (!frozen) live->UpdateScroll(true);
    };
    // The animator is looked up separately from the screen because it stays unset when no
    // conductor could be instantiated.
    share.pose = [s] {
        if (CostumeScreen* live = s.get())
            if (engine::Animator* a = live->_costumeConductorAnimator.get())
                a->SetBool("conduct_right", true);
    };
    // Only in the picture: the game's name over the screen and the code of the store page.
    SceneObject& logo =
        Node(world, canvas, "ShowOffLogo", Vec2(0.5f, 1.0f), Vec2(0.0f, -110.0f), Vec2(900.0f, 180.0f));
    auto& logoText = logo.add<engine::ui::UiText>();
    logoText.setText("ZORVIK");
    logoText.setSize(140);
    logoText.setColor(Color{1.0f, 0.78f, 0.12f, 1.0f});
    logoText.setAlignment(engine::ui::UiAlign::MiddleCenter);
    logoText.setCatchesTaps(false);
    // The logo and the code hang on the canvas and not on one of the sliding halves, so they keep
    // their place when the halves move. Both start hidden and are handed to the share banner.
    logo.setActive(false);
    share._showUI.emplace_back(logo);
    SceneObject& qr =
        Node(world, canvas, "ShowOffCode", Vec2(1.0f, 0.0f), Vec2(-190.0f, 700.0f), Vec2(300.0f));
    auto& code = qr.add<engine::ui::UiImage>();
    code.setCatchesTaps(false);
    // An empty sprite means the link could not be encoded. That is only logged: the image stays
    // without a sprite, and the banner still gets its handle.
    if (engine::ui::Sprite sprite = QrSprite(SettingsMenu::StoreLink()))
        code.setSprite(sprite);
    else
        engine::Log::error(
            "[ CostumeScreen ] The store link cannot be drawn as a QR code; the picture shows none.");
    qr.setActive(false);
    share._qrCode = code;

    // BuildButtons must have run before this. The try label becomes a child of the locked group
    // and so appears and disappears with it.
    SceneObject* locked = screen._lockedButton.get();
    if (!locked) return;
    auto& tryLabel = SmallBanner<OpportunityBanner_CostumeTry>(
        world, *locked, "TryColumn", Vec2(0.5f), Vec2(0.0f, 145.0f), 900.0f, 0.55f, OpportunityType::OT_Ads);
    // A callback and not a stored flag, so the answer reflects whether ads can be offered at the
    // time of asking.
    tryLabel.available = [] { return AdRewarded::OffersAvailable(); };
    tryLabel._label =
        Label(world, tryLabel.object(), "Text", Vec2(0.5f), Vec2(0.0f), Vec2(860.0f, 160.0f), 64, {}, true);
    // Found by the name BuildButtons gave it. If that name changes, the button still works but
    // loses its swing without any error.
    if (SceneObject* tryButton = locked->find("Try")) {
        auto& swing = tryButton->add<OpportunityButton_TryCostume>();
        swing.background = *tryButton->get<engine::ui::UiImage>();
        swing.available = [] { return AdRewarded::OffersAvailable(); };
    }
}

// One half of the screen's interface, which the photo slides off the top or the bottom edge.
Transitionable2DUI& Half(engine::World& world, SceneObject& panel, const char* name, bool top) {
    SceneObject& o = world.create(name, &panel);
    o.add<engine::ui::UiRect>().fillParent();
    auto& slide = o.add<Transitionable2DUI>();
    // The two halves differ only in invert; top stays true for both.
    slide.top = true;
    slide.invert = !top;
    slide.duration = 0.4f;
    // The halves are built standing in place, so the component has to start out regarding itself
    // as shown.
    slide._uiVisible = true;
    return slide;
}

// The photo's picture: the part of the costume camera's picture around the conductor, on a backing
// of the screen's colour, in the instant photo's frame. It stands in for the full picture while the
// item models are hidden, so it can drop, shrink and tilt on its own.
// The screen's colour made solid, so nothing of the road shows in the photo.
engine::Color PhotoBacking() {
    // Only the alpha is replaced; the palette's colour may be translucent, which would let things
    // behind the photo through.
    engine::Color c = ColourPalette::GetColour(ColourPalette::Palette::P_CORE_BACKGROUND_UI);
    c.a = 1.0f;
    return c;
}

// Plain references, meant to be used straight away by BuildPhoto, which keeps handles to the
// objects instead.
struct PhotoPicture {
    SceneObject& root;
    PolaroidImage& polaroid;
};

PhotoPicture BuildPhotoPicture(engine::World& world, SceneObject& panel,
                               const std::shared_ptr<engine::RenderTarget>& picture) {
    const Vec2 size = CostumeScreenView::kPhotoSize;
    const Vec2 centre(0.0f, PictureY(CostumeScreenView::kPhotoCentreY));
    SceneObject& root = Node(world, panel, "PhotoPicture", Vec2(0.5f), centre, size);
    auto& backing = root.add<engine::ui::UiImage>();
    backing.setColor(PhotoBacking());
    backing.setCatchesTaps(false);
    SceneObject& crop = world.create("Picture", &root);
    crop.add<engine::ui::UiRect>().fillParent();
    // A photo 540 wide and centred on the panel would start at (0 - 270 + 540) / 1080 = 0.25 of
    // the picture and span 0.5 of it. The crop therefore lines up with the full picture at the
    // moment they are swapped.
    auto& raw = crop.add<engine::ui::UiRawImage>();
    raw.setTextureSource([picture] { return picture ? picture->colorTexture() : 0u; });
    // The same pixels as the full picture (1080 x 1920 around the panel's centre) under this rectangle.
    raw.setUvRect(engine::Vec4((centre.x - size.x / 2.0f + 540.0f) / 1080.0f,
                               (centre.y - size.y / 2.0f + 960.0f) / 1920.0f, size.x / 1080.0f,
                               size.y / 1920.0f));
    raw.setCatchesTaps(false);
    PolaroidImage& polaroid = PolaroidImage::Build(world, root);
    root.setActive(false);
    return {root, polaroid};
}

void BuildPhoto(engine::World& world, SceneObject& canvas, SceneObject& panel, CostumeScreen& screen,
                Transitionable2DUI& top, Transitionable2DUI& bottom, SceneObject& fullPicture,
                SceneObject& floor, const std::shared_ptr<engine::RenderTarget>& picture) {
    PhotoPicture pic = BuildPhotoPicture(world, panel, picture);
    auto& photo = canvas.add<CostumePhoto>();
    photo.topHalf_TransitionableUI = top;
    photo.botHalf_TransitionableUI = bottom;
    photo.polaroidImage = pic.polaroid;
    // These are copies of handles that BuildRig stored on the screen, so the rig has to be built
    // first. Without a conductor they are copied unset.
    photo._costumeCamera = screen._costumeCamera;
    if (CostumeCamera* rig = screen._costumeCam.get()) photo._conductor = rig->_conductor;
    photo._costumeConductorAnimator = screen._costumeConductorAnimator;
    photo.renderTextureRootTransform = *pic.root.get<engine::ui::UiRect>();
    photo._cameraSFX = Sfx("CameraShutter");
    screen._photo = photo;

    const engine::Handle<CostumeScreen> s(screen);
    const engine::Handle<SceneObject> full(fullPicture), shade(floor), framed(pic.root);
    photo.host.ToggleItemVisibility = [s, full, shade, framed](bool visible) {
        if (CostumeScreen* live = s.get()) live->ToggleItemVisibility(visible);
        // The full picture and its floor shade follow the flag, and the framed photo takes the
        // opposite state, so the conductor is never shown twice.
        for (const auto& h : {full, shade})
            if (SceneObject* o = h.get()) o->setActive(visible);
        if (SceneObject* o = framed.get()) {
            // The backing colour is fetched again on each switch, so a palette change after
            // building still reaches the photo.
            if (auto* backing = o->get<engine::ui::UiImage>()) backing->setColor(PhotoBacking());
            o->setActive(!visible);
        }
    };
    photo.host.LerpItems = [s](float dt) {
        if (CostumeScreen* live = s.get()) live->LerpItems(dt);
    };
    // The order is hat, body, prop. A vanished screen yields three null entries, which look the
    // same as nothing equipped.
    photo.host.Equipped = [s] {
        const CostumeScreen* live = s.get();
        if (!live) return std::array<const EquippableItem*, 3>{};
        return std::array<const EquippableItem*, 3>{live->_equippedHat, live->_equippedBody,
                                                    live->_equippedProp};
    };
    // The camera button: a locked selection is refused by the photo with its error sound.
    const engine::Handle<CostumePhoto> p(photo);
    // A press during a running photo is ignored. Otherwise the screen's current permission is
    // copied over just before triggering, since the photo keeps its own flag and would go by an
    // old selection.
    screen.stage.takePhoto = [s, p] {
        CostumeScreen* live = s.get();
        CostumePhoto* taking = p.get();
        if (!live || !taking || taking->IsScreenshotting()) return;
        taking->_canScreenshot = live->_canScreenshot;
        taking->TriggerScreenshot();
    };

    // Over everything on the screen; the game's camera flash drives it.
    SceneObject& flash = world.create(CostumeScreenView::kFlashName, &canvas);
    flash.add<engine::ui::UiRect>().fillParent();
    auto& flashImage = flash.add<engine::ui::UiImage>();
    // Zero alpha on top of being inactive means that activating the flash shows nothing until its
    // alpha is raised. It also lets taps through to the buttons below.
    flashImage.setColor(Color{1.0f, 1.0f, 1.0f, 0.0f});
    flashImage.setCatchesTaps(false);
    flash.setActive(false);
}

}  // namespace

CostumeScreen& CostumeScreenView::Build(engine::World& world, const std::string& conductorTemplate) {
    SceneObject& canvas = Canvas(world, "CostumeScreen", kSortOrder);
    auto& screen = canvas.add<CostumeScreen>();

    // The CostumeScreen and CostumePhoto components sit on the canvas, while the visible parts
    // hang under this root. Switching the root off hides the screen without deactivating the
    // object that carries its logic.
    SceneObject& root = world.create("Screen", &canvas);
    root.add<engine::ui::UiRect>().fillParent();
    screen._screenRoot = root;
    SceneObject& bgObj = world.create("Background", &root);
    bgObj.add<engine::ui::UiRect>().fillParent();
    auto& bg = bgObj.add<engine::ui::UiImage>();
    bg.setColor(kClear);
    screen.backgroundImage = bg;

    // The panel stays within the safe area, whereas the background hangs on the root and fills the
    // whole screen.
    SceneObject& panel = world.create("Panel", &SafeArea(world, root));
    panel.add<engine::ui::UiRect>().fillParent();
    auto& slide = panel.add<Transitionable2DUI>();
    slide.top = true;
    slide.duration = 0.45f;
    screen._transitionUI = slide;

    // BuildRig fills these with the hat, outfit and prop heights. The rows, their markers and the
    // locators all use the same three values, so a drag area stays level with the items it moves.
    float rowY[3] = {0.0f, 0.0f, 0.0f};
    std::shared_ptr<engine::RenderTarget> picture = BuildRig(world, screen, conductorTemplate, rowY);
    // A soft floor under the conductor's feet.
    SceneObject& shade = Node(world, panel, "Floor", Vec2(0.5f), Vec2(0.0f, PictureY(0.0f)), Vec2(380.0f, 80.0f));
    auto& shadeImg = shade.add<engine::ui::UiImage>();
    shadeImg.setSprite("Circle");
    shadeImg.setColor(kShade);
    shadeImg.setCatchesTaps(false);
    // The size must stay 1080 by 1920, because PictureY and the photo's crop both calculate with
    // those numbers.
    SceneObject& pic = Node(world, panel, "CostumeView", Vec2(0.5f), Vec2(0.0f), Vec2(1080.0f, 1920.0f));
    auto& raw = pic.add<engine::ui::UiRawImage>();
    // The callback shares ownership of the render target, so the picture lives as long as
    // something still displays it, even though this function's own pointer ends here.
    raw.setTextureSource([picture] { return picture ? picture->colorTexture() : 0u; });
    raw.setCatchesTaps(false);

    auto& top = RowScroll(world, panel, "HatRow", PictureY(rowY[0]), screen);
    top.isTopSection = true;
    auto& mid = RowScroll(world, panel, "OutfitRow", PictureY(rowY[1]), screen);
    mid.isMidSection = true;
    auto& bot = RowScroll(world, panel, "PropRow", PictureY(rowY[2]), screen);
    bot.isBottomSection = true;
    screen._topScroll = top;
    screen._midScroll = mid;
    screen._botScroll = bot;
    screen._newHatIcon = RowMarker(world, panel, PictureY(rowY[0]));
    screen._newOutfitIcon = RowMarker(world, panel, PictureY(rowY[1]));
    screen._newPropIcon = RowMarker(world, panel, PictureY(rowY[2]));

    Transitionable2DUI& topHalf = Half(world, panel, "TopHalf", true);
    Transitionable2DUI& botHalf = Half(world, panel, "BotHalf", false);
    BuildLabels(world, topHalf.object(), botHalf.object(), screen);
    BuildButtons(world, topHalf.object(), botHalf.object(), screen);
    BuildPhoto(world, canvas, panel, screen, topHalf, botHalf, pic, shade, picture);
    BuildBanners(world, canvas, botHalf.object(), screen);
    SetMaterials(screen);
    SetSounds(screen);
    SetCurves(screen);
    // The number of entries is not known while building, so the rows get their widths when the
    // screen reports its loaded counts. Until then the contents have no width from SizeRow.
    screen.onRowsLoaded = [t = engine::Handle<CostumeScrollRect>(top), m = engine::Handle<CostumeScrollRect>(mid),
                           b = engine::Handle<CostumeScrollRect>(bot)](int hats, int outfits, int props) {
        if (CostumeScrollRect* s = t.get()) SizeRow(*s, hats);
        if (CostumeScrollRect* s = m.get()) SizeRow(*s, outfits);
        if (CostumeScrollRect* s = b.get()) SizeRow(*s, props);
    };
    // Hiding comes last, after all parts are wired. Both the panel and the root are off, so both
    // must be switched on for the screen to appear.
    panel.setActive(false);
    root.setActive(false);
    return screen;
}
