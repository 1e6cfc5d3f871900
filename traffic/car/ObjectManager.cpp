/*
 * Claims the shared instance at creation and, on the first frame, derives the ground plane from a
 * scene object.
 */
#include "traffic/car/ObjectManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"

namespace BriskoTools {

ObjectManager* ObjectManager::Instance() {
    return engine::Singleton<ObjectManager>::cached();
}

void ObjectManager::onCreated() {
    engine::Singleton<ObjectManager>::claim(*this);
}

void ObjectManager::onFirstFrame() {
    const engine::SceneObject* obj = GroundInputPlaneObject.get();
    if (!obj) return;
    const engine::Vec3 n = obj->transform().up();
    // The offset is minus n·p: up (0, 1, 0) at height 2 gives -2. Later movement is not followed.
    GroundInputPlane = Plane{n, -glm::dot(n, obj->transform().position())};
}

}  // namespace BriskoTools
