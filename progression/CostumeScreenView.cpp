#include "progression/CostumeScreenView.h"

#include <functional>
#include <memory>

#include "core/ColourPalette.h"
#include "core/NewAlert.h"
#include "core/Transitionable2DUI.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/anim/Animator.h"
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
#include "progression/ScreenWidgets.h"
#include "wardrobe/ConductorFigure.h"
#include "wardrobe/CostumeCamera.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CostumeScrollRect.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/CustomizationPanel.h"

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

std::shared_ptr<const QvLib::SFXGroup> Sfx(const char* name) { return QvLib::SFXGroup::LoadNamed(name); }

// A world height on the rig as a height on the picture, from its centre, in canvas units.
float PictureY(float worldY) {
    return (worldY - CostumeScreenView::kViewCentreY) / CostumeScreenView::kViewHalfHeight * 960.0f;
}

SceneObject& Locator(engine::World& world, SceneObject& rig, const char* name, float y) {
    SceneObject& o = world.create(name, &rig);
    o.transform().setLocalPosition(Vec3(0.0f, y, 0.0f));
    return o;
}

float HeightOf(SceneObject* model, ConductorFigure::Part part, float fallback) {
    SceneObject* p = model ? model->find(ConductorFigure::PartPath(part)) : nullptr;
    return p ? p->transform().localToWorld()[3].y : fallback;
}

// The rig: the screen's conductor facing the camera, the three locators, the camera into a picture.
std::shared_ptr<engine::RenderTarget> BuildRig(engine::World& world, CostumeScreen& screen,
                                               const std::string& conductorTemplate, float rowY[3]) {
    const int layer = engine::Layers::id("Costume");
    SceneObject& rig = world.create("CostumeCameraRig");
    rig.transform().setPosition(CostumeScreenView::kRigPosition);
    auto& cam = rig.add<CostumeCamera>();
    screen._costumeCam = cam;

    SceneObject* model = nullptr;
    if (SceneObject* templ = conductorTemplate.empty() ? nullptr : world.findTemplate(conductorTemplate)) {
        model = &engine::Scene::instantiate(*templ, &rig);
        model->transform().setLocalPose(Vec3(0.0f), engine::math::euler(Vec3(0.0f, 180.0f, 0.0f)));
        model->transform().setLocalScale(Vec3(CostumeScreenView::kModelScale));
        cam._conductor = *model;
        if (auto* setter = model->get<CostumeSetter>()) screen._costumeSetter = *setter;
        if (auto* animator = model->get<engine::Animator>()) screen._costumeConductorAnimator = *animator;
        if (SceneObject* hand = model->find(ConductorFigure::PartPath(ConductorFigure::RightHand)))
            if (SceneObject* props = hand->find("Props")) cam.propOffsetPoint = *props;
    }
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
    camObj.transform().setLocalPosition(Vec3(0.0f, CostumeScreenView::kViewCentreY, -12.0f));
    auto& camera = camObj.add<engine::Camera>();
    camera.setOrthographic(true);
    camera.setOrthographicSize(CostumeScreenView::kViewHalfHeight);
    camera.setCullingMask(1u << layer);
    camera.setClearColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto picture = engine::RenderTarget::create(CostumeScreenView::kPictureWidth, CostumeScreenView::kPictureHeight);
    camera.setTarget(picture);
    camera.setEnabled(false);
    screen._costumeCamera = camera;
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
    rect.setAnchors(Vec2(0.0f), Vec2(0.0f, 1.0f));
    rect.setPivot(Vec2(0.0f, 0.5f));
    scroll.setContent(&rect);
    scroll.setHorizontal(true);
    scroll.setVertical(false);
    scroll.setInertia(false);
    scroll._costumeScreen = screen;
    return scroll;
}

// The content is as wide as the view plus one entry's width per entry, so entry i sits at i / count.
void SizeRow(CostumeScrollRect& scroll, int count) {
    if (engine::ui::UiRect* c = scroll.content()) c->setOffsets(Vec2(0.0f), Vec2(1080.0f + kEntryWidth * count, 0.0f));
}

