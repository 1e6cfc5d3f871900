// An indexed triangle mesh made by the lane mesh generator: the lane surface or its trim.
#pragma once
#include <vector>

#include "engine/math/Math.h"

struct LaneMesh {
    std::vector<engine::Vec3> vertices;
    // Per vertex: the normalised sum of the faces around it.
    std::vector<engine::Vec3> normals;
    // Empty for the trim.
    std::vector<engine::Vec2> uv;
    // Three indices a triangle; front faces have cross(b - a, c - a) toward the viewer.
    std::vector<int> triangles;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};
