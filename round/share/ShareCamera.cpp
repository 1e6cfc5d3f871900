/*
 * Places the share camera's rig around a subject chosen afresh on each call: the ragdoll's body if
 * there is one, else the facing object, else the rig's own position. RandomPosition takes a level
 * direction from the conductor, steps out along it, rises, and turns back to look at the subject.
 * The camera itself is not switched on or off here.
 */
#include "round/share/ShareCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/FloatText.h"
#include "engine/scene/SceneObject.h"
#include "round/Conductor_Static.h"
#include "traffic/car/RagdollController_Conductor.h"

using engine::Vec3;

namespace {

// The ragdoll's moving body (its first part), or the ragdoll's own object.
const engine::Transform* RagdollBody(const Conductor_Static* c) {
    const RagdollController_Conductor* r = c ? c->activeRagdoll.get() : nullptr;
    if (!r) return nullptr;
    if (const engine::SceneObject* root = r->Ragdoll_Parts[0].get()) return &root->transform();
    return &r->object().transform();
}

}  // namespace

Vec3 ShareCamera::SubjectPosition() const {
    if (const engine::Transform* body = RagdollBody(conductor.get())) return body->position();
    if (const engine::SceneObject* f = conductorForwardTransform.get()) return f->transform().position();
    return object().transform().position();
}

void ShareCamera::RandomPosition() {
    const engine::Transform* body = RagdollBody(conductor.get());
    const engine::SceneObject* facing = conductorForwardTransform.get();
    Vec3 direction(0.0f);
    // The two sources are read along different axes: the ragdoll's body along its forward, the
    // facing object along its up.
    if (body)
        direction = body->forward();
    else if (facing)
        direction = facing->transform().up();
    // Height is dropped before the length is set to one, so a tilted ragdoll does not shorten the
    // distance. With 6 drawn from zRange and 4 from yRange the rig stands 6 out and 4 up, about
    // 7.2 away.
    direction.y = 0.0f;
    direction = engine::math::normalized(direction);

    auto& random = engine::Random::shared();
    const Vec3 subject = SubjectPosition();
    Vec3 at = subject + direction * random.rangeF(zRange.x, zRange.y);
    at.y += random.rangeF(yRange.x, yRange.y);
    engine::Transform& rig = object().transform();
    rig.setPosition(at);
    // Straight above the subject when he faces up or down: the look-at then turns the shortest way.
    rig.lookAt(subject);
    engine::Log::info("[ShareCamera] Offset " + engine::text::vec3Text(at - subject));
    engine::Log::info("[ShareCamera] Direction " + engine::text::vec3Text(engine::math::normalized(at - subject)));
    engine::Log::info("[ShareCamera] Forward " + engine::text::vec3Text(rig.forward()));
}