engine::ui::UiButton& RoundButton(engine::World& world, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                                  float size, const Color& colour, const std::string& icon, std::function<void()> click) {
    auto& b = Button(world, parent, name, anchor, pos, Vec2(size), colour, std::move(click), true);
    Icon(world, b.object(), "Icon", icon, size * 0.2f);
    return b;
}

std::function<void()> Call(CostumeScreen& screen, void (CostumeScreen::*method)()) {
    const engine::Handle<CostumeScreen> h(screen);
    return [h, method] {
        if (CostumeScreen* s = h.get()) (s->*method)();
    };
}

std::function<void()> Step(CostumeScreen& screen, int direction) {
    const engine::Handle<CostumeScreen> h(screen);
    return [h, direction] {
        if (CostumeScreen* s = h.get()) s->CostumeButton(direction);
    };
}

void BuildLabels(engine::World& world, SceneObject& panel, CostumeScreen& screen) {
    auto& name = Label(world, panel, "CostumeName", Vec2(0.5f, 1.0f), Vec2(0.0f, -190.0f), Vec2(760.0f, 120.0f), 92,
                       {}, true);
    screen._costumeLabel = name;
    // A mission's progress carries its icon as a sprite tag.
    auto& set = Label(world, panel, "SetCount", Vec2(0.5f, 1.0f), Vec2(0.0f, -285.0f), Vec2(1000.0f, 80.0f), 50, {},
                      true);
    set.setRich(true);
    set.setWrapping(false);
    set.setColor(Color{1.0f, 0.86f, 0.22f, 1.0f});
    screen._setLabel = set;
    engine::Handle<engine::ui::UiText>* lines[3] = {&screen.skillText1, &screen.skillText2, &screen.skillText3};
    for (int i = 0; i < 3; ++i) {
        auto& l = Label(world, panel, "Skill", Vec2(0.5f, 1.0f), Vec2(0.0f, -370.0f - 62.0f * i), Vec2(900.0f, 60.0f),
                        40, {}, true);
        l.object().setActive(false);
        *lines[i] = l;
    }
    auto& footer = Label(world, panel, "MissionFooter", Vec2(0.5f, 0.0f), Vec2(0.0f, 560.0f), Vec2(900.0f, 110.0f), 44,
                         {}, true);
    screen._costumeAchievementLabel = footer;
    auto& owned = Label(world, panel, "Owned", Vec2(0.0f, 1.0f), Vec2(310.0f, -90.0f), Vec2(240.0f, 80.0f), 48, {},
                        true);
    owned.setRich(true);
    owned.setAlignment(engine::ui::UiAlign::MiddleLeft);
    screen._collectedLabel = owned;
}

