/*
 * Lets callers treat laid-out and plain objects alike: both methods apply pending layout before
 * relying on a rect's position.
 */
#include "core/UiWorldPosition.h"

#include "engine/ui/UiRect.h"

namespace {

engine::ui::UiRect* laidOutRect(engine::SceneObject& object) {
    auto* rect = object.get<engine::ui::UiRect>();
    // A rect without a parent rect counts as a plain object.
    return rect && rect->parentRect() ? rect : nullptr;
}

}  // namespace

engine::Vec3 UiWorldPosition::Get(engine::SceneObject& object) {
    if (auto* rect = laidOutRect(object)) rect->applyLayout();
    return object.transform().position();
}

void UiWorldPosition::Set(engine::SceneObject& object, const engine::Vec3& world) {
    engine::Transform& t = object.transform();
    auto* rect = laidOutRect(object);
    if (!rect) {
        t.setPosition(world);
        return;
    }
    rect->applyLayout();
    const engine::Vec3 before = t.localPosition();
    t.setPosition(world);
    // The transform converts the world move to local units: local x going from 10 to 14 shifts the
    // anchor by 4.
    const engine::Vec3 moved = t.localPosition() - before;
    rect->setAnchoredPos(rect->anchoredPos() + engine::Vec2(moved.x, moved.y));
}
