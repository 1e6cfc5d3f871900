// The crossroad's centre: a box that answers whether a point lies within it.
#pragma once
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class RoadLogic : public engine::Component {
public:
    // A box in the object's local space, as a box collider would hold it.
    struct Box {
        engine::Vec3 center{0.0f};
        engine::Vec3 size{1.0f};
    };
    struct Bounds {
        engine::Vec3 min{0.0f};
        engine::Vec3 max{0.0f};
        // Faces included.
        bool contains(const engine::Vec3& p) const;
    };

    Box collider;

    // Axis-aligned world box around the transformed collider.
    Bounds worldBounds() const;
    bool IsVehicleWithinCenter(const engine::Vec3& worldPos) const;

private:
    // Every car asks every frame; the box moves only with the crossroad.
    mutable Bounds cached_;
    mutable Box cachedBox_;
    mutable uint64_t cachedPose_ = 0;
    mutable bool cachedValid_ = false;
};
