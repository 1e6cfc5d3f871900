/*
 * Draws touched objects into a point by shrinking a holder wrapped round each one. A trigger
 * contact picks the target, Abduct hangs it under a new holder, and the frame update scales the
 * holders down until Release lets them go. The list of holders is the shared state: being parented
 * to one of them is what marks an object as taken.
 */
#include "traffic/emergencies/UFOBehaviour.h"

#include <algorithm>

#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/RoundLink.h"
#include "traffic/Zorvik_InputController.h"

using BriskoTools::BriskoCar_Root;

void UFOBehaviour::onCreated() {
    _currentActions.clear();
}

// The null test keeps a dead holder's empty handle from matching a target that has no parent.
bool UFOBehaviour::IsAbducting(const engine::SceneObject& target) const {
    const engine::SceneObject* parent = target.parent();
    return std::any_of(_currentActions.begin(), _currentActions.end(),
                       [&](const auto& h) { return parent && h.get() == parent; });
}

void UFOBehaviour::onTriggerBegin(const engine::Collider& other) {
    engine::SceneObject& hit = other.object();
    engine::Log::info("Trigger entered: " + hit.name());
    if (BriskoCar_Root* car = BriskoTools::BriskoCar_Reference::Resolve(&hit)) {
        auto* c = car->inputController.get();
        const Zorvik_InputController* driver = c ? c->As_Zorvik() : nullptr;
        if (driver && !driver->IsEmergencyVehicle() && !IsAbducting(car->object())) {
            engine::Log::info("Abducting..");
            Abduct(car->object());
        }
        // A car ends here even when refused, so an emergency vehicle is never tried as a pick-up.
        return;
    }
    RoundLink* round = RoundLink::Current();
    if (engine::SceneObject* pickUp = round ? round->PickUpOf(hit) : nullptr; pickUp && !IsAbducting(*pickUp))
        Abduct(*pickUp);
}

void UFOBehaviour::Abduct(engine::SceneObject& target) {
    engine::SceneObject* point = abductionPoint.get();
    // Scaling this holder shrinks the target and pulls its offset in towards the point in one go,
    // so the target's own scale is left alone.
    engine::SceneObject& holder = engine::Scene::create("AbductionPoint", point ? point : &object());
    holder.transform().setLocalPosition(engine::Vec3(0.0f));
    holder.transform().setLocalScale(engine::Vec3(1.0f));
    holder.transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    target.setParent(&holder, true);
    for (engine::Body* body : target.findAllInChildren<engine::Body>(engine::Inactive::Include)) body->setKinematic(true);
    for (engine::Collider* collider : target.findAllInChildren<engine::Collider>(engine::Inactive::Include))
        collider->setEnabled(false);
    if (abductionSFX) abductionSFX->PlayAtPosition(target.transform().position());
    _currentActions.emplace_back(&holder);
}

void UFOBehaviour::Release(size_t index) {
    engine::SceneObject* holder = _currentActions[index].get();
    // Erased first, so the entry goes even when its holder has already died.
    _currentActions.erase(_currentActions.begin() + static_cast<std::ptrdiff_t>(index));
    if (!holder) return;
    engine::Log::info("Removing vehicle.");
    if (BriskoCar_Root* car = holder->findInChildren<BriskoCar_Root>(engine::Inactive::Include))
        if (RoundLink* round = RoundLink::Current()) round->RemoveCarFromPlay(car, true);
    engine::destroyAfter(*holder, kHolderLifetime);
}

void UFOBehaviour::onFrame() {
    // The clamp keeps a long frame from turning the scale negative. At speed 5 and a 0.02 s frame
    // k is 0.1: the scale runs 1, 0.9, 0.81 and drops under 0.1 on the 22nd frame.
    const float k = engine::math::clamp01(engine::Time::delta() * abductionSpeed);
    // Runs backwards because erasing an entry shifts the later ones down.
    for (size_t i = _currentActions.size(); i-- > 0;) {
        engine::SceneObject* holder = _currentActions[i].get();
        if (!holder) {
            _currentActions.erase(_currentActions.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const engine::Vec3 s = holder->transform().localScale();
        holder->transform().setLocalScale(s - s * k);
        if (holder->transform().localScale().x < destroyThreshold) Release(i);
    }
}

void UFOBehaviour::onDestroyed() {
    // Targets still being drawn in are released too, so a half-swallowed car is also removed from
    // play.
    for (size_t i = _currentActions.size(); i-- > 0;) Release(i);
}
