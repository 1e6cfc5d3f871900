/*
 * Collect is the gate through which a pick-up goes: OnVehicleCollision and the fall check in
 * onFrame both end there, and it latches _collected before anything else can happen. A coin then
 * stays alive for FlyAway's tweens while onFrame spins it; other kinds are destroyed at the end of
 * Collect. Explode is reached from Collect or from ForceExplode, which DelayExplode schedules, and
 * it empties explodeParts, so a later attempt stops at CanExplode.
 */
#include "round/CollectableObject.h"

#include "core/EventManager.h"
#include "core/qvlib/QvTween.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/CallRegistry.h"
#include "engine/time/Time.h"
#include "core/ConductorVO.h"

using engine::Vec3;
using Ease = QvLib::QvTween::EaseType;

// The name must match the string that DelayExplode passes to callLater.
ENGINE_CALLABLE(CollectableObject, ForceExplode);
ENGINE_STATIC_RESET([] { CollectableObject::coinTarget.reset(); });

void CollectableObject::onFirstFrame() {
    if (spawnSound && !_spawnSilenced) spawnSound->PlayAtPosition(transform().position());
}

void CollectableObject::onFrame() {
    const float dt = engine::Time::delta();
    _lifetime += dt;
    // A pick-up that falls while still too young is refused by Collect and tried again each frame
    // until it is old enough.
    if (!_collected && forceCollectOnExitFrame && transform().position().y < kExitHeight)
        Collect(transform().position());
    if (_collected && isCoin) {
        const engine::Quat spin = engine::math::euler(Vec3(0.0f, kCollectedSpin * dt, 0.0f));
        transform().setLocalRotation(transform().localRotation() * spin);
    }
}

void CollectableObject::Collect(const Vec3& worldPos) {
    (void)worldPos;
    // The age test is strict: at exactly 0.75 s it still refuses.
    if (isDud || _collected || !(_lifetime > _timeBeforeCollectable)) return;
    _collected = true;
    if (engine::Collider* c = interactionCollider.get()) c->setEnabled(false);
    // A reaction may destroy this very object, so the handle is tested after the loop, before
    // members are touched again.
    const engine::Handle<CollectableObject> alive(this);
    if (!_collidedWithVehicle) {
        if (engine::SceneObject* fx = collectParticles.get()) {
            engine::SceneObject& copy =
                engine::Scene::instantiate(*fx, transform().position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            engine::destroyAfter(copy, 2.0f);
        }
        // CollectableReaction does not derive from Component, hence the cross-cast over the
        // object's components.
        for (engine::Component* c : object().getAll<engine::Component>())
            if (auto* reaction = dynamic_cast<CollectableReaction*>(c)) reaction->OnCollection();
        if (!alive) return;
    }
    if (collectSound) collectSound->PlayAtPosition(transform().position());
    if (isEdible) {
        ConductorVO::Play(ConductorVO::Line::happy);
        EventManager::Raise(EventManager::FoodCollectEvent);
    }
    // Explode detaches the parts, so it has to run before the object is destroyed or they would go
    // with it.
    if (CanExplode()) Explode();
    if (isCoin) {
        FlyAway();
    } else {
        engine::destroy(object());
    }
}

void CollectableObject::FlyAway() {
    if (auto* body = object().get<engine::Body>()) body->setKinematic(true);
    engine::Transform& t = transform();
    const Vec3 target = coinTarget ? *coinTarget : t.position() + Vec3(0.0f, 5.0f, 0.0f);
    QvLib::QvTween::TweenPosition(t, Ease::EaseIn, 0.25f, target);
    QvLib::QvTween::TweenRotation(t, Ease::EaseIn, 0.1f, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The shrink waits 0.25 s until the move is over and lasts another 0.25 s, which adds up to
    // kCoinFlightSeconds; a longer tween would be cut off by the destroy.
    QvLib::QvTween::TweenScale(t, Ease::EaseOut, 0.25f, 0.0f, {.setActive = true, .delay = 0.25f});
    engine::destroyAfter(object(), kCoinFlightSeconds);
}

void CollectableObject::OnVehicleCollision() {
    if (!isEdible) return;
    _collidedWithVehicle = true;
    Collect(transform().position());
}

bool CollectableObject::CanExplode() const { return baseLocator && !explodeParts.empty(); }

void CollectableObject::DelayExplode(float delay) {
    if (CanExplode()) callLater("ForceExplode", delay);
}

void CollectableObject::ForceExplode() {
    // Checked again because the parts may have burst during the delay.
    if (CanExplode()) Explode();
}

void CollectableObject::Explode() {
    engine::RandomSource& rng = engine::Random::shared();
    const engine::SceneObject* base = baseLocator.get();
    const Vec3 centre = base ? base->transform().position() : transform().position();
    for (const auto& h : explodeParts) {
        engine::SceneObject* part = h.get();
        if (!part) continue;
        part->setParent(nullptr, true);
        part->setActive(true);
        auto& box = part->add<engine::Collider>();
        box.setBox(Vec3(0.0f), Vec3(0.4f));
        auto& body = part->add<engine::Body>();
        body.setDrag(0.1f);
        body.setAngularDrag(0.01f);
        body.setMass(0.3f);
        const float force = rng.rangeF(explosionForceMin, explosionForceMax);
        const Vec3 offset(rng.rangeF(-0.5f, 0.5f), rng.rangeF(0.0f, 0.5f), rng.rangeF(-0.5f, 0.5f));
        body.addExplosion(force, centre + offset, 3.0f);
        engine::destroyAfter(*part, partLifetime);
    }
    explodeParts.clear();
}
