/*
 * Holds a car's parts together through handles that may be empty, so each is tested before it is
 * called. Set-up hands the car to its parts, and the frame update then runs them in a fixed order,
 * stopping as soon as one of them has destroyed the car. The physics step wraps the motion between
 * a snapshot read and a write, so mass and drag changes pass through the copies. Death runs as a
 * routine that tells the driver first and the other parts after a delay.
 */
#include "traffic/car/BriskoCar_Root.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Scene.h"
#include "traffic/RoundLink.h"
#include "traffic/Base_InputController.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_IndicatorUI.h"
#include "traffic/car/BriskoCar_LightIndicators.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_Suspension.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"

namespace BriskoTools {

void BriskoCar_Root::InitializeComponents() {
    // The body is looked up before any part is set up, so parts can already reach it through the
    // car; the renderer is only filled in after collision, motion and driver.
    rigidbody = object().get<engine::Body>();
    if (auto* c = collision.get()) c->InitializeComponent(*this);
    if (auto* m = motion.get()) m->InitializeComponent(*this);
    if (auto* c = inputController.get()) c->InitializeComponent(*this);
    renderer = object().get<engine::MeshVisual>();
    if (auto* p = indicatorUI.get()) p->InitializeComponent(*this);
    if (auto* p = lightIndicators.get()) p->InitializeComponent(*this);
    if (auto* p = visualFeedback.get()) p->InitializeComponent(*this);
    if (auto* p = audio.get()) p->InitializeComponent(*this);
    if (auto* p = brakeLights.get()) p->InitializeComponent(*this);
    AssertPartsMissing();
}

// Only warns, so a car lacking one of these parts still runs with that part skipped.
void BriskoCar_Root::AssertPartsMissing() const {
    if (!audio) engine::Log::warning("Missing Audio Channel Reference");
    if (!inputController) engine::Log::warning("Missing Input Controller Reference");
    if (!indicatorUI) engine::Log::warning("Missing Indicator UI Reference");
    if (!lightIndicators) engine::Log::warning("Missing LightIndicator Reference");
    if (!visualFeedback) engine::Log::warning("Missing Visual Feedback Reference");
}

Zorvik_InputController* BriskoCar_Root::Driver() const {
    Base_InputController* c = inputController.get();
    return c ? c->As_Zorvik() : nullptr;
}

bool BriskoCar_Root::IsAlive() const {
    const BriskoCar_Collision* c = collision.get();
    return !c || c->isAlive();
}

void BriskoCar_Root::UpdateFunctions(float deltaTime) {
    if (auto* c = collision.get()) c->UpdateFunction(deltaTime);
    // Repeated after the part updates, because any of them may destroy the car and the next line
    // would then read members of a dead component.
    if (Gone()) return;
    if (auto* c = inputController.get()) c->UpdateFunction(deltaTime);
    if (Gone()) return;
    if (auto* m = motion.get()) m->UpdateFunction(deltaTime);
    if (Gone()) return;
    // Asked after collision and motion have run, so a death they mark this frame already keeps the
    // trails from being updated.
    if (IsAlive())
        for (auto& s : suspension)
            if (auto* sus = s.get()) sus->_UpdateTrailRenderer();
    if (auto* a = audio.get()) a->UpdateFunction(deltaTime);
    if (Gone()) return;
    if (auto* p = indicatorUI.get()) p->UpdateFunction(deltaTime);
    if (Gone()) return;
    if (auto* v = visualFeedback.get()) v->UpdateFunction(deltaTime);
    if (Gone()) return;
    if (auto* l = lightIndicators.get()) l->UpdateFunction(deltaTime);
}

void BriskoCar_Root::UpdateFixedFunctions(float fixedDelta) {
    ReadPhysicsSnapshot();
    if (auto* m = motion.get()) m->UpdateFixedFunction(fixedDelta);
    WritePhysicsSnapshot();
}

void BriskoCar_Root::ReadPhysicsSnapshot() {
    // Taken before the body test, so the position stays current even for a car without a body.
    tVariables.Position = transform().position();
    const engine::Body* body = rigidbody.get();
    if (!body) return;
    rbVariables.Mass = body->mass();
    rbVariables.CenterOfMass = body->localCentreOfMass();
    rbVariables.Velocity = body->velocity();
    rbVariables.AngularVelocity = body->angularVelocity();
    rbVariables.Drag = body->drag();
    rbVariables.AngularDrag = body->angularDrag();
    // The world velocity turned into the car's own axes, which separates forward speed from
    // sideways slip whatever the heading.
    rbVariables.localVelocity = transform().toLocalDir(rbVariables.Velocity);
}

// Velocities and centre of mass changed in the snapshot are lost at the next read. A mass or drag
// set straight on the body during the motion step is overwritten here by the snapshot's value.
void BriskoCar_Root::WritePhysicsSnapshot() {
    engine::Body* body = rigidbody.get();
    if (!body) return;
    body->setMass(rbVariables.Mass);
    body->setDrag(rbVariables.Drag);
    body->setAngularDrag(rbVariables.AngularDrag);
}

void BriskoCar_Root::OnGameOver() {
    if (auto* a = audio.get()) a->OnGameOver();
}

void BriskoCar_Root::UpdateDeviceRotationFunctions(int currentOrientation) {
    if (auto* p = indicatorUI.get()) p->OnUpdateDeviceRotation(currentOrientation);
}

void BriskoCar_Root::OnCarDeath(const engine::Contact* collisionPos, bool causedGameOver) {
    const RoundLink* round = RoundLink::Current();
    const bool playing = round && round->GetGameState() == GameState::GS_PLAYING;
    // Both conditions must hold for the wait: a crash that ends the game during GS_PLAYING gives
    // 0.25 s, while any other crash, or one with no round, gives 0.
    const float delay = causedGameOver && playing ? kGameOverDeathDelay : 0.0f;
    std::optional<engine::Contact> copy;
    // The routine outlives this call, so it gets its own copy of the contact instead of the
    // caller's pointer.
    if (collisionPos) copy = *collisionPos;
    startRoutine("DelayCarDeathEffects", DelayCarDeathEffects(std::move(copy), delay));
}

engine::Routine BriskoCar_Root::DelayCarDeathEffects(std::optional<engine::Contact> contact, float delay) {
    if (auto* c = inputController.get()) {
        // With no contact, or one without points, the driver is given the car's own position as
        // the place of the crash.
        const bool hasPoint = contact && !contact->points.empty();
        c->OnCarDeath(hasPoint ? contact->points.front().point : transform().position());
    }
    co_await engine::wait::seconds(delay);
    // Points into the routine's own copy, so it stays valid for the calls below; the part handles
    // are likewise read only after the wait, as a part may have gone meanwhile.
    const engine::Contact* hit = contact ? &*contact : nullptr;
    if (auto* m = motion.get()) m->OnCarDeath(hit);
    if (auto* c = collision.get()) c->OnCarDeath(hit);
    if (auto* l = lightIndicators.get()) l->OnCarDeath(hit);
    if (auto* b = brakeLights.get()) b->OnCarDeath(hit);
}

void BriskoCar_Root::Destroy() {
    engine::destroy(object());
}

}  // namespace BriskoTools
