/*
 * Runs the conductor at his post. TriggerPoint answers a tap by setting a target to turn to,
 * pointing, whistling and throwing, and onFrame then advances the timers that end the pointing,
 * start idle gestures and play out a knock. _isEnabled gates most of that frame work:
 * TriggerRagdoll clears it through SetVisible while a ragdoll stands in for him, and ResetRagdoll
 * restores it. Changes of clothing arrive through ItemManagement::onItemWorn and reach the
 * CostumeSetter by way of Dress.
 */
#include "round/Conductor_Static.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "core/ConductorVO.h"
#include "round/GameMode_Zorvik.h"
#include "round/TriggerCollectableRain.h"
#include "round/conductor/LookAtNearbyCars.h"
#include "round/conductor/MusicalCollider.h"
#include "round/conductor/SongTracker.h"
#include "round/throwables/Throwables.h"
#include "traffic/car/RagdollController_Conductor.h"
#include "wardrobe/Conductor_Eyes.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"

using engine::Vec3;

namespace {

constexpr float kEpsilon = 0.00001f;
constexpr float kHatEyeSpeed = 0.65f;
constexpr float kWhistleLinger = 1.0f;
constexpr float kTapEffectLife = 2.0f;
constexpr float kBowAfterJingle = 0.5f;
constexpr float kRagdollLift = 0.3f;

// Turns from towards to by at most maxRadians and keeps the length of from. With from along +z, to
// along +x and a limit of 0.1, the result is +z turned by 0.1 radians; once the remaining angle is
// within the limit it lands exactly on the direction of to. If either vector is almost zero, from
// comes back unchanged.
Vec3 RotateTowards(const Vec3& from, const Vec3& to, float maxRadians) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < kEpsilon || lt < kEpsilon) return from;
    const Vec3 a = from / lf, b = to / lt;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * lf;
    Vec3 axis = glm::cross(a, b);
    // Opposite vectors have no cross product to normalize. The vertical serves as axis instead,
    // which is right for the flat vectors Turn passes in.
    if (glm::length(axis) < kEpsilon) axis = Vec3(0.0f, 1.0f, 0.0f);
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * lf;
}

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }

