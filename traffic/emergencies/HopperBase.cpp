/*
 * Drives a hop from a sine over a private timer. The first frame finds the car's controller and
 * starts the delay that sets enabled; from then on Active decides in each frame between hopping
 * and sinking to rest. Derived classes hook into landings and motion, and must call the base
 * versions of onCreated and onFirstFrame when they override them.
 */
#include "traffic/emergencies/HopperBase.h"

#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/RoundLink.h"
#include "traffic/Zorvik_InputController.h"

using BriskoTools::BriskoCar_Root;

namespace {
constexpr float kSink = 5.0f;
}

void HopperBase::onCreated() {
    // Taken before a hop moves the object, since both hop and rest are measured from it.
    initialHeight = transform().localPosition().y;
}

BriskoCar_Root* HopperBase::Car() const {
    // A reference that is set decides alone, even when it leads to no car; the parents are
    // searched just without one.
    if (const auto* ref = CarReference.get()) return ref->reference.get();
    return object().findInParents<BriskoCar_Root>();
}

float HopperBase::StartDelay() const {
    return engine::Random::shared().rangeF(0.1f, 0.6f);
}

void HopperBase::onFirstFrame() {
    if (BriskoCar_Root* car = Car())
        if (auto* c = car->inputController.get()) inputController = c->As_Zorvik();
    startRoutine(EnableAfter(StartDelay()));
}

engine::Routine HopperBase::EnableAfter(float seconds) {
    co_await engine::wait::seconds(seconds);
    enabled = true;
}

bool HopperBase::Active() const {
    const Zorvik_InputController* driver = inputController.get();
    const BriskoCar_Root* car = Car();
    return enabled && driver && car && car->IsAlive() &&
           (driver->IsReleased() || driver->IsApproachingCrossroad());
}

bool HopperBase::EmergencyInPlay() {
    const RoundLink* round = RoundLink::Current();
    return round && round->IsEmergencyEvent();
}

void HopperBase::PlayHop() const {
    if (hopSFX) hopSFX->PlayAtPosition(transform().position());
}

void HopperBase::onFrame() {
    const float dt = engine::Time::delta();
    if (!Active()) {
        const engine::Vec3 p = transform().localPosition();
        // Rest has zero x and z, as the default hop position does, so a sideways offset belongs on
        // a parent.
        const engine::Vec3 rest(0.0f, initialHeight, 0.0f);
        transform().setLocalPosition(p + (rest - p) * engine::math::clamp01(kSink * dt));
        InactiveMotion(dt);
        return;
    }
    // The timer stands still while inactive, so the hop resumes at the phase it left.
    timer += dt;
    const float h = Height(timer);
    // The position uses the height's absolute value, so each half wave is one hop and a landing
    // comes every pi / hopSpeed seconds. Zero counts as positive, so the start from 0 is not taken
    // for a landing.
    const bool landed = (h >= 0.0f) != (prevHeight >= 0.0f);
    prevHeight = h;
    transform().setLocalPosition(RestPosition(h));
    if (landed) OnLanding();
    ActiveMotion(h, dt);
}
