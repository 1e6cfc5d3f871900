/*
 * Builds the game, then a stage far away where a camera films a copy of the conductor into a
 * texture, and a canvas that shows this texture as the picture. A CostumePhoto on the stage is
 * handed the bars, picture, camera and model, and reaches the flash, the worn items and the name
 * label through callbacks. After that onFrame counts frames: it dresses the model, starts the
 * photo if none is running, and quits once a photo that was seen running has ended.
 */
#include "round/PhotoCheckScene.h"

#include <array>
#include <memory>

#include "core/LocMaster.h"
#include "core/Transitionable2DUI.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "round/ZorvikScene.h"
#include "round/camera/CameraFlash.h"
#include "round/conductor/ConductorContent.h"
#include "wardrobe/CostumePhoto.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PolaroidImage.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Far from the crossroad, where nothing of the game's layers stands in the costume camera's way.
const Vec3 kStage{-300.0f, 0.0f, -300.0f};
const Color kBackdrop{0.36f, 0.62f, 0.9f, 1.0f};
const Color kBar{0.16f, 0.2f, 0.36f, 1.0f};
const Color kButton{0.2f, 0.74f, 0.38f, 1.0f};
// Square like the 820 by 820 picture on the canvas, so the conductor is not stretched.
constexpr int kPicturePixels = 720;

engine::SceneObject& Node(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                          Vec2 size) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(anchor, pos, size);
    return o;
}

// Taps are off unless asked for, so that decoration such as the bars and the glyph does not
// swallow a tap meant for the button.
engine::ui::UiImage& Fill(engine::SceneObject& o, const Color& c, bool taps = false) {
    auto& img = o.add<engine::ui::UiImage>();
    img.setColor(c);
    img.setCatchesTaps(taps);
    return img;
}

// The anchor height y decides everything that differs between the two bars. At 1 the bar is
// shifted by -150, at 0 by +150, half its height of 300, towards the middle of the screen. Both
// slide with top set, and the lower one is inverted instead of using a mode of its own.
Transitionable2DUI& Bar(engine::World& world, engine::SceneObject& canvas, const char* name, float y) {
    engine::SceneObject& o = Node(world, canvas, name, Vec2(0.5f, y), Vec2(0.0f, y > 0.5f ? -150.0f : 150.0f),
                                  Vec2(1080.0f, 300.0f));
    Fill(o, kBar);
    auto& slide = o.add<Transitionable2DUI>();
    slide.top = true;
    slide.invert = y < 0.5f;
    slide.duration = 0.4f;
    // The bars start in place, so their state has to say visible from the beginning.
    slide._uiVisible = true;
    return slide;
}

// Empty when the worn outfit has no costume, which leaves the label blank.
std::string CostumeName() {
    const Costume* c = ItemManagement::CostumeFromItem(ItemManagement::currentOutfit());
    return c ? LocMaster::GetText(c->displayName) : std::string();
}

}  // namespace

void PhotoCheckScene::Register() { engine::World::registerScene(kName, Build); }

