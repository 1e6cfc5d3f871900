/*
 * Gives the throwables their contact behaviour, on top of a base that switches off contacts with
 * the thrower and plays the spawn sound on the first frame. A car hit has to pass a layer mask and
 * then a lookup of the car behind the object. Loo rolls answer with a push and live on, while
 * donuts and balls destroy themselves, pulse the car and raise the collect event. Balls also count
 * ground hits to fade their bounce sound.
 */
#include "round/throwables/Projectiles.h"

#include <any>
#include <cmath>

#include "core/EventManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"

using engine::Vec3;

// ---- Shared ------------------------------------------------------------------------------------------

engine::Body* Projectile::body() const { return object().get<engine::Body>(); }

// throwerCollider must be set before the first frame, as the pairs are switched off just here.
// With no thrower, no pair is ignored.
void Projectile::onFirstFrame() {
    if (const engine::Collider* thrower = throwerCollider.get())
        for (engine::Collider* own : object().getAll<engine::Collider>()) engine::Physics::ignorePair(*own, *thrower);
    if (spawnSFX) spawnSFX->PlayAtPosition(transform().position());
}

// True means a car was found, even if it has no feedback to pulse.
bool Projectile::PulseCar(const engine::SceneObject* hit) {
    BriskoTools::BriskoCar_Root* car = BriskoTools::BriskoCar_Reference::Resolve(hit);
    if (!car) return false;
    if (auto* feedback = car->visualFeedback.get()) feedback->TriggerPulse(0.3f, 0.25f);
    return true;
}

void Projectile::RaiseCollect(ThrowableItemType type) {
    // Listeners must unpack the std::any as exactly ThrowableItemType; a cast to another type,
    // even int, fails.
    EventManager::Raise(EventManager::ThrowableItemCollectEvent, std::any(type));
}

// ---- Loo roll ----------------------------------------------------------------------------------------

void LooRollProjectile::onFirstFrame() {
    Projectile::onFirstFrame();
    if (engine::SceneObject* trail = t.get()) trail->setActive(true);
    _currentBounceCount = 0;
}

void LooRollProjectile::onContactBegin(const engine::Contact& contact) {
    // With the limit at 3, car hits one to three push the roll and the fourth stops here.
    if (_currentBounceCount >= _bounceLimit) return;
    if (!engine::Layers::inMask(vehicleCollisionMask, contact.otherLayer)) return;
    if (!BriskoTools::BriskoCar_Reference::Resolve(contact.otherObject.get())) return;
    engine::Body* b = body();
    if (!b || contact.points.empty()) return;
    const float speed = glm::length(b->velocity());
    // The push grows with the roll's speed: at 8 it is 12 along the first contact's normal. No
    // contact point means no normal, hence the test above.
    b->addForce(contact.points.front().normal * speed * 1.5f);
    _currentBounceCount += 1;
}

// ---- Donut -------------------------------------------------------------------------------------------

void DonutProjectile::onFirstFrame() {
    Projectile::onFirstFrame();
    engine::MeshVisual* visual = renderer.get();
    // The draw runs from 0 to size minus 1, so an empty list has to be kept out.
    if (visual && !visualVariants.empty())
        visual->setMaterial(0, visualVariants[static_cast<size_t>(
                                   engine::Random::shared().below(static_cast<int>(visualVariants.size())))]);
    if (engine::Body* b = body()) b->addTorque(transform().up() * kSpin, engine::ForceMode::VelocityChange);
}

void DonutProjectile::onContactBegin(const engine::Contact& contact) {
    if (!engine::Layers::inMask(vehicleCollisionMask, contact.otherLayer)) return;
    if (!BriskoTools::BriskoCar_Reference::Resolve(contact.otherObject.get())) return;
    if (collectSFX) collectSFX->PlayAtPosition(transform().position());
    // The calls after this still use the component, so they count on it living until the callback
    // returns.
    engine::destroy(object());
    PulseCar(contact.otherObject.get());
    RaiseCollect(_itemType);
}