void BuildButtons(engine::World& world, SceneObject& panel, CostumeScreen& screen) {
    const engine::Handle<CostumeScreen> h(screen);
    RoundButton(world, panel, "Back", Vec2(0.0f, 1.0f), Vec2(100.0f, -90.0f), 130.0f, kBlue, "emoji:2B05",
                [h] {
                    CostumeScreen* s = h.get();
                    if (!s) return;
                    if (auto* host = CustomizationPanel::_Instance()) {
                        host->ButtonHideCostumeScreen();
                    } else {
                        s->Hide();
                    }
                });
    RoundButton(world, panel, "Settings", Vec2(1.0f, 1.0f), Vec2(-60.0f, -90.0f), 100.0f, kBlue, "emoji:2699",
                Call(screen, &CostumeScreen::ShowSettings));

    auto& prev = RoundButton(world, panel, "PreviousCostume", Vec2(0.5f, 0.0f), Vec2(-400.0f, 420.0f), 150.0f, kBlue,
                             "Arrow", Step(screen, -1));
    if (auto* icon = prev.object().find("Icon")) icon->transform().setLocalRotation(engine::math::euler(Vec3(0, 0, 180)));
    screen.leftArrowVisual = *prev.object().get<engine::ui::UiImage>();
    auto& next = RoundButton(world, panel, "NextCostume", Vec2(0.5f, 0.0f), Vec2(400.0f, 420.0f), 150.0f, kBlue,
                             "Arrow", Step(screen, 1));
    screen.rightArrowVisual = *next.object().get<engine::ui::UiImage>();

    auto& random = RoundButton(world, panel, "Random", Vec2(0.5f, 0.0f), Vec2(-400.0f, 190.0f), 150.0f, kBlue,
                               "emoji:1F3B2", Call(screen, &CostumeScreen::RandomizeCarousel));
    screen._randomButton = random.object();
    auto& photo = RoundButton(world, panel, "Photo", Vec2(0.5f, 0.0f), Vec2(400.0f, 190.0f), 150.0f, kBlue,
                              screen.cameraSprite2, Call(screen, &CostumeScreen::ShowPhoto));
    screen._screenshotButton = photo.object();
    screen.cameraBackgroundImage = *photo.object().get<engine::ui::UiImage>();
    screen.cameraIconImage = *photo.object().find("Icon")->get<engine::ui::UiImage>();

    SceneObject& playGroup = Node(world, panel, "PlayGroup", Vec2(0.5f, 0.0f), Vec2(0.0f, 190.0f), Vec2(460.0f, 180.0f));
    auto& play = Button(world, playGroup, "Play", Vec2(0.5f), Vec2(0.0f), Vec2(440.0f, 170.0f), kGreen,
                        Call(screen, &CostumeScreen::PlayButton));
    Label(world, play.object(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 150.0f), 80, "MENU_PLAY", true);
    screen._playButton = playGroup;

    SceneObject& lockedGroup =
        Node(world, panel, "LockedGroup", Vec2(0.5f, 0.0f), Vec2(0.0f, 190.0f), Vec2(600.0f, 180.0f));
    auto& locked = Button(world, lockedGroup, "Locked", Vec2(0.5f), Vec2(-150.0f, 0.0f), Vec2(280.0f, 170.0f),
                          kLockedGrey, Call(screen, &CostumeScreen::LockedButton));
    Icon(world, locked.object(), "Icon", "emoji:1F512", 35.0f);
    auto& tryButton = Button(world, lockedGroup, "Try", Vec2(0.5f), Vec2(150.0f, 0.0f), Vec2(280.0f, 170.0f), kTryBlue,
                             Call(screen, &CostumeScreen::TryCurrent));
    Label(world, tryButton.object(), "Label", Vec2(0.5f), Vec2(0.0f), Vec2(260.0f, 150.0f), 58, "COSTUME_TRY", true);
    screen._lockedButton = lockedGroup;
    lockedGroup.setActive(false);

    // The "new" badge beside the costume's name, and the rows' markers on the left edge.
    SceneObject& alert = Node(world, panel, "NewItemAlert", Vec2(0.5f, 1.0f), Vec2(330.0f, -150.0f), Vec2(70.0f));
    auto& dot = alert.add<engine::ui::UiImage>();
    dot.setSprite("Star");
    dot.setColor(Color{1.0f, 0.86f, 0.22f, 1.0f});
    dot.setCatchesTaps(false);
    auto& newAlert = alert.add<NewAlert>();
    newAlert._image = dot;
    alert.setActive(false);
    screen.newItemAlert = newAlert;
}

SceneObject& RowMarker(engine::World& world, SceneObject& parent, float y) {
    SceneObject& o = Node(world, parent, "NewMarker", Vec2(0.0f, 0.5f), Vec2(70.0f, y + 70.0f), Vec2(56.0f));
    auto& img = o.add<engine::ui::UiImage>();
    img.setSprite("Star");
    img.setColor(Color{1.0f, 0.86f, 0.22f, 1.0f});
    img.setCatchesTaps(false);
    o.setActive(false);
    return o;
}