// The turn about the vertical that faces the flat part of forward.
engine::Quat Heading(const Vec3& forward) {
    const Vec3 flat(forward.x, 0.0f, forward.z);
    if (glm::length(flat) < kEpsilon) return engine::Quat(1, 0, 0, 0);
    // With x as the first argument, +z is heading zero and +x is a quarter turn.
    return glm::angleAxis(std::atan2(flat.x, flat.z), Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

Conductor_Static::Conductor_Static() = default;

void Conductor_Static::onEnabled() { ItemManagement::onItemWorn.add(this, &Conductor_Static::OnItemWorn); }

void Conductor_Static::onDisabled() { ItemManagement::onItemWorn.remove(this, &Conductor_Static::OnItemWorn); }

void Conductor_Static::onFirstFrame() {
    _songTracker = std::make_shared<SongTracker>(songAchievementBank.get());
    engine::Log::info("[ Conductor ] Original XZ : (" + std::to_string(originalXZ.x) + ", " +
                      std::to_string(originalXZ.y) + ")");
    // Stored before PlaceAtPost, which uses it to stop any movement.
    if (engine::Body* b = object().get<engine::Body>()) body_ = *b;
    SetVisible(true);
    PlaceAtPost();
    // The first idle gesture waits 5 s longer than later ones.
    _targetIdleTimer = engine::Random::shared().rangeF(minIdleTime, maxIdleTime) + 5.0f;
    if (!_conductorEyes)
        if (auto* e = object().findInChildren<Conductor_Eyes>(engine::Inactive::Include)) _conductorEyes = *e;
    // Kept so that TriggerMusicAnimation(false) can put it back.
    if (engine::Animator* a = animator.get()) anim_defaultController = a->controller();
    // Comes after the eyes have been looked up, because SetHat passes the hat's eye variation on
    // to them.
    Dress();
}

void Conductor_Static::PlaceAtPost() {
    transform().setPose(kPost, engine::math::euler(Vec3(0.0f, kPostYaw, 0.0f)));
    // Setting the pose alone would leave him drifting with the velocity he had before.
    if (engine::Body* b = body_.get()) b->setVelocity(Vec3(0.0f));
}

void Conductor_Static::onFrame() {
    const float dt = engine::Time::delta();
    if (_isEnabled) {
        Turn(dt);
        PointingAndPropScale(dt);
        Wobble(dt);
        Idle(dt);
        if (_songTracker) _songTracker->Update(dt);
    }
    // Stands outside the _isEnabled test so that a held cyborg loop still ends on release after he
    // has been hidden.
    CyborgRelease(dt);
}

// ---- Tap -----------------------------------------------------------------------------------------

void Conductor_Static::TriggerPoint(const Vec3& position, const engine::Vec2& screenPoint, bool triggeredViaInput) {
    const Vec3 d = position - transform().position();
    const float len = glm::length(d);
    // Scaled to length 5 whatever the distance: offsets of (6, 0, 8) and (3, 0, 4) both give (3,
    // 0, 4). The length includes the height difference, so a raised or lowered target gives a
    // shorter flat vector. A tap on his own position gives zero, which Turn takes as having no
    // target.
    _targetPointDirection = len > kEpsilon ? Vec3(d.x / len * 5.0f, 0.0f, d.z / len * 5.0f) : Vec3(0.0f);
    TriggerAnimation(true, triggeredViaInput);

    const engine::Camera* cam = engine::Camera::main();
    // A call that does not come from input ends here, with the turn and the pointing but no
    // whistle, effect or throw.
    if (!triggeredViaInput || !cam) return;
    const engine::Ray ray = cam->screenRay(screenPoint);
    const auto hit = engine::Physics::raycast(ray.origin, ray.direction, kRayLength, whistleRayMask);
    // A tap whose ray hits nothing makes no sound and leaves the song tracker as it was.
    if (!hit) return;
    engine::SceneObject* hitObject = hit->object.get();
    if (MusicalCollider* note = hitObject ? hitObject->get<MusicalCollider>() : nullptr) {
        note->Flash();
        TriggerSFX(note->GetPitch());
        // The callback captures this, and the tracker uses it to report a finished song to
        // OnSongComplete.
        if (_songTracker)
            _songTracker->OnNotePress(note->GetIdx(), [this](int coins, bool sfx) { OnSongComplete(coins, sfx); });
    } else {
        // Anything other than a stripe sounds at normal pitch and resets the tracker, so a stray
        // tap interrupts a song.
        TriggerSFX(1.0f);
        if (_songTracker) _songTracker->Reset();
    }
    if (engine::SceneObject* fx = tapParticles.get()) {
        engine::SceneObject& copy = engine::Scene::instantiate(*fx, hit->point, engine::Quat(1, 0, 0, 0));
        engine::destroyAfter(copy, kTapEffectLife);
    }
    const engine::SceneObject* hand = looRollSpawnPos.get();
    // Without a hand locator the throw starts from his own position.
    const Vec3 from = hand ? hand->transform().position() : transform().position();
    Throwables::ThrowFor(ItemManagement::GetCurrentCostumeFlag(), from, position, _targetPointDirection,
                         transform().rotation(), object().get<engine::Collider>());
}

void Conductor_Static::TriggerAnimation(bool useProp, bool triggeredViaInput) {
    if (engine::Animator* a = animator.get()) a->SetBool(pointingAnimationString, true);
    _isPointing = true;
    // Restarted on each call, so quick taps keep him pointing until kPointTime after the last one.
    _pointingTimer = 0.0f;
    if (LookAtNearbyCars* look = lookAtIK.get()) look->LookAtNothing();
    if (useProp && _CanShowProp()) {
        if (triggeredViaInput) {
            engine::RandomSource& rng = engine::Random::shared();
            for (auto* list : {&_rightHandPropObjects, &_leftHandPropObjects}) {
                if (list->empty()) continue;
                // Each hand draws its own prop; the other props in that list are switched off.
                const int pick = rng.below(static_cast<int>(list->size()));
                for (int i = 0; i < static_cast<int>(list->size()); ++i)
                    if (CostumeReference* r = (*list)[static_cast<size_t>(i)].get()) r->object().setActive(i == pick);
            }
        }
        // A jump to the enlarged size, from which PointingAndPropScale eases back to
        // defaultPropScale over the next frames.
        SetPropScale(animatedPropScale);
    }
    _currentIdleTimer = 0.0f;
}

bool Conductor_Static::_CanShowProp() const {
    // With these four costumes pointing leaves the props hidden and does not enlarge them.
    switch (ItemManagement::GetCurrentCostumeFlag()) {
        case CostumeFlag::DESKJOB:
        case CostumeFlag::BALLER:
        case CostumeFlag::DELIVERY:
        case CostumeFlag::SANTA: return false;
        default: return true;
    }
}

bool Conductor_Static::_ShouldThrowCurrentProp() const {
    const Costume* c = ItemManagement::CurrentCostume();
    return c && c->throwPropOnFullSet;
}

void Conductor_Static::TriggerWave() {
    if (engine::Animator* a = animator.get()) a->SetBool(waveAnimationString, true);
}

void Conductor_Static::TriggerIdleLook() {
    if (engine::Animator* a = animator.get()) a->SetBool(lookAnimationTrigger, true);
}

void Conductor_Static::LookAtCamera() {
    if (LookAtNearbyCars* look = lookAtIK.get()) look->LookAtCamera();
}

void Conductor_Static::RotateY(float degrees) {
    // Without this Turn would swing him back to the last tapped target on the next frame.
    _targetPointDirection = Vec3(0.0f);
    transform().setRotation(engine::math::euler(Vec3(0.0f, degrees, 0.0f)));
}

// ---- Whistle -------------------------------------------------------------------------------------

void Conductor_Static::TriggerSFX(float pitch) {
    const Sound whistle = CustomizationPanel::GetPlayerWhistle();
    // No whistle chosen means nothing below happens: no cyborg loop, no burp and no WhistleEvent.
    if (!whistle) return;
    if (engine::SoundPlayer* old = currentTriggeredSFX.get()) {
        old->stop();
        // The stopped player's object is left for another second, and the handle is dropped so
        // that the new whistle can take its place.
        engine::destroyAfter(old->object(), kWhistleLinger);
    }
    currentTriggeredSFX = {};
    if (engine::SoundPlayer* loop = cyborgLoopingSFX.get()) loop->stop();
    // In this costume a looping sound replaces the whistle and lasts until CyborgRelease sees the
    // pointer let go. Its pitch stays at 1, because currentTriggeredSFX is empty here and the
    // stripe's pitch is set on that alone.
    if (ItemManagement::IsUsingCostume(CostumeFlag::CYBORG)) {
        // The loop player is kept between taps and played again; a new one is made when the handle
        // is empty.
        if (engine::SoundPlayer* loop = cyborgLoopingSFX.get()) {
            loop->play();
        } else if (_cyborgLoopSFX) {
            cyborgLoopingSFX = _cyborgLoopSFX->PlayLooping();
        }
        if (engine::SoundPlayer* loop = cyborgLoopingSFX.get()) {
            loop->setPitch(1.0f);
            _cyborgLoopTriggeredSFX = true;
            _cyborgTapTimer = 0.0f;
        }
    } else {
        currentTriggeredSFX = whistle->PlayAtPosition(transform().position());
    }
    if (engine::SoundPlayer* s = currentTriggeredSFX.get()) s->setPitch(pitch);
    if (ItemManagement::IsUsingCostume(CostumeFlag::SPORTS_FAN) && burpSFX)
        if (engine::SoundPlayer* burp = burpSFX->PlayAtPosition(transform().position()).get()) burp->setPitch(pitch);
    if (EventManager::WhistleEvent.hasListeners()) EventManager::WhistleEvent.raise(std::any{});
}

void Conductor_Static::StopCurrentWhistleSFX() {
    if (engine::SoundPlayer* s = currentTriggeredSFX.get()) {
        s->stop();
        // Destroyed at once, unlike in TriggerSFX. The loop player below is stopped but kept for
        // the next tap.
        engine::destroy(s->object());
    }
    currentTriggeredSFX = {};
    if (engine::SoundPlayer* loop = cyborgLoopingSFX.get()) loop->stop();
    _cyborgLoopTriggeredSFX = false;
    _cyborgTapTimer = 0.0f;
}

void Conductor_Static::CyborgRelease(float dt) {
    if (!_cyborgLoopTriggeredSFX) return;
    _cyborgTapTimer += dt;
    if (!engine::Input::pointerReleased()) return;
    // The wind-down plays after a hold longer than kCyborgHoldTime; after a short tap the loop
    // simply stops.
    if (_cyborgTapTimer > kCyborgHoldTime && _cyborgWindDownSFX) _cyborgWindDownSFX->PlayAtPosition(transform().position());
    StopCurrentWhistleSFX();
}

// ---- Per frame -----------------------------------------------------------------------------------

void Conductor_Static::Turn(float dt) {
    // Exactly zero marks having no target, as RotateY sets it.
    if (_targetPointDirection == Vec3(0.0f)) return;
    engine::Transform& t = transform();
    // Turned in the horizontal plane: only the heading is kept, and a target straight behind him
    // would otherwise tip the turn over the top.
    const Vec3 to = _targetPointDirection - t.position();
    // The limit grows with dt, so the turning speed does not depend on the frame rate.
    const Vec3 forward = RotateTowards(Flat(t.forward()), Flat(to), kTurnSpeed * dt);
    if (glm::length(forward) < kEpsilon) return;
    // Only the heading changes; the tilt he had about it (a wobble's roll) stays.
    const engine::Quat tilt = glm::inverse(Heading(t.forward())) * t.localRotation();
    // At heading 30 degrees with a roll of 5, tilt holds the roll alone; a new heading of 40 then
    // gives 40 with the same roll of 5.
    t.setLocalRotation(Heading(forward) * tilt);
}

void Conductor_Static::PointingAndPropScale(float dt) {
    if (_isPointing) {
        _pointingTimer += dt;
        if (_pointingTimer > kPointTime) {
            _isPointing = false;
            _pointingTimer = 0.0f;
            // The props put up by TriggerAnimation go away together with the pointing.
            SetPropVisibility(false);
            LookAtCamera();
        }
    }
    // Held to 1 so that a long frame lands on the default scale instead of overshooting it.
    const float k = std::clamp(kPropScaleSpeed * dt, 0.0f, 1.0f);
    for (auto& h : propScaleRoots)
        if (engine::SceneObject* root = h.get()) {
            const Vec3 s = root->transform().localScale();
            root->transform().setLocalScale(glm::mix(s, Vec3(defaultPropScale), k));
        }
}

void Conductor_Static::Idle(float dt) {
    if (_isPointing || !_allowIdleAnim) return;
    _currentIdleTimer += dt;
    if (_currentIdleTimer <= _targetIdleTimer) return;
    GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    engine::RandomSource& rng = engine::Random::shared();
    // After the round has timed out he makes no gesture, but the timers below still restart.
    // Without a game mode he gestures as usual.
    if (!(mode && mode->timedOut)) {
        if (rng.value01() < kIdleWaveChance) {
            TriggerWave();
            if (!GameMode_Zorvik::inputLocked) ConductorVO::Play(ConductorVO::Line::idle);
        } else {
            TriggerIdleLook();
        }
    }
    // Starting below zero adds the cooldown to the next wait: a cooldown of 2 s and a target of 6
    // s make 8 s. Pointing sets the timer to 0 and so drops what is left of the cooldown.
    _currentIdleTimer = -_targetIdleCooldownTimer;
    _targetIdleTimer = rng.rangeF(minIdleTime, maxIdleTime);
}

void Conductor_Static::onContactBegin(const engine::Contact& contact) {
    engine::Collider* hitter = contact.otherCollider.get();
    if (!hitter || contact.otherLayer != engine::Layers::id("Conductor2")) return;
    // Without contact points the normal is zero, and Knock then takes the hitter's left side.
    Knock(*hitter, contact.points.empty() ? Vec3(0.0f) : contact.points.front().normal);
}

void Conductor_Static::onTriggerBegin(const engine::Collider& other) {
    if (other.object().layer() != engine::Layers::id("Conductor2")) return;
    engine::Collider* hitter = other.object().get<engine::Collider>();
    if (!hitter) return;
    // A trigger has no contact normal: from the knock box's middle line towards him.
    const Vec3 d = transform().position() - other.object().transform().position();
    const Vec3 along = engine::math::normalized(Vec3(other.object().transform().forward().x, 0.0f,
                                                     other.object().transform().forward().z));
    const Vec3 flat(d.x, 0.0f, d.z);
    // Taking away the part along the box's heading leaves his sideways offset. For a box at the
    // origin facing +z and him at (2, 0, 5), the dot product is 5, the rest is (2, 0, 0), and the
    // normal passed on is (1, 0, 0).
    Knock(*hitter, engine::math::normalized(flat - along * glm::dot(flat, along)));
}

void Conductor_Static::Knock(engine::Collider& hitter, const Vec3& n) {
    // Switched off first, so the same collider does not knock him again while it passes through.
    hitter.setEnabled(false);
    const engine::Transform& ht = hitter.object().transform();
    const Vec3 f = ht.toWorldDir(ht.forward());
    // The sign tells on which side of the hitter's heading the normal lies: f = (0, 0, 1) and n =
    // (1, 0, 0) give 1, so he is pushed to its right.
    const Vec3 side = f.z * n.x - f.x * n.z > 0.0f ? ht.right() : -ht.right();
    const Vec3 p = ht.toWorldDir(side);
    if (engine::Body* b = body_.get()) b->addForce(Vec3(p.x * kKnockImpulse, 0.0f, p.z * kKnockImpulse), engine::ForceMode::Impulse);
    collisionNormal = Vec3(p.x, 0.0f, p.z);
    hasLatestCollisionData = true;
    // A knock during a wobble ends it and starts the wait afresh, since both phases share
    // weebleTimer.
    waitingToWeeble = true;
    weebling = false;
    weebleTimer = weebleDelay;
    ConductorVO::Play(ConductorVO::Line::hit);
}

// Two phases on one timer: first the wait, in which the impulse from Knock moves him, then the
// wobble, which sets his position itself and brings him back to originalXZ.
void Conductor_Static::Wobble(float dt) {
    if (waitingToWeeble && weebleTimer > 0.0f) {
        weebleTimer -= dt;
        // Reaching zero exactly ends the wait too, or he would wait for ever.
        if (weebleTimer <= 0.0f) {
            waitingToWeeble = false;
            weebleTimer = weebleDuration;
            weebling = true;
            startWeeblePos = transform().position();
            // Stops what is left of the push, which would otherwise work against the positions set
            // below.
            if (engine::Body* b = body_.get()) b->setVelocity(Vec3(0.0f));
        }
    }
    if (!weebling || weebleTimer <= 0.0f) return;
    weebleTimer -= dt;
    if (weebleTimer <= 0.0f) {
        waitingToWeeble = weebling = false;
        // Set to exactly zero before t is read, so the last step has no roll and puts him
        // precisely on originalXZ.
        weebleTimer = 0.0f;
    }
    const float t = weebleTimer;
    engine::Transform& tr = transform();
    const float roll = std::sin(2.0f * t * glm::pi<float>() * kWobbleCycles) * kWobbleDegrees;
    tr.setLocalRotation(Heading(tr.forward()) * engine::math::euler(Vec3(0.0f, 0.0f, roll)));
    const engine::Vec2 start(startWeeblePos.x, startWeeblePos.z);
    // With more than a second left he stays where the push took him; during the last second he
    // glides back, so at t = 0.25 a quarter of the offset remains.
    const engine::Vec2 xz = originalXZ + (start - originalXZ) * std::clamp(t, 0.0f, 1.0f);
    tr.setPosition(Vec3(xz.x, tr.position().y, xz.y));
}

// ---- Dressing ------------------------------------------------------------------------------------

void Conductor_Static::OnItemWorn(const EquippableItem& item) {
    // Dresses him from what ItemManagement holds as worn, not from item; item decides just which
    // setter runs after it.
    Dress();
    switch (item.type) {
        case ItemType::IT_Hat: SetHat(&item); break;
        case ItemType::IT_Prop: SetProp(&item); break;
        default: SetBody(&item); break;
    }
}

void Conductor_Static::Dress() {
    CostumeSetter* setter = costumeSetter.get();
    if (!setter) return;
    setter->SetEquipped({ItemManagement::currentHat(), ItemManagement::currentOutfit(), ItemManagement::currentProp()},
                        false);
    SetHat(ItemManagement::currentHat());
    SetProp(ItemManagement::currentProp());
}

void Conductor_Static::SetHat(const EquippableItem* hat) {
    CostumeSetter* setter = costumeSetter.get();
    if (!setter || !hat) return;
    CostumeReference* r = setter->FindReference(hat);
    if (!r || !r->equippableItem() || r->equippableItem()->type != ItemType::IT_Hat) return;
    // Compared before _hatObject is replaced, so wearing the same hat again does not set the eyes
    // going.
    if (&r->object() != _hatObject.get())
        if (Conductor_Eyes* eyes = _conductorEyes.get()) eyes->UpdateEyesTarget(hat->eyeVariation, kHatEyeSpeed);
    _hatObject = r->object();
}

void Conductor_Static::SetProp(const EquippableItem* prop) {
    SetPropScale(defaultPropScale);
    CostumeSetter* setter = costumeSetter.get();
    if (!setter) return;
    // The old props are hidden while the lists still name them; once cleared, they could no longer
    // be reached from here. A null prop leaves both lists empty.
    SetPropVisibility(false);
    _rightHandPropObjects.clear();
    _leftHandPropObjects.clear();
    if (prop)
        for (CostumeReference* r : setter->FindAllReferences(prop)) {
            if (!r->equippableItem() || r->equippableItem()->type != ItemType::IT_Prop) continue;
            (r->propOffhand() ? _leftHandPropObjects : _rightHandPropObjects).emplace_back(*r);
        }
    SetPropScale(defaultPropScale);
    // A newly worn prop stays out of sight until he next points.
    SetPropVisibility(false);
}

void Conductor_Static::SetPropVisibility(bool visible) {
    for (auto* list : {&_rightHandPropObjects, &_leftHandPropObjects})
        for (auto& h : *list)
            if (CostumeReference* r = h.get()) r->object().setActive(visible);
}

void Conductor_Static::SetPropScale(float scale) {
    for (auto& h : propScaleRoots)
        if (engine::SceneObject* root = h.get()) root->transform().setLocalScale(Vec3(scale));
}

void Conductor_Static::UpdateEyes(EyeVariation variation) {
    if (CostumeSetter* setter = costumeSetter.get()) setter->UpdateEyeVisuals(variation);
}

void Conductor_Static::ResetEyes() {
    // Goes back to the eyes that belong to the current hat after UpdateEyes has set others.
    if (CostumeSetter* setter = costumeSetter.get()) setter->UpdateEyeVisuals(ItemManagement::currentHat());
}

void Conductor_Static::TriggerMusicAnimation(bool on) {
    engine::Animator* a = animator.get();
    if (!a) return;
    const Controller& c = on ? anim_musicOverrideController : anim_defaultController;
    // An unset controller leaves the animator with the one it has.
    if (c) a->setController(c);
}

// ---- Visibility and ragdoll ----------------------------------------------------------------------

void Conductor_Static::SetVisible(bool visible) {
    if (engine::SceneObject* v = visualComponents.get(); v && v->activeOwn() != visible) v->setActive(visible);
    if (engine::SceneObject* hat = _hatObject.get()) hat->setActive(visible);
    // Hidden in both directions: coming back into view does not bring the props back, pointing
    // does.
    SetPropVisibility(false);
    _isEnabled = visible;
    if (engine::Collider* c = object().get<engine::Collider>()) c->setEnabled(visible);
    // Drops a knock in progress; otherwise it would carry on when he is shown again and pull him
    // from his old position.
    if (!visible) {
        weebleTimer = 0.0f;
        waitingToWeeble = weebling = false;
    }
}

// Hides him and puts a ragdoll in the same clothes in his place. It returns null if there is no
// template or the copy carries no controller; he is already hidden by then, and ResetRagdoll
// brings him back.
RagdollController_Conductor* Conductor_Static::TriggerRagdoll(const Vec3& position, float force) {
    SetVisible(false);
    engine::SceneObject* templ = ragdollPrefab.get();
    if (!templ) return nullptr;
    engine::SceneObject& copy = engine::Scene::instantiate(*templ, transform().position() + Vec3(0.0f, kRagdollLift, 0.0f),
                                                          transform().rotation());
    RagdollController_Conductor* ragdoll = copy.get<RagdollController_Conductor>();
    if (!ragdoll) return nullptr;
    ragdoll->ResetForces();
    activeRagdoll = *ragdoll;
    const EquippableItem* hat = ItemManagement::currentHat();
    const EquippableItem* prop = ItemManagement::currentProp();
    const EquippableItem* outfit = ItemManagement::currentOutfit();
    auto name = [](const EquippableItem* i) { return i ? i->displayName : std::string("none"); };
    engine::Log::info("Conductor Co : " + name(hat) + "     " + name(prop) + "      " + name(outfit));
    if (CostumeSetter* setter = ragdoll->costumeSetter.get()) {
        setter->SetEquipped({hat, prop, outfit}, false);
        setter->UpdateEyeVisuals(hat);
    }
    ragdoll->ActivateRagdoll();
    ragdoll->ResetForces();
    // Applied after the last ResetForces, so that the reset cannot take the push away.
    ragdoll->AddForce(position, force);
    return ragdoll;
}

void Conductor_Static::ResetRagdoll() {
    currentTriggeredSFX = {};
    // Searches the whole scene, inactive ones included, because activeRagdoll remembers no more
    // than the latest.
    for (RagdollController_Conductor* r : engine::Scene::findAll<RagdollController_Conductor>(engine::Inactive::Include))
        engine::destroy(r->object());
    activeRagdoll = {};
    SetVisible(true);
    PlaceAtPost();
}

// ---- Songs ---------------------------------------------------------------------------------------

void Conductor_Static::OnSongComplete(int coinAmount, bool playSFX) {
    engine::Log::info("Song Completed.");
    if (coinAmount > 0)
        if (GameMode_Zorvik* mode = GameMode_Zorvik::Instance())
            if (TriggerCollectableRain* rain = mode->coinRainEvent.get()) rain->TriggerRain(coinAmount, false, 1);
    if (!playSFX) return;
    // Exactly 5 coins earn the high jingle; 3, 4 or more than 5 the middle one; 2 or fewer the low
    // one.
    const Sound& jingle = coinAmount == 5 ? songCompleteJingle_High
                          : coinAmount > 2 ? songCompleteJingle_Med
                                           : songCompleteJingle_Low;
    if (!jingle) return;
    jingle->Play();
    // The wait is taken from the group's first clip: 2 s of jingle put the bow line at 2.5 s, and
    // a group without a usable clip puts it at 0.5 s.
    const float length = jingle->Clips.empty() || !jingle->Clips.front()
                             ? 0.0f
                             : static_cast<float>(jingle->Clips.front()->length());
    callLater("TakeABow", length + kBowAfterJingle, [] { ConductorVO::Play(ConductorVO::Line::take_a_bow); });
}
