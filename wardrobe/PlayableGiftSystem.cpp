/*
 * Stages the prize box in its own far-off corner of the world and films it into a picture. Build
 * assembles the nodes, Show resets the state and starts the pop-in, and onFrame then moves
 * everything: scale, spring tilt, finger spin and camera height. Tilt goes on the box and spin on
 * the turntable beneath it, so the two never overwrite each other. Wobble, reached by taps,
 * ForceTouch and the delayed EmulateTouch, only sets targets and pushes the spring; the motion
 * comes from onFrame.
 */
#include "wardrobe/PlayableGiftSystem.h"

#include <algorithm>
#include <cmath>

#include "core/UIFeedback.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiButton.h"
#include "wardrobe/GiftExplodeSystem.h"

using engine::Vec2;
using engine::Vec3;

// Show schedules this method by its name as a string, so a rename has to be made in both places.
ENGINE_CALLABLE(PlayableGiftSystem, EmulateTouch);

namespace {

constexpr int kPictureSize = 512;
const Vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

PlayableGiftSystem& PlayableGiftSystem::Build(engine::World& world, engine::SceneObject& parent) {
    engine::SceneObject& root = world.create("PlayableGift", &parent);
    // Inactive while it is put together, so the component's set-up sees its parts.
    root.setActive(false);
    root.transform().setPosition(Vec3(kStageOffset, 0.0f, kStageOffset));
    auto& gift = root.add<PlayableGiftSystem>();
    engine::SceneObject& box = world.create("Box", &root);
    gift.playableObject = box;
    engine::SceneObject& turn = world.create("Turntable", &box);
    gift.baseLocator = turn;
    engine::SceneObject& model = world.create("Model", &turn);
    model.add<engine::MeshVisual>(GiftExplodeSystem::WholeBoxMesh(true), engine::Material::create("PlayableGift"));
    // Centred on the turning axis.
    model.transform().setLocalPosition(Vec3(0.0f, 0.0f, 0.0f));
    engine::SceneObject& camObj = world.create("GiftCamera", &root);
    camObj.transform().setLocalPose(Vec3(0.0f, 1.9f, -5.2f), engine::math::euler(Vec3(13.0f, 0.0f, 0.0f)));
    auto& cam = camObj.add<engine::Camera>();
    cam.setOrthographic(false);
    cam.setFieldOfView(35.0f);
    const int layer = engine::Layers::id("GiftExplode");
    cam.setCullingMask(1u << layer);
    // Zero alpha leaves the picture clear around the box, and the mask above limits the camera to
    // the layer the whole stage is put on below.
    cam.setClearColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    gift.picture = engine::RenderTarget::create(kPictureSize, kPictureSize);
    cam.setTarget(gift.picture);
    cam.setEnabled(false);
    gift.giftCamera = cam;
    gift.swipeSFX = QvLib::SFXGroup::LoadNamed("ThrowWhoosh");
    // Done after the last child is created, because the camera sees this layer alone and a node
    // left on another would be missing from the picture.
    engine::Layers::setLayerRecursive(root, layer);
    root.setActive(true);
    return gift;
}

void PlayableGiftSystem::onCreated() {
    // A spring takes only masses above 1, so this one keeps its default.
    _spring = FloatSpring(_springMass, _springiness, _springDamping);
    if (engine::SceneObject* turn = baseLocator.get()) _defaultLocalRotation = turn->transform().localRotation();
    if (engine::SceneObject* box = playableObject.get()) {
        box->transform().setLocalRotation(_defaultLocalRotation);
        _startUp = box->transform().up();
    }
    _rotationSpeed = 0.0f;
    if (engine::Camera* cam = giftCamera.get()) _defaultCameraPositionY = cam->transform().localPosition().y;
    _targetCameraPositionY = _defaultCameraPositionY;
}

void PlayableGiftSystem::Reset() {
    _canInteract = true;
    _explosionDelta = 0.0f;
    if (engine::SceneObject* box = playableObject.get()) box->setActive(false);
    _spring.setEnergy(Vec2(0.0f));
    _spring.setKinematic(false);
    _timesPressed = 0;
    _exitScale = false;
    if (engine::SceneObject* turn = baseLocator.get()) turn->transform().setLocalRotation(_defaultLocalRotation);
    _rotationSpeed = 0.0f;
    _latestDragSignedDirection = 1.0f;
    SetCameraTargetY(_defaultCameraPositionY, true);
}

void PlayableGiftSystem::Show() {
    Reset();
    _showing = true;
    if (engine::SceneObject* box = playableObject.get()) {
        box->transform().setLocalScale(Vec3(0.0f));
        box->setActive(true);
    }
    if (engine::Camera* cam = giftCamera.get()) cam->setEnabled(true);
    // Dropping a call still waiting from an earlier showing restarts the delay, so the box wobbles
    // once, not twice.
    cancelCalls("EmulateTouch");
    callLater("EmulateTouch", forceInitialTouchAfterXSeconds);
}

void PlayableGiftSystem::Hide() {
    _showing = false;
    Reset();
    if (engine::Camera* cam = giftCamera.get()) cam->setEnabled(false);
}

void PlayableGiftSystem::EmulateTouch() { Wobble(); }

void PlayableGiftSystem::ForceTouch() {
    Wobble();
    _canInteract = false;
}

void PlayableGiftSystem::Wobble() {
    _explosionDelta = DELTA_INCREASE;
    // onFrame chases this size while letting it sink back to 1, which gives the swell. The random
    // push below is scaled by 1.5 * 0.5 = 0.75.
    _targetScale = kWobbleScale;
    ++_timesPressed;
    const Vec3 push = engine::Random::shared().insideSphere();
    _spring.ApplyForce(Vec2(push.x * _targetScale * 0.5f, push.z * _targetScale * 0.5f));
}

float PlayableGiftSystem::GetGiftYRotation() const {
    const engine::SceneObject* turn = baseLocator.get();
    if (!turn) return 0.0f;
    // The heading of the turned forward axis is its yaw: pointing at +x gives 90 and at -x gives
    // -90, lifted to 270.
    const Vec3 f = turn->transform().localRotation() * Vec3(0.0f, 0.0f, 1.0f);
    float yaw = std::atan2(f.x, f.z) * 57.2957795f;
    if (yaw < 0.0f) yaw += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which is folded to 0 so the
    // result stays below 360.
    return yaw >= 360.0f ? 0.0f : yaw;
}

void PlayableGiftSystem::SetCameraTargetY(float newTarget, bool instant) {
    _targetCameraPositionY = newTarget;
    if (!instant) return;
    if (engine::Camera* cam = giftCamera.get()) {
        Vec3 p = cam->transform().localPosition();
        p.y = newTarget;
        cam->transform().setLocalPosition(p);
    }
}

bool PlayableGiftSystem::PressOverButton() const {
    // Each hit is followed up through its parents, since the finger may land on a label or icon
    // inside a button.
    for (const engine::ui::UiHit& hit : engine::ui::Ui::hitsAt(engine::Input::pointerPosition()))
        for (engine::SceneObject* o = hit.object.get(); o; o = o->parent())
            if (o->get<engine::ui::UiButton>()) {
                engine::Log::info("Clicked on item : " + o->name());
                return true;
            }
    return false;
}

void PlayableGiftSystem::FollowFinger(bool pressOverButton) {
    const auto& touches = engine::Input::touches();
    if (touches.empty()) {
        _allowSwipeSFX = false;
        return;
    }
    const engine::Touch& t = touches.front();
    switch (t.phase) {
        case engine::TouchPhase::Began:
            // A press on one of the vendor's buttons is no tap on the box.
            _allowSwipeSFX = !pressOverButton;
            _inputStartTime = engine::Time::now();
            break;
        case engine::TouchPhase::Moved: {
            _latestDragSignedDirection = t.delta.x >= 0.0f ? 1.0f : -1.0f;
            // Degrees for this frame, as a percentage of the screen width: 54 pixels on a 1080
            // wide screen turn the box by 5. At the default threshold of 2 the whoosh needs more
            // than 21.6 pixels in a frame.
            _rotationSpeed = t.delta.x / static_cast<float>(std::max(1, engine::Screen::width())) * 100.0f;
            if (_allowSwipeSFX && std::fabs(_rotationSpeed) > swipeSpeedThreshold) {
                // Clearing the flag limits the whoosh to one per press and also keeps the release
                // from counting as a tap.
                _allowSwipeSFX = false;
                if (swipeSFX) swipeSFX->Play();
            }
            break;
        }
        case engine::TouchPhase::Ended:
            if (_allowSwipeSFX && engine::Time::now() - _inputStartTime < kTapSeconds) {
                engine::Log::info("Tapped box, playing SFX.");
                UIFeedback::SFX(false, false);
            }
            _allowSwipeSFX = false;
            break;
        default: break;
    }
}

void PlayableGiftSystem::onFrame() {
    const float dt = engine::Time::delta();
    if (_showing) {
        if (engine::SceneObject* box = playableObject.get()) {
            const Vec3 s = box->transform().localScale();
            if (_exitScale) {
                box->transform().setLocalScale(s + (Vec3(0.0f) - s) * std::clamp(8.0f * dt, 0.0f, 1.0f));
            } else {
                float k = std::clamp(5.0f * dt, 0.0f, 1.0f);
                if (_targetScale > 1.0f) {
                    k = std::clamp(10.0f * dt, 0.0f, 1.0f);
                    // The target sinks while the box chases it faster. At 60 frames a second the
                    // first step takes the target from 1.5 to about 1.47 and a box at size 1 to
                    // about 1.08.
                    _targetScale += (1.0f - _targetScale) * std::clamp(4.0f * dt, 0.0f, 1.0f);
                }
                box->transform().setLocalScale(s + (Vec3(_targetScale) - s) * k);
            }
        }
        const bool pressed = engine::Input::pointerPressed();
        const bool overButton = pressed && PressOverButton();
        if (_canInteract && pressed && !overButton) Wobble();
        _spring.Update(dt);
        if (_explosionDelta > 0.0f) _explosionDelta = std::max(0.0f, _explosionDelta - DELTA_DECAY * dt);
        if (engine::SceneObject* box = playableObject.get()) {
            const Vec2 e = _spring.energy();
            // The spring's two values lean the up vector along x and z; the box is then turned so
            // that its own up follows.
            const Vec3 up = glm::normalize(_startUp + Vec3(e.x, 0.0f, e.y));
            box->transform().setLocalRotation(engine::math::fromTo(kUp, up));
        }
        FollowFinger(overButton);
        if (engine::SceneObject* turn = baseLocator.get())
            turn->transform().setLocalRotation(engine::math::euler(Vec3(0.0f, -_rotationSpeed, 0.0f)) *
                                               turn->transform().localRotation());
        // Eases back to the idle turn in the direction of the last drag, so a spin dies down
        // without reversing.
        _rotationSpeed += (_latestDragSignedDirection * idleRotationSpeed - _rotationSpeed) * std::clamp(4.0f * dt, 0.0f, 1.0f);
    }
    // Runs whether or not the box shows. On the exit slide towards -500 a sixtieth of a second
    // covers 5 percent of the way, about 25 units in the first frame.
    if (engine::Camera* cam = giftCamera.get()) {
        Vec3 p = cam->transform().localPosition();
        p.y += (_targetCameraPositionY - p.y) * std::clamp(dt * giftExitSpeed, 0.0f, 1.0f);
        cam->transform().setLocalPosition(p);
    }
}
