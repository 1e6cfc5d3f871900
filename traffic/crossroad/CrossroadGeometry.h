// Road surface, markings and kerbs of the crossroad as plain triangle lists for the renderer, made
// with the lane mesh generator from the layout. Nothing here draws.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"
#include "traffic/crossroad/CrossroadLayout.h"

struct CrossroadGeometry {
    // Every three entries make one triangle in crossroad space; front faces have
    // cross(b - a, c - a) toward the viewer (clockwise seen from the front). Flat normals.
    struct TriangleList {
        std::vector<engine::Vec3> positions;
        std::vector<engine::Vec3> normals;
        std::vector<engine::Color> colours;

        size_t triangleCount() const { return positions.size() / 3; }
        void add(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Color& colour);
        // As add, turned so that it faces up.
        void addUp(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Color& colour);
    };

    // Asphalt at height 0: the four approaches, the centre square and the rounded corners.
    TriangleList surface;
    // Centre lines, dashed lane lines and stop lines, just above the asphalt.
    TriangleList markings;
    // Raised kerbs along every road edge and round every corner.
    TriangleList kerbs;

    static CrossroadGeometry FromLayout(const CrossroadLayout& layout = CrossroadLayout());
};
