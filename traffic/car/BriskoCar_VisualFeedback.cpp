/*
 * Animates the car's visual object: a pulse sets its scale and a tilt its roll, each advanced only
 * while it is active. Once the car is dead, each update instead puts both back to rest and stops
 * the note particles, testing first whether there is anything to undo.
 */
#include "traffic/car/BriskoCar_VisualFeedback.h"

#include "engine/render/Particles.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Root.h"

namespace BriskoTools {

void BriskoCar_VisualFeedback::InitializeComponent(BriskoCar_Root& car) {
    myCar = car;
    StopMusicalNotes();
}

void BriskoCar_VisualFeedback::UpdateFunction(float deltaTime) {
    const BriskoCar_Root* car = myCar.get();
    // With no car linked the effects keep running, as if it were alive.
    if (car && !car->IsAlive()) {
        UpdateWhileDead();
        return;
    }
    engine::SceneObject* body = carVisualLocator.get();
    if (!body) return;
    if (myPulse.IsPulsing()) UpdatePulse(deltaTime, body->transform());
    if (myTilt.IsTilting()) UpdateTilt(deltaTime, body->transform());
}

void BriskoCar_VisualFeedback::UpdateWhileDead() {
    if (engine::SceneObject* body = carVisualLocator.get()) {
        if (myPulse.IsPulsing()) {
            myPulse.Reset();
            // Nothing writes the scale once the pulse is reset, so without this the body would
            // stay at its mid-pulse size.
            body->transform().setLocalScale(engine::Vec3(1.0f));
        }
        if (myTilt.IsTilting()) StopTilting();
    }
    StopMusicalNotes();
}

void BriskoCar_VisualFeedback::UpdatePulse(float dt, engine::Transform& body) {
    myPulse.UpdatePulsing(dt);
    body.setLocalScale(myPulse.GetPulseScale());
}

void BriskoCar_VisualFeedback::UpdateTilt(float dt, engine::Transform& body) {
    myTilt.UpdateTilting(dt);
    // Pitch and yaw are read back and kept; the roll is replaced by the current angle, so it does
    // not build up from frame to frame.
    const engine::Vec3 e = engine::math::eulerAngles(body.localRotation());
    body.setLocalRotation(engine::math::euler(engine::Vec3(e.x, e.y, myTilt.GetTiltAngle())));
}

void BriskoCar_VisualFeedback::StopTilting() {
    myTilt.Reset();
    if (engine::SceneObject* body = carVisualLocator.get())
        body->transform().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void BriskoCar_VisualFeedback::TriggerMusicalNotes() {
    // A trigger while the notes already play is ignored and does not call play again.
    if (engine::Particles* p = myMusicalNoteParticles.get(); p && !p->isPlaying()) p->play();
}

void BriskoCar_VisualFeedback::StopMusicalNotes() {
    if (engine::Particles* p = myMusicalNoteParticles.get(); p && p->isPlaying()) p->stop();
}

}  // namespace BriskoTools
