// The car's placement as the hub read it at the start of the last physics step (only Position is filled).
#pragma once
#include "engine/math/Math.h"

namespace BriskoTools {

struct TransformVarables {
    engine::Vec3 Position{0.0f};
    engine::Vec3 WorldDown{0.0f};
    engine::Vec3 WorldUp{0.0f};
    engine::Vec3 WorldForward{0.0f};
    engine::Vec3 WorldBackward{0.0f};
    engine::Vec3 WorldLeft{0.0f};
    engine::Vec3 WorldRight{0.0f};
};

}  // namespace BriskoTools
