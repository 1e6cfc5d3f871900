/*
 * Turns a box held in local space into an axis-aligned world box and tests points against it,
 * recomputing that box only when the pose version or the collider's values have changed.
 */
#include "traffic/crossroad/RoadLogic.h"

#include <limits>

#include "engine/scene/SceneObject.h"

using engine::Vec3;

bool RoadLogic::Bounds::contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

RoadLogic::Bounds RoadLogic::worldBounds() const {
    const uint64_t pose = transform().poseVersion();
    if (cachedValid_ && pose == cachedPose_ && collider.center == cachedBox_.center && collider.size == cachedBox_.size)
        return cached_;
    const Vec3 half = collider.size * 0.5f;
    Bounds b{Vec3(std::numeric_limits<float>::infinity()), Vec3(-std::numeric_limits<float>::infinity())};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner pick the signs: 5 is binary 101, so +x, -y, +z. All eight corners are
        // needed because a rotation can make any of them the extreme one.
        const Vec3 local = collider.center + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                  corner & 4 ? half.z : -half.z);
        const Vec3 w = transform().toWorldPoint(local);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    cached_ = b;
    cachedBox_ = collider;
    cachedPose_ = pose;
    cachedValid_ = true;
    return b;
}

bool RoadLogic::IsVehicleWithinCenter(const Vec3& worldPos) const { return worldBounds().contains(worldPos); }
