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

engine::Vec3 BriskoCar_Suspension::ForceApplicationPoint() const {
    if (auto* p = _force_app_point.get()) return p->transform().position();
    return transform().position();
}

}  // namespace BriskoTools
