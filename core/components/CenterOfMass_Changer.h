// Moves its object's physics body's centre of mass to a designer-set local point on the first frame.
#pragma once
#include "engine/math/Math.h"
#include "engine/physics/Body.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class CenterOfMass_Changer : public engine::Component {
  public:
    engine::Handle<engine::Body> _rb;
    engine::Vec3 _local_CoM{0.0f};

    void onFirstFrame() override;
};
