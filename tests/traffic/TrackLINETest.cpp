/*
 * Builds small lanes from known Bezier shapes, a straight line, a quarter circle and a full
 * circle, and compares the lane's searches and meshes with values worked out by geometry. The
 * searches go from a rough pass to finer ones and answer in world space, so several lanes are
 * moved or turned to expose a missing conversion. Results are also asked for again after a change,
 * since the lane keeps earlier answers. The mesh tests check counts, winding, texture coordinates
 * and flow of the generated lane and its trim, first open and then looped. Each lane needs its
 * spline assigned before it is searched or meshed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"
#include "traffic/crossroad/BezierSpline.h"
#include "traffic/crossroad/TrackLINE.h"

using engine::Vec3;

namespace {

// The axes are compared one by one, so a failure names the axis that is off. The tolerance applies
// per axis, not to the distance between the points.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Handle length as a fraction of the radius with which a cubic Bezier curve comes close to a
// quarter circle; for radius 4 the handles are about 2.209 long.
constexpr float kK = 0.5522847f;

// Evenly spaced control points make the position linear in time, so on a lane of length 10 the
// time 0.307 lies at z 3.07 and expected values can be read off directly.
std::vector<Vec3> straightZ(float length) {
    return {Vec3(0, 0, 0), Vec3(0, 0, length / 3), Vec3(0, 0, 2 * length / 3), Vec3(0, 0, length)};
}

// Quarter circle of radius 4 about the origin, from +x round to +z.
std::vector<Vec3> quarterArc() { return {Vec3(4, 0, 0), Vec3(4, 0, 4 * kK), Vec3(4 * kK, 0, 4), Vec3(0, 0, 4)}; }

// Whole circle of radius 5 in four curves, starting and ending at (5, 0, 0).
std::vector<Vec3> circle() {
    // Four cubic curves that share their end points need 3 * 4 + 1 = 13 points; the last repeats
    // the first to close the circle.
    const float r = 5, h = 5 * kK;
    return {Vec3(r, 0, 0),  Vec3(r, 0, h),   Vec3(h, 0, r),   Vec3(0, 0, r),   Vec3(-h, 0, r),
            Vec3(-r, 0, h), Vec3(-r, 0, 0),  Vec3(-r, 0, -h), Vec3(-h, 0, -r), Vec3(0, 0, -r),
            Vec3(h, 0, -r), Vec3(r, 0, -h),  Vec3(r, 0, 0)};
}

class TrackLINETest : public test::WorldFixture {
protected:
    TrackLINETest() { world->start(); }
    // The world owns the object, so the returned reference is good for as long as the fixture's
    // world keeps it. Calling this twice gives two independent lanes in the same world.
    TrackLINE& lane(std::vector<Vec3> points, bool loop = false, Vec3 pos = Vec3(0.0f), float yaw = 0.0f) {
        auto& obj = world->create("Lane");
        obj.transform().setLocalPose(pos, engine::math::euler(Vec3(0, yaw, 0)));
        auto& spline = obj.add<BezierSpline>(std::move(points), std::vector<BezierControlPointMode>{}, loop);
        auto& track = obj.add<TrackLINE>();
        // The track is given its spline by hand; left without one, its search answers 0 and its
        // mesh generation does nothing.
        track.bezierSpline = spline;
        return track;
    }
};

TEST_F(TrackLINETest, ClosestPointOnAStraightLaneRefinesPerPassAndClampsAtTheEnds) {
    auto& track = lane(straightZ(10));
    // The last three fields are the expected times after all three passes, after two, and after
    // the rough pass alone. For z 3.07 they narrow from 0.30 over 0.31 to 0.307.
    struct Row {
        const char* name;
        Vec3 query;
        float three, two, rough;
    };
    const Row rows[] = {
        {"beside", Vec3(2, 0, 3.07f), 0.307f, 0.31f, 0.30f},
        {"before the start", Vec3(1, 0, -5), 0.0f, 0.0f, 0.0f},
        // In float, 0.98 - 0.05 + 7 * 0.01 is 0.99999994: the fine pass reaches the end from just
        // below 1, while the samples that pass 1 wraps to 0 are never closer.
        {"past the end", Vec3(0, 0, 15), 0.99999994f, 0.99999994f, 0.98f},
    };
    for (const Row& r : rows) {
        Vec3 point, direction;
        const float t = track.GetClosestEfficientPointOnSpline3(r.query, point, direction);
        EXPECT_NEAR(t, r.three, 1e-5f) << r.name;
        // The end is approached but not returned as 1, because GetPointOnSpline wraps a time of 1
        // back to the start of the lane.
        EXPECT_LT(t, 1.0f) << r.name;
        expectNear(point, Vec3(0, 0, 10 * r.three));
        expectNear(direction, Vec3(0, 0, 1));
        EXPECT_NEAR(track.Zrv_GetClosestEfficientPointOnSpline(r.query, false, point, direction), r.two, 1e-5f)
            << r.name;
        EXPECT_NEAR(track.Zrv_GetClosestEfficientPointOnSpline(r.query, true, point, direction), r.rough, 1e-5f)
            << r.name;
        // The point now holds the answer of the rough call, the last one made. Past the end that
        // is z 9.8, not 10.
        expectNear(point, Vec3(0, 0, 10 * r.rough));
    }
}

TEST_F(TrackLINETest, ClosestPointOnACurveSearchesLocallyAndAnswersInWorldSpace) {
    const Vec3 offset(5, 0, 0);
    // The lane is both shifted and turned, so a search that skipped either conversion, into local
    // space or back out, would miss the expected points.
    auto& track = lane(quarterArc(), false, offset, 90.0f);
    const engine::Transform& tr = track.transform();
    // The query sits on the diagonal at radius 6, so the nearest point of the arc is on the same
    // ray at radius 4, half way along at time 0.5, with the tangent at a right angle to that ray.
    const float c = std::cos(engine::math::kPi / 4);
    Vec3 point, direction;
    const float t = track.GetClosestEfficientPointOnSpline3(tr.toWorldPoint(Vec3(6 * c, 0, 6 * c)), point, direction);
    EXPECT_NEAR(t, 0.5f, 1e-3f);
    expectNear(point, tr.toWorldPoint(Vec3(4 * c, 0, 4 * c)), 2e-3f);
    expectNear(direction, tr.toWorldDir(Vec3(-c, 0, c)), 1e-3f);
    // Before the start of the arc (below +x) and after its end (left of +z).
    EXPECT_EQ(track.GetClosestEfficientPointOnSpline3(tr.toWorldPoint(Vec3(6, 0, -3)), point, direction), 0.0f);
    expectNear(point, tr.toWorldPoint(Vec3(4, 0, 0)));
    EXPECT_FLOAT_EQ(track.GetClosestEfficientPointOnSpline3(tr.toWorldPoint(Vec3(-3, 0, 6)), point, direction),
                    0.99999994f);
    expectNear(point, tr.toWorldPoint(Vec3(0, 0, 4)));
}

TEST_F(TrackLINETest, FinerPassesWrapBelowOneButTakeSuchTimesOnlyWhenStrictlyCloser) {
    auto& track = lane(circle(), true);
    const auto& spline = *track.bezierSpline;
    Vec3 point, direction;
    // The loop's start and end are the same place, so times just below 1 come as close to this
    // query as times just above 0. Without the strict comparison the answer could jump from 0 to
    // the other end of the lane.
    EXPECT_EQ(track.GetClosestEfficientPointOnSpline3(Vec3(5.5f, 0, 0), point, direction), 0.0f);
    // Scaling by 1.1 moves the point straight out from the centre, so its nearest time stays
    // 0.997. The rough pass picks 0, which is nearer than 0.98, and the finer passes get to the
    // answer only by stepping below 0 and wrapping.
    const Vec3 justBeforeTheEnd = spline.GetLocalSpacePoint(0.997f) * 1.1f;
    EXPECT_NEAR(track.GetClosestEfficientPointOnSpline3(justBeforeTheEnd, point, direction), 0.997f, 1e-5f);
}

TEST_F(TrackLINETest, PointAlongLaneMeasuresAlongTheLaneAndRunsOnStraightPastItsEnd) {
    auto& track = lane(quarterArc(), false, Vec3(2, 0, 1));
    struct Row {
        const char* name;
        float time, distance;
    };
    const Row rows[] = {{"from the start", 0.0f, 2.0f}, {"along the bend", 0.3f, 3.0f}, {"past the end", 0.8f, 4.0f}};
    // About 6.283 units. The lane's length decides which branch below applies: from time 0.8
    // roughly 5.03 are already behind, and 4 more run about 2.7 past the end.
    const float arc = 2.0f * engine::math::kPi;  // a quarter of a circle of radius 4
    const BezierSpline& spline = *track.bezierSpline;
    auto at = [&](float t) { return spline.ConvertPointToWorldSpace(spline.GetLocalSpacePoint(t)); };
    for (const Row& r : rows) {
        Vec3 point, direction;
        const float t = track.PointAlongLane(r.time, r.distance, point, direction);
        const Vec3 start = at(r.time);
        // The angle around the arc's centre at (2, 0, 1) times the radius gives the distance
        // already covered. From time 0 with distance 2 that makes an angle of 0.5 radians.
        const float along = 4.0f * std::atan2(start.z - 1.0f, start.x - 2.0f) + r.distance;
        if (along < arc) {
            const float a = along / 4.0f;
            expectNear(point, Vec3(2 + 4 * std::cos(a), 0, 1 + 4 * std::sin(a)), 0.02f);
            EXPECT_GT(t, r.time) << r.name;
            // The returned time and the returned point must describe the same place, within the
            // small error of measuring along a curve.
            EXPECT_LT(glm::length(at(t) - point), 0.03f) << r.name;
            expectNear(direction, Vec3(-std::sin(a), 0, std::cos(a)), 0.02f);
        } else {
            // Here the end is reported as exactly 1, unlike the closest point searches, while the
            // point itself runs on along the last direction, towards -x at z 5.
            EXPECT_EQ(t, 1.0f) << r.name;
            expectNear(point, Vec3(2 - (along - arc), 0, 5), 0.02f);
            expectNear(direction, Vec3(-1, 0, 0), 1e-3f);
        }
        // Asked again, the same answer.
        Vec3 again, againDir;
        // Compared exactly and not within a tolerance: a kept answer has to match the first one
        // bit for bit.
        EXPECT_EQ(track.PointAlongLane(r.time, r.distance, again, againDir), t) << r.name;
        EXPECT_EQ(again, point) << r.name;
        EXPECT_EQ(againDir, direction) << r.name;
    }
}

// The searches keep what they found; a lane that moves or is edited afterwards must answer like a
// lane built that way from the start.
TEST_F(TrackLINETest, SearchesAnswerForTheLaneAsItStandsAfterAMoveOrAnEdit) {
    // The first function changes a lane that has already been searched; the other fields describe
    // how to build a new lane that ends up in the same state.
    struct Change {
        const char* name;
        std::function<void(TrackLINE&)> apply;
        Vec3 pos;
        float yaw;
        std::vector<Vec3> points;
    };
    std::vector<Vec3> bent = quarterArc();
    // Only the second handle moves, from about (2.209, 0, 4) to (1, 0, 5), so the lane's ends stay
    // put and the change shows in the shape between them.
    bent[2] = Vec3(1.0f, 0.0f, 5.0f);
    const Change changes[] = {
        {"lane moved", [](TrackLINE& t) { t.transform().setLocalPose(Vec3(3, 0, -2), engine::math::euler(Vec3(0, 30, 0))); },
         Vec3(3, 0, -2), 30.0f, quarterArc()},
        {"parent moved",
         [this](TrackLINE& t) {
             // The lane's own local pose is not touched, just that of its new parent. Noticing the
             // move takes the world pose; watching the local one would miss it.
             auto& parent = world->create("Parent");
             t.object().setParent(&parent, false);
             parent.transform().setLocalPosition(Vec3(0, 1, 0));
         },
         Vec3(0, 1, 0), 0.0f, quarterArc()},
        {"point edited", [&bent](TrackLINE& t) { t.bezierSpline->SetControlPoint(2, bent[2]); }, Vec3(0.0f), 0.0f, bent},
    };
    const Vec3 queries[] = {Vec3(6, 0, 1), Vec3(2, 0, 5), Vec3(5, 0, 7), Vec3(-1, 0, 2)};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        auto& moved = lane(quarterArc());
        // Flattens the answers of the searches into one list, so that a single comparison covers
        // them. The time found first is passed on to two of the later calls, as a driver following
        // the lane might do.
        auto ask = [&](const TrackLINE& t, const Vec3& q) {
            Vec3 p3, d3, p2, d2, p1, d1, pa, da;
            const float t3 = t.GetClosestEfficientPointOnSpline3(q, p3, d3);
            const float t2 = t.Zrv_GetClosestEfficientPointOnSpline(q, false, p2, d2, t3);
            const float t1 = t.Zrv_GetClosestEfficientPointOnSpline(q, true, p1, d1);
            const float ta = t.PointAlongLane(t3, 2.5f, pa, da);
            return std::vector<float>{t3, p3.x, p3.y, p3.z, d3.x, d3.z, t2, p2.x, p2.y, p2.z, t1, p1.x, p1.y, p1.z, ta, pa.x, pa.y, pa.z, da.x, da.z};
        };
        // Asked before the change so that the lane has old answers to keep; without this warm-up a
        // stale result could not show.
        for (const Vec3& q : queries) ask(moved, q);
        c.apply(moved);
        auto& fresh = lane(c.points, false, c.pos, c.yaw);
        // Exact equality is meant: both lanes do the same arithmetic once the old answers are
        // dropped.
        for (const Vec3& q : queries) EXPECT_EQ(ask(moved, q), ask(fresh, q));
    }
}

TEST_F(TrackLINETest, PointOnSplineWrapsTimeByAFloatingRemainder) {
    auto& track = lane(straightZ(10));
    struct Row {
        float time, z;
    };
    // A negative time stays negative and clamps to the start; 1 wraps to the start.
    const Row rows[] = {{0.25f, 2.5f}, {1.25f, 2.5f}, {1.0f, 0.0f}, {-0.25f, 0.0f}, {0.999f, 9.99f}};
    // A time of 1.25 leaves 0.25 and so z 2.5, while 1 leaves 0. The far end can therefore only be
    // approached, as 0.999 does at z 9.99.
    for (const Row& r : rows) {
        Vec3 point, direction;
        track.GetPointOnSpline(r.time, point, direction);
        expectNear(point, Vec3(0, 0, r.z));
        expectNear(direction, Vec3(0, 0, 1));
    }
}

TEST_F(TrackLINETest, CreationAddsTheTrimChildAndAbsentSplineReturnsEarly) {
    auto& track = lane(straightZ(3));
    engine::SceneObject* trim = track.trimObject();
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->name(), "Trim");
    EXPECT_EQ(trim->parent(), &track.object());
    expectNear(trim->transform().localPosition(), Vec3(0.0f));

    auto& bare = world->create("Bare").add<TrackLINE>();
    Vec3 point(7.0f), direction(7.0f);
    EXPECT_EQ(bare.GetClosestEfficientPointOnSpline3(Vec3(1.0f), point, direction), 0.0f);
    // With no spline the generation returns before it creates a mesh, so callers must expect a
    // null mesh here.
    bare._GenerateTrackMesh();
    EXPECT_EQ(bare.trackMesh(), nullptr);
}

// ---- lane mesh ----

Vec3 faceNormal(const LaneMesh& m, int tri) {
    const auto v = [&](int k) { return m.vertices[static_cast<size_t>(m.triangles[static_cast<size_t>(3 * tri + k)])]; };
    return engine::math::normalized(glm::cross(v(1) - v(0), v(2) - v(0)));
}

TEST_F(TrackLINETest, OpenLaneMeshRunsStartToEndWithUpwardFacesAndNoJoinBack) {
    // Three units along z on an object at (10, 0, 5): vertices come out in the lane's local space.
    auto& track = lane(straightZ(3), false, Vec3(10, 0, 5));
    // The width counts from the middle to one edge: a value of 1 puts the edges at -1 and 1.
    track.TrackWidth = 1.0f;
    track._GenerateTrackMesh();
    const LaneMesh& m = *track.trackMesh();

    ASSERT_EQ(m.vertices.size(), 105u);  // 21 sections of 5
    EXPECT_EQ(m.triangleCount(), 160);   // 20 joins of 4 quads
    // The trim has 8 vertices per section, 21 * 8 = 168, and 7 quads per join, 20 * 14 = 280
    // triangles.
    EXPECT_EQ(track.trimMesh()->vertices.size(), 168u);
    EXPECT_EQ(track.trimMesh()->triangleCount(), 280);
    const float xs[5] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    for (int k = 0; k < 5; ++k) {
        expectNear(m.vertices[static_cast<size_t>(k)], Vec3(xs[k], 0, 0));
        expectNear(m.vertices[static_cast<size_t>(100 + k)], Vec3(xs[k], 0, 3));
    }
    for (int tri = 0; tri < m.triangleCount(); ++tri) {
        expectNear(faceNormal(m, tri), Vec3(0, 1, 0));
        // Sections lie 3 / 20 = 0.15 apart. A triangle that wrongly joined the last section back
        // to the first would span the whole 3 units.
        float lo = 1e9f, hi = -1e9f;
        for (int k = 0; k < 3; ++k) {
            const float z = m.vertices[static_cast<size_t>(m.triangles[static_cast<size_t>(3 * tri + k)])].z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        EXPECT_LE(hi - lo, 0.15f + 1e-4f) << "triangle " << tri << " spans more than one section";
    }
    for (const Vec3& n : m.normals) expectNear(n, Vec3(0, 1, 0));

    // Across a section u falls from 1 at the edge to 0 in the middle and rises again, while v
    // alternates between 0 and 1 from section to section.
    const float us[5] = {1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    for (int section = 0; section < 3; ++section)
        for (int k = 0; k < 5; ++k) {
            const engine::Vec2 uv = m.uv[static_cast<size_t>(5 * section + k)];
            EXPECT_EQ(uv.x, us[k]);
            EXPECT_EQ(uv.y, section % 2 == 0 ? 0.0f : 1.0f);
        }

    // One flow vector per triangle, each the step from its section to the next. The open lane's
    // last join keeps the same direction and length as the others.
    EXPECT_EQ(track.flowCount(), 160);
    ASSERT_EQ(track.flowIndex().size(), 160u);
    for (const Vec3& f : track.flowIndex()) expectNear(f, Vec3(0, 0, 0.15f));
    EXPECT_FALSE(track.renderersEnabled());
    // The collider uses the very same mesh object, so the lane can be hit although its renderers
    // are off.
    EXPECT_EQ(track.colliderMesh(), track.trackMesh());
}

TEST_F(TrackLINETest, TrimFacesPointOutOfItsProfile) {
    auto& track = lane(straightZ(3));
    track.TrackWidth = 1.0f;
    track._GenerateTrackMesh();
    const LaneMesh& trim = *track.trimMesh();
    // Inner wall, top, outer wall, bottom, outer wall, top, inner wall (left edge to right edge).
    const Vec3 expected[7] = {Vec3(1, 0, 0),  Vec3(0, 1, 0), Vec3(-1, 0, 0), Vec3(0, -1, 0),
                              Vec3(1, 0, 0),  Vec3(0, 1, 0), Vec3(-1, 0, 0)};
    // Each quad is two triangles in a row, and both must face the same way; a wrongly split quad
    // would show in the second check.
    for (int quad = 0; quad < 7; ++quad) {
        expectNear(faceNormal(trim, 2 * quad), expected[quad]);
        expectNear(faceNormal(trim, 2 * quad + 1), expected[quad]);
    }
    // Edge, lifted edge, lifted and widened, lowered and widened.
    expectNear(trim.vertices[0], Vec3(-1, 0, 0));
    expectNear(trim.vertices[1], Vec3(-1, TrackLINE::TRIM_HEIGHT, 0));
    expectNear(trim.vertices[2], Vec3(-1 - TrackLINE::TRIM_WIDTH, TrackLINE::TRIM_HEIGHT, 0));
    expectNear(trim.vertices[3], Vec3(-1 - TrackLINE::TRIM_WIDTH, -TrackLINE::TRIM_HEIGHT, 0));
}

TEST_F(TrackLINETest, LoopedLaneMeshJoinsItsLastSectionToTheFirst) {
    auto& track = lane(circle(), true);
    track.TrackWidth = 1.0f;
    track._GenerateTrackMesh();
    const LaneMesh& m = *track.trackMesh();
    ASSERT_EQ(m.vertices.size(), 400u);  // 80 sections: the end is the start
    ASSERT_EQ(m.triangleCount(), 640);
    EXPECT_EQ(track.trimMesh()->triangleCount(), 1120);
    // A join has 4 quads, so 8 triangles, and join 79 is the last of 80. It starts at vertex 79 *
    // 5 = 395 and continues at vertex 0, where an open lane would go on to a further section.
    const int lastJoinFirstTri = 79 * 8;
    EXPECT_EQ(m.triangles[static_cast<size_t>(3 * lastJoinFirstTri)], 395);
    EXPECT_EQ(m.triangles[static_cast<size_t>(3 * lastJoinFirstTri + 1)], 0);
    for (int tri = 0; tri < m.triangleCount(); ++tri) EXPECT_GT(faceNormal(m, tri).y, 0.99f) << tri;
    // Flow follows the circle round, wrapping past the join.
    const Vec3 f = track.flowIndex().back();
    // The circle closes near (5, 0, 0), where it heads towards +z; a flow taken without wrapping
    // would have no next section to point to.
    EXPECT_GT(f.z, 0.0f);
}

}  // namespace