// ---- Basketball, parcel and present -----------------------------------------------------------------

Vec3 BasketballProjectile::_CalcBallisticVelocityVector(const Vec3& from, const Vec3& to, float angle, float g) {
    const float theta = glm::radians(angle);
    const float h = std::hypot(to.x - from.x, to.z - from.z);
    const float d = engine::math::distance(from, to);
    const float c = std::cos(theta);
    // This is the drag-free arc solved for the squared launch speed, with g negative. For a level
    // throw over 10 at 45 degrees and g = -9.81 the denominator is 10, the square 98.1 and v about
    // 9.9, which gives 7.0 along and 7.0 up.
    const float denom = (from.y - to.y) * 2.0f * c * c + std::sin(2.0f * theta) * h;
    // A target 6 higher and 5 away at 45 degrees gives -6 + 5 = -1, so the square is negative and
    // the fallback below is used. A zero denominator takes the same path through -1.
    const float square = denom != 0.0f ? -(h * h * g) / denom : -1.0f;
    const Vec3 u = d > 0.00001f ? (to - from) / d : Vec3(0.0f);
    if (h > 0.00001f && std::isfinite(square) && square > 0.0f) {
        const float v = std::sqrt(square);
        return Vec3(v * c * u.x, v * std::sin(theta), v * c * u.z);
    }
    // Out of reach (too high above the hand, or straight above or below it): the furthest throw at
    // 45 degrees along the line toward it.
    const float quarter = 0.70710678f;
    const Vec3 flat(to.x - from.x, 0.0f, to.z - from.z);
    const Vec3 along = h > 0.00001f ? flat / h : Vec3(0.0f);
    return Vec3(kMaxLaunchSpeed * quarter * along.x, kMaxLaunchSpeed * quarter, kMaxLaunchSpeed * quarter * along.z);
}

void BasketballProjectile::Fire(const Vec3& initialWorldPosition, const Vec3& targetWorldPosition) {
    engine::Body* b = body();
    if (!b) return;
    // Cleared first, so the velocity change added below is the whole launch velocity. Drag is off
    // because the formula has no term for it.
    b->setVelocity(Vec3(0.0f));
    b->setAngularVelocity(Vec3(0.0f));
    b->setDrag(0.0f);
    b->setAngularDrag(0.0f);
    b->addForce(_CalcBallisticVelocityVector(initialWorldPosition, targetWorldPosition, throwingAngle,
                                             engine::Physics::gravity().y),
                engine::ForceMode::VelocityChange);
}

void BasketballProjectile::onContactBegin(const engine::Contact& contact) {
    if (engine::Layers::inMask(collectCollisionMask, contact.otherLayer)) {
        // An object on a collect layer that leads to no car ends here and is not tried as ground.
        if (!BriskoTools::BriskoCar_Reference::Resolve(contact.otherObject.get())) return;
        // After three ground hits the sound is left out, but the hit still counts.
        if (collectSFX && _bounceCount <= 2) collectSFX->PlayAtPosition(transform().position());
        engine::destroy(object());
        PulseCar(contact.otherObject.get());
        RaiseCollect(_throwableType);
        return;
    }
    if (!engine::Layers::inMask(groundCollisionMask, contact.otherLayer)) return;
    // Counts 0, 1 and 2 play at 1, 2/3 and 1/3 of the player's volume. The 2 goes with
    // kLoudBounces = 3; change them together.
    if (_bounceCount <= 2 && bounceSFX) {
        const engine::Handle<engine::SoundPlayer> p = bounceSFX->PlayAtPosition(transform().position());
        if (engine::SoundPlayer* player = p.get())
            player->setVolume(player->volume() * (1.0f - static_cast<float>(_bounceCount) / kLoudBounces));
    }
    _bounceCount += 1;
}
