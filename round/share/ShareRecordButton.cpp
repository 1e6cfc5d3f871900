/*
 * Builds the share button, its QR card and its camera, then runs one share at a time. The button's
 * look follows the game state through SetState, while a press starts ShareSequence, which stops
 * time, stages the picture, waits a few frames, captures and passes the image on.
 * ShareResultCallback is the way out: it undoes what the sequence switched on, and until it runs
 * _sharing turns further presses away.
 */
#include "round/share/ShareRecordButton.h"

#include <utility>

#include "core/GameMode_Base.h"
#include "core/LocMaster.h"
#include "core/qvlib/QvTween.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "progression/ScreenWidgets.h"
#include "round/Conductor_Static.h"
#include "round/WorldTimeManager.h"
#include "round/share/ShareCamera.h"
#include "wardrobe/SharedScreenshot.h"

using BriskoTools::GameState;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Ease = QvLib::QvTween::EaseType;

namespace {

const Color kButton{0.2f, 0.55f, 0.95f, 1.0f};
const Color kCard{1.0f, 1.0f, 1.0f, 0.96f};
const Color kInk{0.13f, 0.14f, 0.2f, 1.0f};
// Measured from the canvas's top right corner: 30 in from the right edge and 190 down. kBounceTo
// has the same x and a y of -160, a hop of 30 upwards, so move the two together.
const Vec2 kButtonAt{-30.0f, -190.0f};
constexpr float kButtonSize = 150.0f;

engine::SceneObject& Node(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                          Vec2 size, Vec2 pivot = Vec2(0.5f)) {
    engine::SceneObject& o = world.create(name, &parent);
    o.add<engine::ui::UiRect>().place(anchor, pos, size, pivot);
    return o;
}

// An empty sprite name sets no sprite, just the colour. Pass false for taps on a picture that lies
// over a button, so it does not take the press meant for the button.
engine::ui::UiImage& Picture(engine::SceneObject& o, const std::string& sprite, const Color& colour, bool taps) {
    auto& img = o.add<engine::ui::UiImage>();
    if (!sprite.empty()) img.setSprite(sprite);
    img.setColor(colour);
    img.setCatchesTaps(taps);
    return img;
}

void BuildOverlay(engine::World& world, engine::SceneObject& canvas, ShareRecordButton& share, const std::string& link) {
    // The card is 540 tall. The code spans 20 to 420 below its top edge and the caption 10 to 120
    // above its bottom edge, so the two just meet at 120; enlarging either makes them overlap.
    engine::SceneObject& card =
        Node(world, canvas, "ShareQrCode", Vec2(1.0f, 0.0f), Vec2(-40.0f, 240.0f), Vec2(440.0f, 540.0f), Vec2(1.0f, 0.0f));
    auto& bg = Picture(card, "RoundedRect", kCard, false);
    bg.setKind(engine::ui::UiImageKind::Sliced);
    engine::SceneObject& qr = Node(world, card, "Code", Vec2(0.5f, 1.0f), Vec2(0.0f, -220.0f), Vec2(400.0f, 400.0f));
    auto& code = qr.add<engine::ui::UiImage>();
    code.setCatchesTaps(false);
    if (engine::ui::Sprite s = ScreenWidgets::QrSprite(link))
        code.setSprite(s);
    else
        engine::Log::error("[ShareRecordButton] The store link cannot be drawn as a QR code; the overlay shows none.");
    engine::SceneObject& captionObj =
        Node(world, card, "Caption", Vec2(0.5f, 0.0f), Vec2(0.0f, 65.0f), Vec2(420.0f, 110.0f));
    auto& caption = captionObj.add<engine::ui::UiText>();
    caption.setSize(46);
    caption.setColor(kInk);
    caption.setAlignment(engine::ui::UiAlign::MiddleCenter);
    caption.setWrapping(true);
    caption.setRich(false);
    caption.setCatchesTaps(false);
    share._qrCode = card;
    // Hidden until a share shows it. ShareSequence fills in the caption, so no text is set here.
    card.setActive(false);
}

engine::Camera& BuildCamera(engine::World& world, const engine::Camera& main, Conductor_Static& conductor,
                            ShareRecordButton& share) {
    engine::SceneObject& rigObj = world.create("ShareCamera");
    auto& cam = rigObj.add<engine::Camera>();
    cam.setOrthographic(false);
    cam.setFieldOfView(40.0f);
    cam.setNearClip(0.3f);
    cam.setFarClip(200.0f);
    // Mask and clear colour are copied once; a later change to the game camera's does not reach
    // this one.
    cam.setCullingMask(main.cullingMask());
    cam.setClearColor(main.clearColor());
    // Drawn over the game camera while it is on.
    cam.setDepth(main.depth() + 10.0f);
    cam.setEnabled(false);
    auto& rig = rigObj.add<ShareCamera>();
    rig.conductor = conductor;
    rig.shareCamera = cam;
    // Up along his facing, at his chest.
    engine::SceneObject& facing = world.create("ShareFacing", &conductor.object());
    // A quarter turn about x carries the local up axis (0, 1, 0) to (0, 0, 1), his forward. As his
    // child, the marker moves and turns with him.
    facing.transform().setLocalPose(Vec3(0.0f, 1.2f, 0.0f), engine::math::euler(Vec3(90.0f, 0.0f, 0.0f)));
    rig.conductorForwardTransform = facing;
    share._shareCamera = rig;
    share._conductorTransform = facing;
    return cam;
}

}  // namespace