void PhotoCheckScene::Build(engine::World& world) {
    ZorvikScene::Build(world);
    auto& check = world.create("PhotoCheck").add<PhotoCheckScene>();
    const int layer = engine::Layers::id("Costume");

    // Without the model there is nothing to photograph. The early return leaves both handles of
    // the check empty, so onFrame does no more than count and the game runs on without the photo
    // canvas.
    engine::SceneObject* templ = world.findTemplate(ConductorContent::kCostumeScreenModel);
    if (!templ) {
        engine::Log::error("[PhotoCheck] The costume screen's conductor model is not there.");
        return;
    }
    engine::SceneObject& stage = world.create("PhotoStage");
    stage.transform().setPosition(kStage);
    engine::SceneObject& model = engine::Scene::instantiate(*templ, &stage);
    model.transform().setLocalPose(Vec3(0.0f), engine::math::euler(Vec3(0.0f, CostumePhoto::kPoseYaw, 0.0f)));
    engine::SceneObject& camObj = world.create("CostumeCamera", &stage);
    camObj.transform().setLocalPosition(Vec3(0.0f, 1.5f, -7.6f));
    // The camera's position is local to the stage but the point it looks at is in world space,
    // hence the added kStage. It stands 7.6 units away at height 1.5 and aims at height 1.2,
    // slightly downwards.
    camObj.transform().lookAt(kStage + Vec3(0.0f, 1.2f, 0.0f));
    auto& cam = camObj.add<engine::Camera>();
    cam.setOrthographic(false);
    cam.setFieldOfView(28.0f);
    // A mask with the single bit of the Costume layer, so the game's own layers stay out of the
    // picture.
    cam.setCullingMask(1u << layer);
    cam.setClearColor(Color{0.98f, 0.9f, 0.72f, 1.0f});
    auto picture = engine::RenderTarget::create(kPicturePixels, kPicturePixels);
    cam.setTarget(picture);
    // Done after the model and the camera have been parented to the stage, since a child added
    // later would miss the layer and, for a model part, vanish from the picture.
    engine::Layers::setLayerRecursive(stage, layer);

    engine::SceneObject& canvasObj = world.create("PhotoCanvas");
    auto& canvas = canvasObj.add<engine::ui::UiCanvas>();
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    canvas.setMatch(0.5f);
    canvas.setSortOrder(kSortOrder);
    canvasObj.add<engine::ui::UiRect>().fillParent();
    engine::SceneObject& backdrop = world.create("Backdrop", &canvasObj);
    backdrop.add<engine::ui::UiRect>().fillParent();
    // The backdrop catches taps, so that one beside the button does not reach the game underneath.
    Fill(backdrop, kBackdrop, true);

    Transitionable2DUI& top = Bar(world, canvasObj, "TopHalf", 1.0f);
    engine::SceneObject& nameObj = Node(world, top.object(), "CostumeName", Vec2(0.5f), Vec2(0.0f, -20.0f), Vec2(1000.0f, 160.0f));
    auto& name = nameObj.add<engine::ui::UiText>();
    name.setSize(84);
    name.setColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    name.setAlignment(engine::ui::UiAlign::MiddleCenter);
    name.setCatchesTaps(false);
    Transitionable2DUI& bottom = Bar(world, canvasObj, "BotHalf", 0.0f);
    engine::SceneObject& buttonObj = Node(world, bottom.object(), "CameraButton", Vec2(0.5f), Vec2(0.0f, 10.0f), Vec2(190.0f));
    auto& buttonImg = Fill(buttonObj, kButton, true);
    buttonImg.setSprite("Circle");
    auto& button = buttonObj.add<engine::ui::UiButton>();
    engine::SceneObject& glyph = Node(world, buttonObj, "Glyph", Vec2(0.5f), Vec2(0.0f), Vec2(110.0f));
    Fill(glyph, Color{1.0f, 1.0f, 1.0f, 1.0f}).setSprite("emoji:1F4F7");

    engine::SceneObject& pic = Node(world, canvasObj, "CostumePicture", Vec2(0.5f), Vec2(0.0f, 60.0f), Vec2(820.0f));
    auto& raw = pic.add<engine::ui::UiRawImage>();
    // The target is captured by value because the source is asked for its texture long after Build
    // has returned; 0 stands for no texture.
    raw.setTextureSource([picture] { return picture ? picture->colorTexture() : 0u; });
    raw.setCatchesTaps(false);
    PolaroidImage& polaroid = PolaroidImage::Build(world, pic);

    engine::SceneObject& flashObj = world.create("Flash", &canvasObj);
    flashObj.add<engine::ui::UiRect>().fillParent();
    auto& flashImg = Fill(flashObj, Color{1.0f, 1.0f, 1.0f, 0.0f});
    // The flash starts inactive and fully transparent, so it covers nothing until it is triggered.
    flashObj.setActive(false);
    auto& flash = flashObj.add<CameraFlash>();
    flash.flashImage = flashImg;

    auto& photo = stage.add<CostumePhoto>();
    photo.topHalf_TransitionableUI = top;
    photo.botHalf_TransitionableUI = bottom;
    photo.polaroidImage = polaroid;
    photo._costumeCamera = cam;
    photo._conductor = model;
    // Build relies on the template carrying an Animator, and a CostumeSetter further down.
    photo._costumeConductorAnimator = *model.get<engine::Animator>();
    photo.renderTextureRootTransform = *pic.get<engine::ui::UiRect>();
    photo._cameraSFX = QvLib::SFXGroup::LoadNamed("CameraShutter");
    // The callbacks hold handles rather than references, so a call that comes after the object has
    // gone does nothing.
    const engine::Handle<CameraFlash> flashHandle(flash);
    // Read at the time of the call, so a change of clothes is picked up. The order is hat, outfit,
    // prop, the same as SetEquipped gets in onFrame.
    photo.host.Equipped = [] {
        return std::array<const EquippableItem*, 3>{ItemManagement::currentHat(), ItemManagement::currentOutfit(),
                                                    ItemManagement::currentProp()};
    };
    photo.host.TriggerFlash = [flashHandle](float s) {
        if (CameraFlash* f = flashHandle.get()) f->TriggerFlash(s);
    };
    const engine::Handle<engine::ui::UiText> nameHandle(name);
    // The flag is ignored: either way the label is rewritten from the current outfit. That lets
    // onFrame use the same callback to fill in the name for the first time.
    photo.host.ToggleItemVisibility = [nameHandle](bool) {
        if (engine::ui::UiText* t = nameHandle.get()) t->setText(CostumeName());
    };
    check.photo = photo;
    check.setter = *model.get<CostumeSetter>();
    const engine::Handle<CostumePhoto> photoHandle(photo);
    // A tap during a running photo is dropped, so two never overlap.
    button.click().add([photoHandle] {
        if (CostumePhoto* p = photoHandle.get(); p && !p->IsScreenshotting()) p->TriggerScreenshot();
    });
}

void PhotoCheckScene::onFrame() {
    ++frame_;
    // The counter is raised before the test, so this is the second call of onFrame and happens
    // once.
    if (frame_ == 2) {
        // Dressed once the wardrobe has loaded the worn items.
        if (CostumeSetter* s = setter.get())
            s->SetEquipped({ItemManagement::currentHat(), ItemManagement::currentOutfit(), ItemManagement::currentProp()},
                           true);
        if (CostumePhoto* p = photo.get(); p && p->host.ToggleItemVisibility) p->host.ToggleItemVisibility(true);
    }
    CostumePhoto* p = photo.get();
    if (!p) return;
    // If the button has already started a photo that is still running at this frame, that one
    // serves and no second is begun.
    if (frame_ == kPhotoFrame && !p->IsScreenshotting()) p->TriggerScreenshot();
    // Not taking a photo is true both before and after one, so taken_ remembers that it has been
    // running. It catches photos started by the button as well as the automatic one.
    if (p->IsScreenshotting()) taken_ = true;
    if (taken_ && !p->IsScreenshotting()) {
        engine::Log::info("[PhotoCheck] The photo was shared; quitting.");
        // Cleared so that a further frame before the app closes does not log and quit again.
        taken_ = false;
        engine::App::quit();
    }
}
