/*
 * Drives the bubble over one car, once per UpdateFunction call. A live car first borrows or
 * returns a pooled picture, then the car's position is projected to the screen and converted to
 * canvas units, and last the driver's state picks a Mood that Show or Hide applies.
 * instanceOfIndicator ties these steps together: the mood methods and Show use it unchecked, so
 * they may run only after UpdateFunction has found the image and its rect. Once
 * _hasRemovedIndicator is set, no later update places or shows a bubble for this car.
 */
#include "traffic/car/BriskoCar_ZorvikIndicatorUI.h"

#include <algorithm>
#include <any>

#include "core/EventManager.h"
#include "core/UIManager.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "traffic/RoundLink.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/car/IndicatorImage.h"
#include "traffic/car/IndicatorImage_ObjectPool.h"
#include "traffic/content/IndicatorPictures.h"
#include "traffic/Zorvik_InputController.h"
#include "wardrobe/ItemManagement.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;
using BriskoTools::VisibleState;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGreen{0.25f, 0.78f, 0.3f, 1.0f};
const Color kRed{0.9f, 0.18f, 0.15f, 1.0f};

// Without a round this gives GS_NONE, which hides the bubble just as a round that is not being
// played does.
GameState State() {
    const RoundLink* round = RoundLink::Current();
    return round ? round->GetGameState() : GameState::GS_NONE;
}

}  // namespace

void BriskoCar_ZorvikIndicatorUI::UseDrawnPictures() {
    angry_sprite = IndicatorPictures::Get(IndicatorPictures::kAngry);
    less_angry_sprite = IndicatorPictures::Get(IndicatorPictures::kLessAngry);
    less_less_angry_sprite = IndicatorPictures::Get(IndicatorPictures::kLessLessAngry);
    happy_sprite_1 = IndicatorPictures::Get(IndicatorPictures::kHappy1);
    happy_sprite_2 = IndicatorPictures::Get(IndicatorPictures::kHappy2);
    happy_sprite_3 = IndicatorPictures::Get(IndicatorPictures::kHappy3);
    thumbs_up_sprite = IndicatorPictures::Get(IndicatorPictures::kThumbsUp);
    note_sprite = IndicatorPictures::Get(IndicatorPictures::kNote);
    poop_sprite = IndicatorPictures::Get(IndicatorPictures::kPoop);
}

// ---- Set-up ----------------------------------------------------------------------------------------

void BriskoCar_ZorvikIndicatorUI::InitializeComponent(BriskoCar_Root& car) {
    // The base goes first; the lines after it add only this class's random choices and the camera.
    // The happy sprites must be filled in by now, because SetRandomHappyFace copies one of them.
    BriskoCar_IndicatorUI::InitializeComponent(car);
    // The random number is drawn before the flag is tested, so switching photos off does not shift
    // the later draws from the shared generator. With the default 0.25, about one car in four asks
    // for a photo.
    if (engine::Random::shared().value01() < _chanceOfGCPic && isGameCenterPictureEnabled) SetRandomGCPic();
    SetRandomHappyFace();
    localRandomVal = engine::Random::shared().value01();
    _mainCamera = engine::Camera::main();
}

void BriskoCar_ZorvikIndicatorUI::SetRandomHappyFace() {
    switch (engine::Random::shared().below(3)) {
        case 0: my_happy_sprite = happy_sprite_1; break;
        case 1: my_happy_sprite = happy_sprite_2; break;
        default: my_happy_sprite = happy_sprite_3; break;
    }
}

void BriskoCar_ZorvikIndicatorUI::SetRandomGCPic() {
    const RoundLink* round = RoundLink::Current();
    // Without a round the photo is empty, and ChooseMood then gives an emergency car no bubble at
    // all.
    _randomGCPic = round ? round->RandomCachedPhoto() : engine::ui::Sprite{};
}

const engine::ui::Sprite& BriskoCar_ZorvikIndicatorUI::_GetThumbsUpSpriteVariant() const {
    return ItemManagement::IsUsingCostume(CostumeFlag::UNDIES) ? poop_sprite : thumbs_up_sprite;
}

// ---- Pool ------------------------------------------------------------------------------------------

bool BriskoCar_ZorvikIndicatorUI::ScreenPoint(Vec3& out) {
    // The camera is looked up again when the handle is empty, so a car set up before the camera
    // existed, or one that outlives it, still finds one. On false, out is left untouched.
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    const engine::Camera* cam = _mainCamera.get();
    if (!cam) return false;
    out = cam->worldToScreen(transform().position());
    return true;
}

