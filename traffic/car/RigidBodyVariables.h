// The car body's values as the hub read them at the start of the last physics step; the motion and the
// driver read this snapshot instead of asking the body.
#pragma once
#include "engine/math/Math.h"

namespace BriskoTools {

struct RigidBodyVariables {
    float Mass = 1.0f;
    engine::Vec3 CenterOfMass{0.0f};
    // World space.
    engine::Vec3 Velocity{0.0f};
    engine::Vec3 AngularVelocity{0.0f};
    float Drag = 0.0f;
    float AngularDrag = 0.0f;
    // Never filled.
    engine::Vec3 localAngularVelocity{0.0f};
    // The velocity in the car's own axes.
    engine::Vec3 localVelocity{0.0f};
};

}  // namespace BriskoTools
