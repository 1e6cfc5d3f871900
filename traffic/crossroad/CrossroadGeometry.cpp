/*
 * Builds the crossroad's triangles from a layout. FromLayout adds one approach and the corner on
 * its right for each of the four directions, then fills the middle square once. Points are turned
 * by CrossroadLayout::ToWorld before a list or the lane mesh generator gets them, so the generator
 * is given identity matrices. Flat pieces go through addUp, which settles their winding, while
 * generated meshes keep the winding they come with.
 */
#include "traffic/crossroad/CrossroadGeometry.h"

#include <cmath>

#include "traffic/crossroad/LaneMeshGenerator.h"

using BriskoTools::CardinalDirection;
using engine::Color;
using engine::Vec3;

namespace {

using List = CrossroadGeometry::TriangleList;
const engine::Mat4 kIdentity(1.0f);

// Handles at one and two thirds make the cubic run at even speed, so equal steps of t cover equal
// distances.
std::vector<Vec3> straight(const Vec3& a, const Vec3& b) { return {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b}; }

void addMesh(List& list, const LaneMesh& mesh, const Color& colour, int firstColumn = 0, int lastColumn = 1 << 30,
             int columns = 1) {
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        // Triangles count in pairs, one pair per column: with 7 columns, triangles 8 and 9 fall in
        // column 4. The default of one column puts them all in column 0 and keeps the whole mesh.
        const int column = (t / 2) % columns;
        if (column < firstColumn || column > lastColumn) continue;
        const auto at = [&](int k) { return mesh.vertices[static_cast<size_t>(mesh.triangles[static_cast<size_t>(3 * t + k)])]; };
        list.add(at(0), at(1), at(2), colour);
    }
}

void addQuadUp(List& list, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& colour) {
    list.addUp(a, b, c, colour);
    list.addUp(a, c, d, colour);
}

// A road-space rectangle x0..x1, z0..z1 at height y.
void addRect(List& list, CardinalDirection road, float x0, float x1, float z0, float z1, float y, const Color& colour) {
    const auto w = [&](float x, float z) { return CrossroadLayout::ToWorld(road, Vec3(x, y, z)); };
    addQuadUp(list, w(x0, z0), w(x0, z1), w(x1, z1), w(x1, z0), colour);
}

void addApproach(CrossroadGeometry& g, const CrossroadLayout& l, CardinalDirection road) {
    const auto w = [&](float x, float y, float z) { return CrossroadLayout::ToWorld(road, Vec3(x, y, z)); };
    const float reach = l.reach(road), hw = l.halfRoadWidth(), h = l.centreHalfSize(), lift = l.markingLift;

    auto asphalt = LaneMeshGenerator::Generate(straight(w(0, 0, -reach), w(0, 0, -hw)), false, kIdentity, kIdentity, hw);
    addMesh(g.surface, asphalt.track, l.asphaltColour);

    auto centreLine = LaneMeshGenerator::Generate(straight(w(0, lift, -reach), w(0, lift, -h)), false, kIdentity,
                                                  kIdentity, 0.5f * l.centreLineWidth);
    addMesh(g.markings, centreLine.track, l.centreLineColour);

    const float period = l.dashLength + l.dashGap;
    // By default h is 4.8, so dashes start at 6.0 and repeat every 2.4; with a reach of 32 the
    // last starts at 30.0, as one that would pass the reach is left out. The period must be above
    // zero for the loop to end.
    for (float z = h + l.dashGap; z + l.dashLength <= reach; z += period) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * l.laneWidth;
            addRect(g.markings, road, x - 0.5f * l.laneLineWidth, x + 0.5f * l.laneLineWidth, -z - l.dashLength, -z,
                    lift, l.laneLineColour);
        }
    }
    // Covers positive x only, the inbound half of the road.
    addRect(g.markings, road, 0.5f * l.centreLineWidth, hw, -h - l.stopLineDepth, -h, lift, l.stopLineColour);
}

void addCorner(CrossroadGeometry& g, const CrossroadLayout& l, CardinalDirection road) {
    // The kerb line has asphalt on its left: keep only the trim's right-hand walls and top.
    auto kerb = LaneMeshGenerator::Generate(l.KerbPoints(road), false, kIdentity, kIdentity, 0.0f);
    addMesh(g.kerbs, kerb.trim, l.kerbColour, 4, 6, LaneMeshGenerator::TRIM_VERTS - 1);

    // Asphalt between the inner corner of the crossing and the kerb's quarter circle.
    const float hw = l.halfRoadWidth(), h = l.centreHalfSize(), r = l.cornerRadius;
    const Vec3 inner = CrossroadLayout::ToWorld(road, Vec3(hw, 0, -hw));
    const int n = l.cornerSegments > 0 ? l.cornerSegments : 1;
    auto arc = [&](int i) {
        // The angle falls from pi to pi/2 about (h, -h), so the arc runs from (hw, -h) on this
        // road's edge to (h, -hw) on the right road's edge.
        const float a = engine::math::kPi * (1.0f - 0.5f * static_cast<float>(i) / static_cast<float>(n));
        return CrossroadLayout::ToWorld(road, Vec3(h + r * std::cos(a), 0, -h + r * std::sin(a)));
    };
    for (int i = 0; i < n; ++i) g.surface.addUp(inner, arc(i), arc(i + 1), l.asphaltColour);
}

}  // namespace

void List::add(const Vec3& a, const Vec3& b, const Vec3& c, const Color& colour) {
    const Vec3 n = engine::math::normalized(glm::cross(b - a, c - a));
    positions.insert(positions.end(), {a, b, c});
    normals.insert(normals.end(), {n, n, n});
    colours.insert(colours.end(), {colour, colour, colour});
}

void List::addUp(const Vec3& a, const Vec3& b, const Vec3& c, const Color& colour) {
    // Swapping b and c flips the normal, so callers may give the corners in either order.
    if (glm::cross(b - a, c - a).y < 0.0f) add(a, c, b, colour);
    else add(a, b, c, colour);
}

CrossroadGeometry CrossroadGeometry::FromLayout(const CrossroadLayout& layout) {
    CrossroadGeometry g;
    for (int i = 0; i < BriskoTools::kCardinalDirectionCount; ++i) {
        addApproach(g, layout, static_cast<CardinalDirection>(i));
        addCorner(g, layout, static_cast<CardinalDirection>(i));
    }
    const float hw = layout.halfRoadWidth();
    // The approaches stop at hw, which leaves this square open between them. South's road space
    // equals crossroad space, so the corners pass through unturned.
    addRect(g.surface, CardinalDirection::CD_South, -hw, hw, -hw, hw, 0.0f, layout.asphaltColour);
    return g;
}
