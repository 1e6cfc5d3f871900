// The round share's camera rig: placed at a random spot beside and above the conductor (his ragdoll
// after a crash), in the direction he faces, and aimed at him.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
}
class Conductor_Static;

class ShareCamera : public engine::Component {
  public:
    engine::Handle<Conductor_Static> conductor;
    // Its up axis points where the conductor faces.
    engine::Handle<engine::SceneObject> conductorForwardTransform;
    // Off except while sharing.
    engine::Handle<engine::Camera> shareCamera;
    // Height added, and distance from the subject.
    engine::Vec2 yRange{3.0f, 5.0f};
    engine::Vec2 zRange{5.0f, 7.5f};

    void RandomPosition();
    // Where the camera aims: the ragdoll's body after a crash, else the conductor's facing point.
    engine::Vec3 SubjectPosition() const;
};
