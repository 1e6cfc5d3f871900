/*
 * Each frame runs the point timer and the arm, then, if can_move is set, the walk, the turn and
 * the sway. SetTargetPos and TriggerPointAnim only store state for later frames to act on, while
 * ReturnToCenter acts at once, using the pose saved on the first frame. The walk and the sway also
 * need _MOVES_, which starts off.
 */
#include "round/conductor/Zorvik_Conductor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using engine::Quat;
using engine::Vec3;

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Zorvik_Conductor::onFirstFrame() {
    conductorInitialPos = transform().localPosition();
    if (engine::SceneObject* r = rotationTransform.get()) conductorInitialRot = r->transform().localRotation();
    // Starting with the target where he stands keeps him from walking or turning before
    // SetTargetPos is called.
    if (engine::SceneObject* p = positionTransform.get()) ConductorTargetPos = p->transform().localPosition();
    timer = timer2 = 0.0f;
}

void Zorvik_Conductor::onFrame() {
    const float dt = engine::Time::delta();
    if (isPointing) {
        pointTimer += dt;
        if (pointTimer >= pointMaxTimer) isPointing = false;
    }
    if (engine::SceneObject* arm = armSocketTransform.get()) {
        // The arm is raised for the first half of the point and sinks during the second: with 1.5
        // s it turns back at 0.75 s.
        const bool raised = isPointing && pointTimer < pointMaxTimer * 0.5f;
        Vec3 e = engine::math::eulerAngles(arm->transform().localRotation());
        const float goal = raised ? armUpAngle : armDownAngle;
        // The shortest way round to the goal roll.
        const float gap = std::remainder(goal - e.z, 360.0f);
        // From a roll of 350 to a goal of 86 the gap is 96 rather than -264. The clamp keeps a
        // long frame from overshooting the goal.
        e.z += gap * clamp01(5.0f * dt);
        arm->transform().setLocalRotation(engine::math::euler(e));
    }
    if (!can_move) return;
    engine::SceneObject* pos = positionTransform.get();
    if (_MOVES_ && pos) {
        timer += dt;
        timer2 += dt;
        const Vec3 before = pos->transform().localPosition();
        const Vec3 next = engine::math::lerp(before, ConductorTargetPos, clamp01(kMoveRate * dt));
        // The steps shrink as he nears the target, so a minimum step ends the walk instead of
        // letting him creep. At 60 frames a second a step is about 1.3% of the way left, so he
        // stops roughly 0.5 short.
        is_moving = engine::math::distance(before, next) > kMovingStep;
        pos->transform().setLocalPosition(is_moving ? next : before);
    }
    if (engine::SceneObject* rot = rotationTransform.get(); rot && pos) {
        Vec3 to = ConductorTargetPos - pos->transform().localPosition();
        to.y = 0.0f;
        // On the target there is no direction to face, so he keeps his last one.
        if (glm::length(to) > 1e-4f) {
            const Quat goal = engine::math::looking(to);
            Quat turned = engine::math::rotateTowards(rot->transform().localRotation(), goal,
                                                      glm::degrees(kTurnRadiansPerSecond * dt));
            // Only the turn about the vertical axis is kept, so he stays upright.
            const Vec3 e = engine::math::eulerAngles(turned);
            rot->transform().setLocalRotation(engine::math::euler(Vec3(0.0f, e.y, 0.0f)));
        }
    }
    if (engine::SceneObject* sway = rotationOnasdaTransform.get(); sway && _MOVES_) {
        // A swing of 15 degrees to either side, repeating about every 0.63 s. Standing still sets
        // the goal to 0, and the blend below brings him upright smoothly.
        const float roll = is_moving ? std::sin(timer * 10.0f) * kSwayDegrees : 0.0f;
        sway->transform().setLocalRotation(engine::math::slerp(sway->transform().localRotation(),
                                                               engine::math::euler(Vec3(0.0f, 0.0f, roll)),
                                                               clamp01(10.0f * dt)));
    }
}

void Zorvik_Conductor::TriggerPointAnim() {
    isPointing = true;
    pointTimer = 0.0f;
}

// The target is put on the ground whatever height is passed in.
void Zorvik_Conductor::SetTargetPos(const Vec3& p) {
    ConductorTargetPos = Vec3(p.x, 0.0f, p.z);
    timer2 = 0.0f;
    is_moving = false;
}

// Needs the first frame to have run, since the saved pose is set there. The Body and Collider on
// his own object are destroyed, not switched off, and nothing in this class adds them back.
void Zorvik_Conductor::ReturnToCenter() {
    if (engine::Body* b = object().get<engine::Body>()) engine::destroy(*b);
    if (engine::Collider* c = object().get<engine::Collider>()) engine::destroy(*c);
    transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().setLocalPosition(conductorInitialPos);
    if (engine::SceneObject* r = rotationTransform.get()) r->transform().setLocalRotation(conductorInitialRot);
}
