/*
 * Supplies the saucer's landing rule and its flying and resting motion to the hopper base. Rim and
 * body are separate parts, and either may be unset.
 */
#include "traffic/emergencies/UFOBounce.h"

#include "engine/scene/SceneObject.h"
#include "traffic/RoundLink.h"

namespace math = engine::math;

namespace {
constexpr float kFlyingSpin = 50.0f;
constexpr float kRestingSpin = 20.0f;
constexpr float kSwivelPitch = 30.0f;
constexpr float kEase = 5.0f;

// Multiplying on the right turns the part about its own axis. Callers pass speed times dt: 50
// degrees a second over 0.02 s is 1 degree.
void Spin(engine::SceneObject* part, float degrees) {
    if (!part) return;
    part->transform().setLocalRotation(part->transform().localRotation() *
                                       math::euler(engine::Vec3(0.0f, degrees, 0.0f)));
}
}  // namespace

UFOBounce::UFOBounce() {
    hopHeight = 0.25f;
    hopSpeed = 10.0f;
}

void UFOBounce::OnLanding() {
    const RoundLink* round = RoundLink::Current();
    if (round && round->IsEmergencyEvent()) PlayHop();
}

void UFOBounce::ActiveMotion(float, float dt) {
    Spin(objectToSpinLocally.get(), kFlyingSpin * dt);
    if (engine::SceneObject* body = objectToSwivel.get(); body && enableSwivel)
        body->transform().setLocalRotation(math::euler(engine::Vec3(kSwivelPitch, 0.0f, 0.0f)));
}

void UFOBounce::InactiveMotion(float dt) {
    // Tipping sets the pitch outright, but levelling eases: a 0.02 s frame closes a tenth of the
    // remaining angle. It ignores enableSwivel, so a body already tipped still comes level.
    if (engine::SceneObject* body = objectToSwivel.get())
        body->transform().setLocalRotation(
            math::slerp(body->transform().localRotation(), engine::Quat(1, 0, 0, 0), math::clamp01(kEase * dt)));
    Spin(objectToSpinLocally.get(), kRestingSpin * dt);
}
