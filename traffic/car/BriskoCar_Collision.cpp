/*
 * Turns physics contacts of one car into damage, effects and, at zero health, its wreck. A new
 * contact is filtered by layer and by a short memory of recent partners, then judged as a light
 * bump or a hard hit. A fatal hit pushes both bodies and reports the death through the car's root,
 * while OnCarDeath here starts the timed routines that break the car up and throw its driver. Each
 * car handles its own side of a crash, so damage is worked out per car, whereas effects are shown
 * by one of the two.
 */
#include "traffic/car/BriskoCar_Collision.h"

#include <algorithm>
#include <any>

#include "core/EventManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Particles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/RagdollController_Conductor.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/RoundLink.h"
#include "wardrobe/ItemManagement.h"

using engine::Vec3;

namespace BriskoTools {

namespace {

// Without a current round the answer is false, so no driver is thrown and no hard hit is reported.
bool RagdollsOn() {
    const RoundLink* round = RoundLink::Current();
    return round && round->RagdollsOn();
}


engine::Body* BodyOf(const BriskoCar_Root& car) {
    return car.rigidbody.get();
}

// The object a contact's other side moves with: its body's, else its own.
engine::SceneObject* OtherMover(const engine::Contact& c) {
    if (engine::SceneObject* o = c.otherBodyObject.get()) return o;
    return c.otherObject.get();
}

}  // namespace

// Resets health and contact memory and rebuilds the part and collider lists from scratch, so a
// second call does not pile up duplicates. Only box colliders are gathered, inactive ones
// included; these are what DisableCollisions switches off and what flying parts ignore.
void BriskoCar_Collision::InitializeComponent(BriskoCar_Root& car) {
    root = car;
    AudioController = car.audio;
    recentCollisions.clear();
    isDead = false;
    currHealth = maxHealth;
    currentUnitHealth = 1.0f;
    explodeParts.clear();
    for (auto& w : wheelRoots)
        if (w) explodeParts.push_back(w);
    if (engine::SceneObject* folder = bodyPartsFolder.get())
        for (engine::SceneObject* part : folder->children()) explodeParts.emplace_back(part);
    _hasDisabledCollisions = false;
    deathContact.reset();
    colliders.clear();
    for (engine::Collider* c : car.object().findAllInChildren<engine::Collider>(engine::Inactive::Include))
        if (c->shapeType() == engine::ShapeType::Box) colliders.emplace_back(c);
}

void BriskoCar_Collision::UpdateFunction(float deltaTime) {
    // Counts down each remembered partner. Erasing yields the next valid iterator, so the loop
    // advances by itself in both cases.
    for (auto it = recentCollisions.begin(); it != recentCollisions.end();) {
        it->second -= deltaTime;
        it = it->second <= 0.0f ? recentCollisions.erase(it) : std::next(it);
    }
}

engine::Body* BriskoCar_Collision::CarBody() const {
    const BriskoCar_Root* car = root.get();
    return car ? BodyOf(*car) : nullptr;
}

Zorvik_InputController* BriskoCar_Collision::Driver() const {
    const BriskoCar_Root* car = root.get();
    return car ? car->Driver() : nullptr;
}

// ---- Contacts --------------------------------------------------------------------------------------

void BriskoCar_Collision::onContactBegin(const engine::Contact& contact) {
    // Filters the contact, remembers the partner, then judges the hit and shows its effects. A
    // contact without a car, without another object or outside the vehicle layers is dropped
    // before it is remembered.
    BriskoCar_Root* car = root.get();
    engine::SceneObject* other = OtherMover(contact);
    if (!car || !other || !engine::Layers::inMask(vehicleLayerMask, contact.otherLayer)) return;
    // Keyed by the object that moves, not by the collider touched, so a car hitting with several
    // of its boxes counts as one contact while the entry lasts.
    const engine::Handle<engine::SceneObject> key(other);
    if (recentCollisions.contains(key)) return;
    if (engine::Log::debugWanted())
        engine::Log::debug("Added New Collision: " + object().name() + " & " + other->name());
    recentCollisions[key] = kRecentContactSeconds;
    // The moving object is tried first, then the object actually touched, in case only that one
    // leads to a car.
    BriskoCar_Root* otherCar = BriskoCar_Reference::Resolve(other);
    if (!otherCar) otherCar = BriskoCar_Reference::Resolve(contact.otherObject.get());
    const Effects fx = HandleNewContact(contact, otherCar);
    // Halfway between the two objects' positions, not the exact contact point.
    const Vec3 point = 0.5f * (other->transform().position() + car->tVariables.Position);
    PlayEffects(fx, point, *other);
}

// Sorts a contact into four outcomes: a wreck only shows a light hit, a partner that is no car
// gives nothing, an ignored or weak contact shows a light hit, and the rest goes to HardHit. Only
// that last path can change health.
BriskoCar_Collision::Effects BriskoCar_Collision::HandleNewContact(const engine::Contact& contact,
                                                                   BriskoCar_Root* other) {
    Effects fx;
    if (isDead) {
        fx.particles = {weakHitParticles};
        fx.sound = sfxLightHit;
        return fx;
    }
    if (!other) return fx;
    // The car's own velocity is added on top of the relative one, so its own motion weighs in. For
    // example, (0, 0, 6) and (0, 0, 4) add up to a strength of 10. A strength equal to
    // defensivePower is still a light hit.
    const Vec3 combined = contact.relativeVelocity + contact.thisVelocity;
    if (Ignored(Driver(), other->Driver(), *other) || !(glm::length(combined) > defensivePower)) {
        fx.particles = {weakHitParticles};
        fx.sound = sfxLightHit;
        return fx;
    }
    HardHit(contact, *other, fx);
    return fx;
}

// Scored cars, and moving emergency convoys rubbing against each other, only bump.
bool BriskoCar_Collision::Ignored(const Zorvik_InputController* mine, const Zorvik_InputController* theirs,
                                  const BriskoCar_Root& other) const {
    // One scored car is enough to soften the contact for both, even if the other has no driver.
    if ((mine && mine->HasScored()) || (theirs && theirs->HasScored())) return true;
    if (!mine || !theirs) return false;
    const BriskoCar_Root* car = root.get();
    return mine->_isEmergency && theirs->_isEmergency && mine->IsReleased() && theirs->IsReleased() && car &&
           car->IsAlive() && other.IsAlive() && !mine->insignificant && !theirs->insignificant;
}

// Takes the damage, picks the effects and then decides on death. Health is lowered before the
// sound is chosen, because the choice depends on what is left.
void BriskoCar_Collision::HardHit(const engine::Contact& contact, BriskoCar_Root& other, Effects& fx) {
    Zorvik_InputController* mine = Driver();
    Zorvik_InputController* theirs = other.Driver();
    // An unstoppable car takes no damage.
    if (currHealth > 0.0f && !(mine && mine->unstoppable)) {
        currHealth = std::clamp(currHealth - kHardHitDamage, 0.0f, maxHealth);
        currentUnitHealth = currHealth / maxHealth;
    }
    fx.particles = {hardHitParticles, otherCollParticles};
    // With its health gone the explosion plays the heavy hit later.
    if (currHealth > 0.0f) fx.sound = sfxHeavyHit;
    // Being hit by an unstoppable car is fatal whatever health remains. This also overrides the
    // exemption above, so an unstoppable car meeting another one dies too.
    if (!isDead && theirs && theirs->unstoppable) currHealth = -1.0f;
    if (!isDead && currHealth <= 0.0f)
        Die(contact, other, mine, theirs, contact.relativeVelocity + contact.thisVelocity);
    fx.hard = true;
}

// Frees the body, pushes both cars apart, settles whether the crash counts and only then reports
// the death.
void BriskoCar_Collision::Die(const engine::Contact& contact, BriskoCar_Root& other,
                              Zorvik_InputController* mine, Zorvik_InputController* theirs,
                              const Vec3& combinedVelocity) {
    engine::RandomSource& rng = engine::Random::shared();
    BriskoCar_Root* car = root.get();
    engine::Body* body = CarBody();
    if (body) {
        body->setUseGravity(true);
        body->setFreeze(engine::FreezeNone);
        // Halved before the impulse is applied, since an impulse gives a lighter body more speed.
        body->setMass(body->mass() * 0.5f);
        body->setAngularDrag(0.1f);
        body->setDrag(0.1f);
        body->addExplosion(static_cast<float>(rng.rangeI(25, 40)), other.transform().position(), kHitRadius,
                           kHitLift, engine::ForceMode::Impulse);
    }
    // The other car is pushed even if it survives; its health is not touched here.
    if (engine::Body* otherBody = BodyOf(other))
        otherBody->addExplosion(static_cast<float>(rng.rangeI(20, 30)), transform().position(), kHitRadius,
                                kHitLift, engine::ForceMode::Impulse);
    bool counts = true;
    if (theirs && theirs->unstoppable) {
        if (mine && mine->insignificant) {
            // Carried along by the car that hit it.
            if (body) body->setKinematic(true);
            // The wreck becomes a child of the car that hit it. It is made kinematic first so that
            // physics does not move it on its own while it is carried.
            ReparentTransform(object(), other.object());
            counts = false;
        } else if (body) {
            body->setMass(0.1f);
            body->addForce(kCarryForce * combinedVelocity, engine::ForceMode::Acceleration);
        }
    }
    // One insignificant car on either side is enough to keep the crash from counting, whether or
    // not an unstoppable car was involved.
    if ((mine && mine->insignificant) || (theirs && theirs->insignificant)) counts = false;
    deathContact = contact;
    if (car) car->OnCarDeath(&contact, counts);
    // Raised after the car's own death handling, and also for a crash that does not count.
    EventManager::Raise(EventManager::CarCrashEvent, std::any(EventManager::CarPair(car, &other)));
}

// Each contact's effects appear once: on the car with the lower object id.
void BriskoCar_Collision::PlayEffects(const Effects& fx, const Vec3& point,
                                      const engine::SceneObject& otherObject) {
    // Both cars of a crash get here with effects of their own. With ids 12 and 30, car 12 plays
    // its effects and car 30 returns, which also keeps the round from hearing of the same hit
    // twice.
    if (object().id() > otherObject.id()) return;
    for (const ParticleTemplate& p : fx.particles) CopyParticles(p, point, false, false);
    if (fx.sound) fx.sound->PlayAtPosition(point);
    if (fx.hard && RagdollsOn())
        if (RoundLink* round = RoundLink::Current()) round->OnHardCarHit();
}

// Spawns a copy as a child of this car. A looping copy gets no removal time and stays as long as
// the car's object does. Otherwise it is removed after the main duration or the longest start
// lifetime, or after zero seconds if it has no particles.
void BriskoCar_Collision::CopyParticles(const ParticleTemplate& templ, const Vec3& at, bool looping,
                                        bool forMainDuration) {
    engine::SceneObject* source = templ.get();
    if (!source) return;
    engine::SceneObject& copy = engine::Scene::instantiate(*source, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.setParent(&object(), true);
    auto* particles = copy.get<engine::Particles>();
    if (looping) {
        if (particles) {
            particles->settings().loop = true;
            particles->play();
        }
        return;
    }
    const float life = !particles        ? 0.0f
                       : forMainDuration ? particles->settings().duration
                                         : particles->settings().startLifetimeMax;
    engine::destroyAfter(copy, life);
}

// ---- Death -----------------------------------------------------------------------------------------

void BriskoCar_Collision::OnCarDeath(const engine::Contact* collision) {
    // Set before anything else, so that later contacts give only light hits and DisconnectCar does
    // nothing. A death without a contact takes the short path: the body stays visible, collisions
    // stay on and no driver is thrown.
    isDead = true;
    if (!collision) {
        CopyParticles(partExplosionParticles, transform().position(), false, true);
        startRoutine(ExplodeSequence(std::nullopt, kNoCollisionExplodeDelay));
        return;
    }
    if (hideMainVisualOnExplode) {
        if (engine::MeshVisual* body = meshRenderer.get()) body->object().setActive(false);
        DisableCollisions();
    }
    CopyParticles(explosionParticles, transform().position(), false, true);
    // The contact is passed by value, so the routine keeps its own copy across the wait and does
    // not depend on the caller's pointer.
    startRoutine(ExplodeSequence(*collision, explodeTimer));
    if (RagdollsOn()) startRoutine(ThrowDriver(*collision));
}

engine::Routine BriskoCar_Collision::ExplodeSequence(std::optional<engine::Contact> collision, float delay) {
    co_await engine::wait::seconds(delay);
    // The other object may have been removed during the wait, in which case the heavy hit stays
    // silent.
    if (collision && sfxHeavyHit)
        if (engine::SceneObject* other = OtherMover(*collision))
            sfxHeavyHit->PlayAtPosition(other->transform().position());
    for (auto& part : enablePartsOnExplode)
        if (engine::SceneObject* p = part.get())
            if (auto* visual = p->get<engine::MeshVisual>()) visual->setEnabled(true);
    BreakUp();
    CopyParticles(otherCollParticles, transform().position(), true, false);
    hasExploded = true;
    if (doExplosionSFX && sfxExplosion) sfxExplosion->PlayAtPosition(transform().position());
}

// Gives each remaining part a box, a light body and a push away from the car's centre of mass,
// then schedules its removal. Empty handles are skipped, and a part without a visual keeps the box
// as it was added.
void BriskoCar_Collision::BreakUp() {
    engine::RandomSource& rng = engine::Random::shared();
    const engine::Body* carBody = CarBody();
    const Vec3 centre = carBody ? carBody->worldCentreOfMass() : transform().position();
    for (auto& handle : explodeParts) {
        engine::SceneObject* part = handle.get();
        if (!part) continue;
        auto& box = part->add<engine::Collider>();
        const engine::MeshVisual* visual = part->get<engine::MeshVisual>();
        if (!visual) visual = part->findInChildren<engine::MeshVisual>(engine::Inactive::Include);
        if (visual) box.fitBoxTo(visual->localBounds());
        // Parts start inside the wreck's own boxes; they fly off it, not out of it.
        for (auto& c : colliders)
            if (engine::Collider* own = c.get()) engine::Physics::ignorePair(box, *own);
        engine::Body* body = part->get<engine::Body>();
        if (!body) body = &part->add<engine::Body>();
        body->setDrag(0.1f);
        body->setAngularDrag(0.01f);
        body->setMass(0.5f);
        // Debris lying still beside the wreck and the traffic sleeps for the rest of its life.
        body->setRestsApart(true);
        body->setSleepDelay(kPartsSleepDelay);
        body->addExplosion(static_cast<float>(rng.rangeI(5, 7)), centre, kPartsRadius, kPartsLift,
                           engine::ForceMode::Impulse);
        engine::destroyAfter(*part, explodedPartsLifetime);
    }
}

// Waits briefly, then spawns a random ragdoll above the car and pushes it. The costume pool is
// used only if it has entries, and an empty pick ends the routine without a driver.
engine::Routine BriskoCar_Collision::ThrowDriver(engine::Contact collision) {
    co_await engine::wait::seconds(kDriverDelay);
    if (ragdollPrefabs.empty()) co_return;
    engine::RandomSource& rng = engine::Random::shared();
    const bool ballerina =
        ItemManagement::GetCurrentCostumeFlag() == CostumeFlag::BALLERINA && !ragdollBallerinaPrefabs.empty();
    const auto& pool = ballerina ? ragdollBallerinaPrefabs : ragdollPrefabs;
    RagdollController_Conductor* templ =
        pool[static_cast<size_t>(rng.below(static_cast<int>(pool.size())))].get();
    if (!templ) co_return;
    const Vec3 at = transform().position() + Vec3(0.0f, kDriverHeight, 0.0f);
    engine::SceneObject& copy = engine::Scene::instantiate(templ->object(), at, transform().rotation());
    auto* ragdoll = copy.get<RagdollController_Conductor>();
    if (!ragdoll) co_return;
    ragdoll->ActivateRagdoll();
    // Scales with impact speed within limits: 4 gives 30 and is raised to 60, 10 gives 75, and 20
    // gives 150 and is cut to 110.
    const float force = std::clamp(glm::length(collision.relativeVelocity) * 7.5f, 60.0f, 110.0f);
    ragdoll->AddForce(
        copy.transform().position() + 2.0f * engine::math::normalized(collision.relativeVelocity), force);
}

void BriskoCar_Collision::DisableCollisions() {
    // The flag makes repeated calls harmless; InitializeComponent clears it when it gathers the
    // colliders again.
    if (_hasDisabledCollisions) return;
    _hasDisabledCollisions = true;
    for (auto& c : colliders)
        if (c) c->setEnabled(false);
}

// Ends a living car without a crash: health goes to zero, the death is reported with no contact
// and does not count, and the object goes five seconds later, leaving time for the explosion
// started by the death.
void BriskoCar_Collision::DisconnectCar() {
    if (isDead) return;
    currHealth = 0.0f;
    currentUnitHealth = 0.0f;
    if (BriskoCar_Root* car = root.get()) car->OnCarDeath(nullptr, false);
    engine::destroyAfter(object(), 5.0f);
}

void BriskoCar_Collision::ReparentTransform(engine::SceneObject& child, engine::SceneObject& parent) {
    child.setParent(&parent, true);
}

}  // namespace BriskoTools
