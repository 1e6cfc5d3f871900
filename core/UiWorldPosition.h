// World position of an object that an interface rect may lay out: such an object moves by shifting its
// rect, or the next layout pass would put it back.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"

class UiWorldPosition {
  public:
    static engine::Vec3 Get(engine::SceneObject& object);
    static void Set(engine::SceneObject& object, const engine::Vec3& world);
};
