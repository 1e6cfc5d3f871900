/*
 * Each update finds the car's place on the lane, aims at a point slightly ahead and sets the speed
 * from how far the lane there turns away from the car's heading. The base update runs last, so it
 * can already read the new direction and speed through the getters.
 */
#include "traffic/dev/DevLane_InputController.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "traffic/crossroad/TrackLINE.h"

using engine::Vec3;

void DevLane_InputController::UpdateFunction(float deltaTime) {
    const TrackLINE* track = lane.get();
    if (!track) {
        speed_ = 0.0f;
        DirSpeed_InputController::UpdateFunction(deltaTime);
        return;
    }
    const Vec3 pos = transform().position();
    Vec3 closest, closestDir, ahead, aheadDir;
    progress = track->Zrv_GetClosestEfficientPointOnSpline(pos, false, closest, closestDir);
    track->GetPointOnSpline(std::min(progress + kLookAhead, 1.0f), ahead, aheadDir);
    const Vec3 to(ahead.x - pos.x, 0.0f, ahead.z - pos.z);
    // Near the end the look-ahead point is clamped to 1 and may lie at or behind the car, so the
    // last direction is kept.
    wanted_ = LaneDone() ? wanted_ : engine::math::normalized(to);
    const float bend = engine::math::angleDeg(Vec3(aheadDir.x, 0.0f, aheadDir.z), transform().forward());
    speed_ = throttle * (bend < kBendAngle ? 1.0f : kBendShare);
    DirSpeed_InputController::UpdateFunction(deltaTime);
}
