// Extrudes a lane spline into a five-vertex-wide surface strip and an eight-vertex kerb-like trim,
// with one flow direction per surface triangle.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "traffic/crossroad/LaneMesh.h"

class LaneMeshGenerator {
public:
    static constexpr int TRACK_INTERVALS = 20;
    static constexpr int TRACK_VERTS = 5;
    static constexpr int TRIM_VERTS = 8;
    static constexpr float TRIM_HEIGHT = 0.25f;
    static constexpr float TRIM_WIDTH = 0.75f;

    struct Result {
        LaneMesh track;
        LaneMesh trim;
        // One per track triangle: the mean along-track edge of its quad and the next two.
        std::vector<engine::Vec3> flow;
        int sections = 0;
    };

    // points: the spline's control points in its local space; width: centre line to each edge.
    // A looped spline gets 20 sections a curve and its last section joins the first; an open one
    // gets one more section at its very end and no join back.
    static Result Generate(const std::vector<engine::Vec3>& points, bool loop, const engine::Mat4& splineToWorld,
                           const engine::Mat4& worldToLane, float width);

    // Normalised sum of the face normals around each vertex.
    static std::vector<engine::Vec3> VertexNormals(const std::vector<engine::Vec3>& vertices,
                                                   const std::vector<int>& triangles);
};
