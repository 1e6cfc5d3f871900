#include "round/Conductor_Static.h"

#include "round/throwables/Throwables.h"
#include "wardrobe/ItemManagement.h"

namespace {
// Where a throw leaves his hand, above his feet.
const engine::Vec3 kHand(0.4f, 1.6f, 0.0f);
}  // namespace

void Conductor_Static::TriggerPoint(const engine::Vec3& hitPoint, const engine::Vec2&, bool freshTap) {
    if (!freshTap) return;
    const engine::Vec3 d = hitPoint - transform().position();
    const float len = glm::length(d);
    const engine::Vec3 dir = len > 0.00001f ? engine::Vec3(d.x / len * 5.0f, 0.0f, d.z / len * 5.0f) : engine::Vec3(0.0f);
    Throwables::ThrowFor(ItemManagement::GetCurrentCostumeFlag(), transform().position() + kHand, hitPoint, dir,
                         transform().rotation());
}