ShareRecordButton& ShareRecordButton::Build(engine::World& world, engine::SceneObject& canvas,
                                            Conductor_Static& conductor, const engine::Camera& main,
                                            const std::string& link) {
    // Its own object, so hiding the button never stops a share half way.
    auto& share = world.create("RoundShare").add<ShareRecordButton>();
    // The click handler keeps a handle and not the reference, so a press after the component is
    // gone finds null and does nothing.
    const engine::Handle<ShareRecordButton> self(share);

    engine::SceneObject& bg =
        Node(world, canvas, "ShareButton", Vec2(1.0f), kButtonAt, Vec2(kButtonSize), Vec2(1.0f));
    share._buttonBGImage = Picture(bg, "RoundedRect", kButton, false);
    share._buttonImage = Picture(Node(world, bg, "Button", Vec2(0.5f), Vec2(0.0f), Vec2(kButtonSize)), "", kButton, false);
    share._iconImage =
        Picture(Node(world, bg, "Icon", Vec2(0.5f), Vec2(0.0f), Vec2(kButtonSize * 0.6f)), "emoji:1F4F7", Color{1, 1, 1, 1}, false);
    engine::SceneObject& iconButton = Node(world, bg, "IconButton", Vec2(0.5f), Vec2(0.0f), Vec2(kButtonSize));
    // The one picture built here that takes taps; the glyph above it lets them through.
    share._iconButtonImage = Picture(iconButton, "Circle", kButton, true);
    auto& button = iconButton.add<engine::ui::UiButton>();
    button.click().add([self] {
        if (ShareRecordButton* s = self.get()) s->ShareGameplay();
    });
    Picture(Node(world, iconButton, "Glyph", Vec2(0.5f), Vec2(0.0f), Vec2(kButtonSize * 0.58f)), "emoji:1F4F7",
            Color{1, 1, 1, 1}, false);

    BuildOverlay(world, canvas, share, link);
    BuildCamera(world, main, conductor, share);
    // Needs the image handles filled in above: it switches the pictures off, so the button starts
    // hidden.
    share.SetState(ShareState::None);
    engine::Singleton<ShareRecordButton>::set(&share);
    return share;
}

ShareRecordButton* ShareRecordButton::Instance() { return engine::Singleton<ShareRecordButton>::get(); }

void ShareRecordButton::onEnabled() {
    // Paired with the removal in onDisabled, so the static delegate does not go on calling a
    // disabled component.
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &ShareRecordButton::OnGameStateChange);
}

void ShareRecordButton::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &ShareRecordButton::OnGameStateChange);
}

// The state being left plays no part, and a change to a state not named here keeps the button as
// it is.
void ShareRecordButton::OnGameStateChange(GameState, GameState to) {
    if (to == GameState::GS_START) SetState(ShareState::None);
    if (to == GameState::GS_PLAYING) SetState(ShareState::Playing);
    if (to == GameState::GS_ENDING) SetState(ShareState::GameOver);
}

