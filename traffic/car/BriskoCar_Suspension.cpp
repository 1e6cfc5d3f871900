#include "traffic/car/BriskoCar_Suspension.h"

#include "engine/physics/Collider.h"
#include "engine/render/Trail.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Wheel.h"

namespace BriskoTools {

void BriskoCar_Suspension::onCreated() {
    for (auto* c : object().getAll<engine::Collider>())
        if (c->shapeType() == engine::ShapeType::Sphere) {
            wheelRadius = c->radius();
            break;
        }
    _Wheel = object().get<BriskoCar_Wheel>();
}

void BriskoCar_Suspension::onFirstFrame() {
    _springtransform = object().parent();
    if (trailRenderer) trailRenderer->setEmitting(false);
}

void BriskoCar_Suspension::onDestroyed() {
    if (trailRenderer) trailRenderer->setEmitting(false);
}

void BriskoCar_Suspension::_UpdateTrailRenderer() {
    engine::Trail* trail = trailRenderer.get();
    if (!trail) return;
    if (_Wheel && (isDrifting || alwaysEmmitting)) {
        engine::Transform& t = trail->transform();
        t.setPosition(transform().position());
        t.setLocalPosition(transform().localPosition() + engine::Vec3(0.0f, -1.0f, 0.0f) * (wheelRadius - kTrailLift));
        trail->setEmitting(true);
    } else {
        trail->setEmitting(false);
    }
}

// From the point's parent and its own offset, composed in the order the transform composes a world
// matrix, so it is the point's world position to the bit: read from the point itself, it rebuilt the
// point's whole pose after every physics step for nothing else.
engine::Vec3 BriskoCar_Suspension::ForceApplicationPoint() const {
    const engine::SceneObject* point = _force_app_point.get();
    if (!point) return transform().position();
    const engine::SceneObject* parent = point->parent();
    if (!parent) return point->transform().position();
    const glm::mat4& m = parent->transform().localToWorld();
    const engine::Vec3 local = point->transform().localPosition();
    return engine::Vec3(m[0] * local.x + m[1] * local.y + m[2] * local.z + m[3]);
}

}  // namespace BriskoTools
