/*
 * Samples a lane's spline at even time steps, places surface and trim points at each, and stitches
 * neighbouring sections into triangle strips. Points go from spline space to world space, where
 * widths and heights are added, and then into the lane's own space, so those sizes are world
 * units. The vertices must be complete before the flow pass reads them back, and the triangles
 * before the normals are summed.
 */
#include "traffic/crossroad/LaneMeshGenerator.h"

#include <algorithm>

#include "traffic/crossroad/BezierSpline.h"

using engine::Mat4;
using engine::Vec3;
using engine::math::kUp;
namespace m = engine::math;

namespace {

struct Section {
    Vec3 centre, left, right;
};

Section sectionAt(const std::vector<Vec3>& points, const Mat4& toWorld, float t) {
    const Vec3 p = Vec3(toWorld * engine::Vec4(BezierSpline::EvaluateLocal(points, t), 1.0f));
    const Vec3 origin = Vec3(toWorld[3]);
    // The derivative is transformed as a point, which adds the matrix's translation; subtracting
    // the origin leaves only rotation and scale.
    const Vec3 velocity =
        Vec3(toWorld * engine::Vec4(BezierSpline::EvaluateLocalDerivative(points, t), 1.0f)) - origin;
    const Vec3 d = m::normalized(velocity);
    return {p, m::normalized(glm::cross(d, kUp)), m::normalized(glm::cross(kUp, d))};
}

Vec3 toLane(const Mat4& worldToLane, const Vec3& world) { return Vec3(worldToLane * engine::Vec4(world, 1.0f)); }

// x and xn are the same column in this section and the next. Surface columns run left to right but
// the trim's top faces run right to left, so the trim needs the opposite winding to face up.
void addQuadStrip(std::vector<int>& tris, int x, int xn, bool trimOrder) {
    if (trimOrder) {
        tris.insert(tris.end(), {x + 1, xn, x, xn + 1, xn, x + 1});
    } else {
        tris.insert(tris.end(), {x, xn, x + 1, x + 1, xn, xn + 1});
    }
}

}  // namespace

LaneMeshGenerator::Result LaneMeshGenerator::Generate(const std::vector<Vec3>& points, bool loop,
                                                      const Mat4& splineToWorld, const Mat4& worldToLane,
                                                      float width) {
    Result r;
    // Neighbouring curves share an end point: 4 points make one curve, 7 make two. Fewer than 4
    // give an empty result.
    const int curves = (static_cast<int>(points.size()) - 1) / 3;
    if (curves < 1) return r;
    const int steps = TRACK_INTERVALS * curves;
    // In a loop, time 1 is the start again and gets no section. One open curve has 21 sections,
    // 105 surface vertices and 160 surface triangles.
    const int sections = loop ? steps : steps + 1;
    r.sections = sections;

    static constexpr float kTrackU[TRACK_VERTS] = {1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    for (int i = 0; i < sections; ++i) {
        // Points come uncached: cached ones are quantised to hundredths and would repeat sections.
        const Section s = sectionAt(points, splineToWorld, static_cast<float>(i) / static_cast<float>(steps));
        const Vec3 edgeL = s.centre + s.left * width;
        const Vec3 edgeR = s.centre + s.right * width;
        const Vec3 track[TRACK_VERTS] = {edgeL, s.centre + s.left * (width * 0.5f), s.centre,
                                         s.centre + s.right * (width * 0.5f), edgeR};
        // 0 on even sections, 1 on odd. A loop has an even number of sections, so its closing join
        // keeps the alternation.
        const float v = (i * TRACK_VERTS) % 10 == 0 ? 0.0f : 1.0f;
        for (int k = 0; k < TRACK_VERTS; ++k) {
            r.track.vertices.push_back(toLane(worldToLane, track[k]));
            r.track.uv.emplace_back(kTrackU[k], v);
        }
        const Vec3 h = kUp * TRIM_HEIGHT;
        // The order walks a profile: up the left inner edge, out, down, under the lane to the
        // right side, up and back in. Neighbours in the list become faces, so reordering changes
        // the shape.
        const Vec3 trim[TRIM_VERTS] = {edgeL,
                                       edgeL + h,
                                       edgeL + s.left * TRIM_WIDTH + h,
                                       edgeL + s.left * TRIM_WIDTH - h,
                                       edgeR + s.right * TRIM_WIDTH - h,
                                       edgeR + s.right * TRIM_WIDTH + h,
                                       edgeR + h,
                                       edgeR};
        for (const Vec3& p : trim) r.trim.vertices.push_back(toLane(worldToLane, p));
    }

    const int joins = loop ? sections : sections - 1;
    for (int i = 0; i < joins; ++i) {
        const int next = (i + 1) % sections;
        for (int c = 0; c < TRACK_VERTS - 1; ++c)
            addQuadStrip(r.track.triangles, i * TRACK_VERTS + c, next * TRACK_VERTS + c, false);
        for (int c = 0; c < TRIM_VERTS - 1; ++c)
            addQuadStrip(r.trim.triangles, i * TRIM_VERTS + c, next * TRIM_VERTS + c, true);
    }

    // Flow: along-track edges of this quad and the next two; an open strip holds its last edge.
    auto edge = [&](int join, int column) {
        join = loop ? join % sections : std::min(join, joins - 1);
        const int a = join * TRACK_VERTS + column;
        const int b = ((join + 1) % sections) * TRACK_VERTS + column;
        return r.track.vertices[static_cast<size_t>(b)] - r.track.vertices[static_cast<size_t>(a)];
    };
    for (int i = 0; i < joins; ++i) {
        for (int c = 0; c < TRACK_VERTS - 1; ++c) {
            const Vec3 f = (edge(i, c) + edge(i + 1, c) + edge(i + 2, c)) / 3.0f;
            // Pushed twice because a quad is two triangles; the loops match the order the strips
            // were built in, so entry n belongs to surface triangle n.
            r.flow.push_back(f);
            r.flow.push_back(f);
        }
    }

    r.track.normals = VertexNormals(r.track.vertices, r.track.triangles);
    r.trim.normals = VertexNormals(r.trim.vertices, r.trim.triangles);
    return r;
}

std::vector<Vec3> LaneMeshGenerator::VertexNormals(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    std::vector<Vec3> normals(vertices.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const size_t a = static_cast<size_t>(triangles[t]), b = static_cast<size_t>(triangles[t + 1]),
                     c = static_cast<size_t>(triangles[t + 2]);
        // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more
        // in the sum.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = m::normalized(n);
    return normals;
}
