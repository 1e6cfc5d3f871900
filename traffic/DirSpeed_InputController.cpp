/*
 * Turns a wanted direction and speed into the car's two inputs. Each update measures the angle
 * from a predicted heading to the target and scales it to a turning input; a negative speed means
 * reversing, which flips both heading and angle.
 */
#include "traffic/DirSpeed_InputController.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Root.h"

using engine::Vec3;
using engine::math::kUp;
namespace math = engine::math;

namespace {
}

void DirSpeed_InputController::UpdateFunction(float) {
    TargetDirection = GetWorldDirection();
    const float s = GetSpeed();
    TargetSpeed = s;
    const bool reversing = s < 0.0f;
    float a = SteeringAngle(Heading(reversing), TargetDirection, reversing);
    if (reversing && StillRollingForward()) a = 0.0f;
    newSpeedInput = s;
    // With a threshold of 30, an angle of 45 gives 1 and -15 gives -0.5.
    newTurningInput = std::clamp(a, -maxTurningThreshold, maxTurningThreshold) / maxTurningThreshold;
    y_input = GetAccellerationInput();
    x_input = GetTurningInput();
}

float DirSpeed_InputController::SteeringAngle(const Vec3& heading, const Vec3& target, bool reversing) {
    const float a = math::signedAngleDeg(heading, target, kUp);
    return reversing ? -a : a;
}

// Looks ahead along the car's current spin: the cached spin (rad/s) is taken as degrees.
Vec3 DirSpeed_InputController::Heading(bool reversing) const {
    // The cross product with up keeps the heading level when the car pitches.
    const Vec3 flatForward = glm::cross(transform().right(), kUp);
    const auto* car = car_Root.get();
    const float spin = car ? car->rbVariables.AngularVelocity.y : 0.0f;
    const float k = reversing ? 4.0f : 2.0f;
    const Vec3 heading = math::axisAngle(k * spin, kUp) * flatForward;
    return reversing ? -heading : heading;
}

bool DirSpeed_InputController::StillRollingForward() const {
    const auto* car = car_Root.get();
    if (!car) return false;
    // Compares direction, not speed: a local velocity of (3, 0, 4) gives 0.8.
    return math::normalized(car->rbVariables.localVelocity).z > 0.2f;
}
