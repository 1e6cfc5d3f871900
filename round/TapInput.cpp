/*
 * Turns the first touch into actions on the road. TouchPointing drops touches that belong to a
 * locked or covered screen or to a button, then ScreenRayFeedback sends one ray at cars and ground
 * and CheckCollectableFeedback another at the pick-ups. A held finger goes down the same path as a
 * new tap; the freshTap flag tells them apart.
 */
#include "round/TapInput.h"

#include "core/qvlib/SFXGroup.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiButton.h"
#include "progression/InputProtectionPanel.h"
#include "round/CollectableObject.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;
using engine::Vec2;

bool TapInput::BeganInput(Vec2& pos) {
    const auto& touches = engine::Input::touches();
    const bool began = !touches.empty() && touches.front().phase == engine::TouchPhase::Began;
    pos = began ? touches.front().position : Vec2(0.0f);
    return began;
}

bool TapInput::OverButton(const Vec2& screenPoint) {
    // Walks from the object hit up through its parents, so a label or icon inside a button counts
    // as the button. A button that is not interactable does not block, and the touch goes on to
    // the road.
    for (const engine::ui::UiHit& hit : engine::ui::Ui::hitsAt(screenPoint))
        for (engine::SceneObject* o = hit.object.get(); o; o = o->parent())
            if (const auto* b = o->get<engine::ui::UiButton>(); b && b->isInteractable()) return true;
    return false;
}

void TapInput::TouchPointing(GameMode_Zorvik& mode) {
    if (mode.gameState == GameState::GS_NONE || GameMode_Zorvik::inputLocked) return;
    // The road never sees a tap while an advert is up.
    if (InputProtectionPanel::IsEnabled() || engine::Ads::service().overlay().visible) return;
    const auto& touches = engine::Input::touches();
    if (touches.empty()) return;
    const engine::Touch& touch = touches.front();
    // A press on a button (Play, pause) is the button's, not the road's.
    if (OverButton(touch.position)) return;
    ScreenRayFeedback(mode, touch.position, touch.phase == engine::TouchPhase::Began);
}

void TapInput::ScreenRayFeedback(GameMode_Zorvik& mode, const Vec2& screenPoint, bool freshTap) {
    Conductor_Static* c = mode.conductor.get();
    const engine::Camera* cam = engine::Camera::main();
    if (c && c->enabled() && cam) {
        const engine::Ray ray = cam->screenRay(screenPoint);
        const auto hit = engine::Physics::raycast(ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit,
                                                  mode.vehicleAndGroundLayerMask);
        if (hit) {
            // A car takes the tap first, then the conductor points at the same spot, so one touch
            // on a car does both.
            if (BriskoCar_Root* car = BriskoTools::BriskoCar_Reference::Resolve(hit->object.get()))
                TapOnCar(mode, *car, freshTap);
            c->TriggerPoint(hit->point, screenPoint, freshTap);
        }
    }
    // Outside the block above, so pick-ups can be collected while the conductor is missing or
    // disabled.
    CheckCollectableFeedback(mode, screenPoint);
}

void TapInput::TapOnCar(GameMode_Zorvik& mode, Car& car, bool freshTap) {
    const engine::Handle<Car> alive(car);
    if (Zorvik_InputController* driver = car.Driver()) driver->DoSomething(freshTap);
    // If the car is gone after DoSomething, the handle is empty and the reference must not be
    // used, so the handle is tested first.
    if (!alive || !car.IsAlive()) return;
    mode.Flow().OnCarTapped(mode);
    // The pulse, horn and sound belong to the press itself; without this a held finger would
    // repeat them on every call.
    if (!freshTap) return;
    if (auto* feedback = car.visualFeedback.get()) feedback->TriggerPulse(0.2f, 0.25f);
    if (auto* audio = car.audio.get()) audio->TriggerHorn();
    if (mode.uiTapSfx) mode.uiTapSfx->Play();
}

bool TapInput::CheckCollectableFeedback(const GameMode_Zorvik& mode, const Vec2& screenPoint) {
    const engine::Camera* cam = engine::Camera::main();
    if (GameMode_Zorvik::inputLocked || !cam) return false;
    const engine::Ray ray = cam->screenRay(screenPoint);
    // Each pick-up along the ray is collected, not just the nearest.
    for (const auto& hit : engine::Physics::raycastAll(
             ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit, mode.collectableOnlyLayerMask))
        if (engine::SceneObject* obj = hit.object.get())
            if (auto* collectable = obj->get<CollectableObject>()) collectable->Collect(hit.point);
    return false;
}
