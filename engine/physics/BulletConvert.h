// Conversions between the game's GLM values and Bullet's. Rigid-body maths does not depend on
// handedness, so positions and quaternions map component for component.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"

namespace engine::bt {

inline btVector3 vec(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 vec(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
// GLM stores (w, x, y, z) and constructs in that order; Bullet takes (x, y, z, w).
inline btQuaternion quat(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform pose(const Vec3& position, const Quat& rotation) {
    return btTransform(quat(rotation), vec(position));
}

}  // namespace engine::bt