void ShareRecordButton::SetState(ShareState s) {
    engine::ui::UiImage* bg = _buttonBGImage.get();
    // A running bounce ends before anything else, so entering GameOver twice does not stack two
    // loops. This also comes before the range check: a value outside the enum stops the bounce but
    // leaves _state and the pictures alone.
    if (bg) QvLib::QvTween::DestroyTweens(bg->object());
    if (s != ShareState::None && s != ShareState::Playing && s != ShareState::GameOver) return;
    _state = s;
    if (s == ShareState::GameOver && bg) {
        QvLib::TweenOptions loop;
        loop.looping = true;
        // The tween moves the background's rect, and the icon button rides along as its child
        // although the background's image is off.
        QvLib::QvTween::TweenPosition(*bg->object().get<engine::ui::UiRect>(), Ease::EaseInSingleBounce, kBounceLeg,
                                      kBounceTo, loop);
    }
    // These three are off in each state; the player sees the icon button. Switching off the image
    // and not its object keeps the children showing.
    for (const auto& img : {_buttonBGImage, _buttonImage, _iconImage})
        if (engine::ui::UiImage* i = img.get()) i->setEnabled(false);
    if (engine::ui::UiImage* i = _iconButtonImage.get()) {
        i->setEnabled(s != ShareState::None);
        // The glyph goes with its button.
        for (engine::SceneObject* child : i->object().children()) child->setActive(s != ShareState::None);
    }
}

void ShareRecordButton::ShareGameplay() {
    if (_sharing) return;
    // Set before the routine starts, so a second press is already turned away.
    _sharing = true;
    startRoutine(ShareSequence());
}

engine::Routine ShareRecordButton::ShareSequence() {
    engine::Time::setScale(0.0f);
    WorldTimeManager::sharePaused = true;
    if (_cameraSFX) _cameraSFX->Play();
    if (ShareCamera* rig = _shareCamera.get()) {
        if (engine::Camera* c = rig->shareCamera.get()) c->setEnabled(true);
        if (const engine::SceneObject* subject = _conductorTransform.get())
            rig->object().transform().lookAt(subject->transform().position());
    }
    if (engine::SceneObject* qr = _qrCode.get()) {
        // Looked up on each share, so the text is what LocMaster gives at that moment. The card is
        // still inactive here, hence the search through inactive objects.
        if (auto* caption = qr->findInChildren<engine::ui::UiText>(engine::Inactive::Include)) caption->setText(LocMaster::GetText(kCaptionKey));
        qr->setActive(true);
    }
    // Moves the rig and sets the aim the shot uses, replacing the look-at above.
    if (ShareCamera* rig = _shareCamera.get()) rig->RandomPosition();

    // Counted in frames and not in game time, as the time scale is 0 by now. Without these waits
    // the shot could still hold the picture from before the card and the camera came on.
    for (int i = 0; i < kFramesBeforeCapture; ++i) co_await engine::wait::endOfFrame();

    const engine::Image shot = engine::Screen::capture();
    // The sheet may report after this routine has ended, so its callback goes through a handle
    // too.
    const engine::Handle<ShareRecordButton> self(this);
    const bool shared = SharedScreenshot::Share(
        shot,
        [self](engine::ShareResult r, const std::string& t) {
            if (ShareRecordButton* s = self.get()) s->ShareResultCallback(r, t);
        },
        engine::Handle<engine::Component>(this));
    // Nothing captured: nothing to wait for.
    if (!shared) ShareResultCallback(engine::ShareResult::Failed, {});
}

// Ignores the result, so each outcome gives the game back. It is called directly when Share
// returns false, otherwise from the callback.
void ShareRecordButton::ShareResultCallback(engine::ShareResult, const std::string&) {
    if (ShareCamera* rig = _shareCamera.get())
        if (engine::Camera* c = rig->shareCamera.get()) c->setEnabled(false);
    if (engine::SceneObject* qr = _qrCode.get()) qr->setActive(false);
    engine::Time::setScale(1.0f);
    WorldTimeManager::sharePaused = false;
    // From here a new press is accepted.
    _sharing = false;
}