void BriskoCar_ZorvikIndicatorUI::_TryAssignIndicatorFromPool() {
    const auto* car = myCar.get();
    auto* controller = car ? car->inputController.get() : nullptr;
    const Zorvik_InputController* driver = controller ? controller->As_Zorvik() : nullptr;
    if (!driver) return;
    // A car takes a picture only while approaching and gives it back only while exiting; in
    // between, nothing here changes and the projection is skipped.
    const bool wanted = !instanceOfIndicator && driver->IsApproaching();
    const bool unwanted = instanceOfIndicator && driver->IsExiting();
    if (!wanted && !unwanted) return;
    Vec3 p;
    if (!ScreenPoint(p)) return;
    // No null check is needed: ScreenPoint has just succeeded, and it does so only with a camera
    // in _mainCamera.
    const engine::Camera* cam = _mainCamera.get();
    const bool onScreen = p.x > 0.0f && p.x < static_cast<float>(cam->pixelWidth()) &&
                          p.y < static_cast<float>(cam->pixelHeight());
    if (wanted) {
        // Giving up here costs nothing lasting. The car still counts as wanting a picture, so it
        // tries again on the next update, as it does when the pool has none free.
        if (!onScreen || p.y <= 0.0f) return;
        IndicatorImage* image = IndicatorImage_ObjectPool::GetPooledImage();
        if (!image) return;
        // The picture may still carry another car's scale, placement and visibility, so it is
        // reset before it is activated. Activating it is also what marks it as taken in the pool.
        image->Reset();
        image->object().setActive(true);
        instanceOfIndicator = image;
        return;
    }
    // Exiting alone is not enough: the bubble stays until the car's own position, not the
    // bubble's, is off the screen.
    if (onScreen && p.y > 0.0f) return;
    ReturnIndicatorToPool();
    _hasRemovedIndicator = true;
}

// ---- Per frame -------------------------------------------------------------------------------------

void BriskoCar_ZorvikIndicatorUI::UpdateFunction(float) {
    BriskoCar_Root* car = myCar.get();
    if (!car) return;
    if (!car->IsAlive()) {
        // A dead car gives its picture back at once, on screen or not, so that another car can use
        // it.
        if (instanceOfIndicator) {
            ReturnIndicatorToPool();
            _hasRemovedIndicator = true;
        }
        return;
    }
    _TryAssignIndicatorFromPool();
    IndicatorImage* image = instanceOfIndicator.get();
    engine::ui::UiRect* rect = image ? image->rectTransform.get() : nullptr;
    if (_hasRemovedIndicator || !rect) return;

    const engine::ui::UiRect* root = Managers::UIManager::GetCanvasRect(Managers::CanvasType::CT_GAMEPLAY);
    // Screen points are in pixels and anchored positions in canvas units, hence the division by
    // the canvas scale below. A scale of zero or less ends the update before that division.
    const float s = root ? root->scale().x : 1.0f;
    const engine::Camera* cam = _mainCamera.get();
    Vec3 p;
    if (s <= 0.0f || !cam || !ScreenPoint(p)) return;
    const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
    // The lift follows the shorter side, so it is the same in portrait and landscape. On a 1080 by
    // 1920 screen with a picture height of 110 it is 32.4 + 55 = 87.4 pixels; a car at y 1000 with
    // canvas scale 2 puts the bubble at 1087.4 / 2 = 543.7.
    const float offset = kLift * std::min(h, w) + 0.5f * image->GetHeight();
    const Vec2 at = Vec2(p.x, p.y + offset) / s;
    rect->setAnchoredPos(at);

    // Where the bubble rests when it hides or shows at the screen's edge.
    const float half = 0.5f * image->GetHeight();
    // Only the overstepped axis is pulled in, by half the picture. With height 1920, scale 2 and
    // half 55, the top limit is 960, so a bubble at y 970 rests at (1920 - 55) / 2 = 932.5.
    Vec2 edge = at;
    bool atEdge = false;
    if (at.y > h / s) edge.y = (h - half) / s, atEdge = true;
    if (at.y < 0.0f) edge.y = half / s, atEdge = true;
    if (at.x > w / s) edge.x = (w - half) / s, atEdge = true;
    if (at.x < 0.0f) edge.x = half / s, atEdge = true;

    // The update that looks up the controller ends here, so moods start one update later. If the
    // car's controller is not a Zorvik one, the handle stays empty and no mood is ever chosen.
    if (!my_input_controller) {
        auto* controller = car->inputController.get();
        my_input_controller = controller ? controller->As_Zorvik() : nullptr;
        return;
    }
    if (atEdge || State() != GameState::GS_PLAYING) {
        Hide(edge);
        return;
    }
    Zorvik_InputController* driver = my_input_controller.get();
    if (!driver) return;
    const Mood mood = ChooseMood(*driver);
    // An empty picture always hides the bubble. A picture with show unset still appears as long as
    // the player has not triggered the car, so a car that was released without the player keeps
    // its impatient face.
    if (mood.picture && (mood.show || !driver->WasTriggeredByPlayer())) {
        Show(mood, edge);
    } else {
        Hide(edge);
    }
}