void SetMaterials(CostumeScreen& screen) {
    auto locked = engine::Material::create("CostumeLocked", Color{0.32f, 0.33f, 0.38f, 1.0f});
    screen._lockedMaterial = locked;
    screen._unavailableMaterial = ConductorFigure::Silhouette();
}

void SetSounds(CostumeScreen& screen) {
    screen._tickSFX = Sfx("UI_Tab");
    screen._negativeSFX = Sfx("UI_Negative");
    screen._rewardSFX = Sfx("Combo");
    screen._costumeTrySFX = Sfx("GiftOpen");
    screen.carouselLoopSFX = Sfx("ThrowWhoosh");
    screen.carouselEndSFX = Sfx("Pop");
    screen.unlockInitialSFX = Sfx("ThrowWhoosh");
    screen.unlockPopSFX = Sfx("GiftOpen");
}

void SetCurves(CostumeScreen& screen) {
    // The reveal: the conductor shrinks a little, then pops past his size and settles.
    screen.unlockingScaleCurve = engine::Curve({{0.0f, 1.0f}, {0.35f, 0.85f}, {0.6f, 1.2f}, {1.0f, 1.0f}});
    screen.unlockingRotationCurve = engine::Curve::constant(0.0f);
}

}  // namespace

CostumeScreen& CostumeScreenView::Build(engine::World& world, const std::string& conductorTemplate) {
    SceneObject& canvas = Canvas(world, "CostumeScreen", kSortOrder);
    auto& screen = canvas.add<CostumeScreen>();

    SceneObject& root = world.create("Screen", &canvas);
    root.add<engine::ui::UiRect>().fillParent();
    screen._screenRoot = root;
    SceneObject& bgObj = world.create("Background", &root);
    bgObj.add<engine::ui::UiRect>().fillParent();
    auto& bg = bgObj.add<engine::ui::UiImage>();
    bg.setColor(kClear);
    screen.backgroundImage = bg;

    SceneObject& panel = world.create("Panel", &SafeArea(world, root));
    panel.add<engine::ui::UiRect>().fillParent();
    auto& slide = panel.add<Transitionable2DUI>();
    slide.top = true;
    slide.duration = 0.45f;
    screen._transitionUI = slide;

    float rowY[3] = {0.0f, 0.0f, 0.0f};
    std::shared_ptr<engine::RenderTarget> picture = BuildRig(world, screen, conductorTemplate, rowY);
    // A soft floor under the conductor's feet.
    SceneObject& shade = Node(world, panel, "Floor", Vec2(0.5f), Vec2(0.0f, PictureY(0.0f)), Vec2(380.0f, 80.0f));
    auto& shadeImg = shade.add<engine::ui::UiImage>();
    shadeImg.setSprite("Circle");
    shadeImg.setColor(kShade);
    shadeImg.setCatchesTaps(false);
    SceneObject& pic = Node(world, panel, "CostumeView", Vec2(0.5f), Vec2(0.0f), Vec2(1080.0f, 1920.0f));
    auto& raw = pic.add<engine::ui::UiRawImage>();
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

    BuildLabels(world, panel, screen);
    BuildButtons(world, panel, screen);
    SetMaterials(screen);
    SetSounds(screen);
    SetCurves(screen);
    screen.onRowsLoaded = [t = engine::Handle<CostumeScrollRect>(top), m = engine::Handle<CostumeScrollRect>(mid),
                           b = engine::Handle<CostumeScrollRect>(bot)](int hats, int outfits, int props) {
        if (CostumeScrollRect* s = t.get()) SizeRow(*s, hats);
        if (CostumeScrollRect* s = m.get()) SizeRow(*s, outfits);
        if (CostumeScrollRect* s = b.get()) SizeRow(*s, props);
    };
    panel.setActive(false);
    root.setActive(false);
    return screen;
}