// The order of the tests is the priority: emergency, scored, just sent off, then patience. An
// emergency car therefore shows its photo or nothing, whatever its patience, and a scored car no
// longer shows the thumbs-up.
BriskoCar_ZorvikIndicatorUI::Mood BriskoCar_ZorvikIndicatorUI::ChooseMood(Zorvik_InputController& driver) {
    IndicatorImage& image = *instanceOfIndicator.get();
    if (driver._isEmergency) {
        if (!_randomGCPic) return {};
        image.SetColour(kWhite, false);
        image.SetBaseScale(kPhotoScale);
        return {_randomGCPic, true, true};
    }
    if (driver.HasScored()) {
        image.SetColour(kGreen, false);
        return {my_happy_sprite, true, false};
    }
    if (driver.WasTriggeredByPlayer() && driver.TimeSinceTriggered() < kThumbsUpSeconds &&
        driver.IsReleased()) {
        image.SetColour(kGreen, false);
        return {_GetThumbsUpSpriteVariant(), true, false};
    }
    return PatienceMood(driver);
}

// Lower patience means an angrier face and a shorter sway. At 3.0 the mildest face appears and a
// 0.8 second sway starts; at 2.0 that sway is retimed to 0.6, and at 1.0 to 0.4. The two angrier
// steps only retime a sway that is already running. From 3.9 up the mood is empty and the bubble
// hides.
BriskoCar_ZorvikIndicatorUI::Mood BriskoCar_ZorvikIndicatorUI::PatienceMood(Zorvik_InputController& driver) {
    BriskoCar_Root* car = myCar.get();
    BriskoTools::BriskoCar_VisualFeedback* sway = car ? car->visualFeedback.get() : nullptr;
    const float patience = driver.GetPatience();
    Mood mood;
    if (patience < kAngryPatience) {
        mood.picture = angry_sprite;
        if (sway && sway->IsTilting()) sway->SetTiltDuration(kAngrySway);
    } else if (patience < kLessAngryPatience) {
        mood.picture = less_angry_sprite;
        if (sway && sway->IsTilting()) sway->SetTiltDuration(kLessAngrySway);
    } else if (patience < kLessLessAngryPatience) {
        mood.picture = less_less_angry_sprite;
        if (sway && !driver._isEmergency && !sway->IsTilting()) sway->TriggerTilt(kSwayScale, kLessLessAngrySway, false);
    } else {
        return mood;
    }
    instanceOfIndicator->SetColour(kRed, false);
    mood.show = !driver._isEmergency && !driver.IsReleased();
    return mood;
}

void BriskoCar_ZorvikIndicatorUI::Show(const Mood& mood, const Vec2& edgePos) {
    IndicatorImage& image = *instanceOfIndicator.get();
    image.SetPicture(mood.picture);
    // Runs only on the change from hidden to shown, so the photo placement is settled when the
    // bubble pops up and the event below is not raised again on every update.
    if (visibleState == VisibleState::VS_None) {
        if (auto* rect = image.rectTransform.get()) rect->setAnchoredPos(edgePos);
        image.IconVisible(true, false);
        image.ArrowVisible(true, false);
        image.TriggerPulse(kPulseSeconds, kPopPulse);
        visibleState = VisibleState::VS_All;
        image.ApplyOverrideImagePos(mood.overridePlacement);
        if (mood.picture == thumbs_up_sprite) EventManager::Raise(EventManager::ThumbsUpEvent, std::any());
    }
    if (mood.picture != prevSprite) image.TriggerPulse(kPulseSeconds, kChangePulse);
    // Hide leaves this as it is, so a bubble that comes back with the same picture does not get
    // the pulse for a change.
    prevSprite = mood.picture;
}

void BriskoCar_ZorvikIndicatorUI::Hide(const Vec2& edgePos) {
    // Hiding only makes the picture transparent. It stays active and therefore still belongs to
    // this car in the pool.
    if (visibleState != VisibleState::VS_All) return;
    IndicatorImage& image = *instanceOfIndicator.get();
    if (auto* rect = image.rectTransform.get()) rect->setAnchoredPos(edgePos);
    image.IconVisible(false, false);
    image.ArrowVisible(false, false);
    visibleState = VisibleState::VS_None;
}
