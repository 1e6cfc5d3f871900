/*
 * Builds a crossroad for each test and checks that its parts agree: the roads and their compass
 * relations, the lane splines with their spawn, score and centre markers, and the triangle lists
 * of the asphalt, markings and kerbs. The fixture runs one frame right after building, because the
 * roads can be looked up only from then on; a second crossroad needs a frame of its own. Positions
 * are measured along outward(d), so one formula serves all four roads. The expected distances and
 * the geometry come from a default CrossroadLayout, so they match the splines only while the
 * builder uses the same values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"
#include "traffic/crossroad/BezierSpline.h"
#include "traffic/content/CrossroadBuilder.h"
#include "traffic/crossroad/CrossroadGeometry.h"
#include "traffic/crossroad/LaneMeshGenerator.h"
#include "traffic/crossroad/RoadLogic.h"
#include "traffic/crossroad/TrackLINE.h"
#include "traffic/crossroad/Zorvik_Road.h"

using BriskoTools::CardinalDirection;
using BriskoTools::CrossroadTrackGroup;
using engine::Vec3;
using Lane = CrossroadLayout::Lane;

namespace {

// What an orthographic camera straight down at the origin shows on a portrait screen.
constexpr float kViewHalfWidth = 9.0f;
constexpr float kViewHalfHeight = 16.0f;

constexpr CardinalDirection kRoads[] = {CardinalDirection::CD_North, CardinalDirection::CD_East,
                                        CardinalDirection::CD_South, CardinalDirection::CD_West};
// The loops below cover just the lanes listed here, so a new lane needs an entry in this list and
// a case in CrossroadTest::track().
constexpr Lane kLanes[] = {Lane::LhsStraight, Lane::LhsLeft, Lane::RhsStraight, Lane::RhsRight,
                           Lane::CenterStraightEmergency};

// Away from the centre along the road's side of the screen.
Vec3 outward(CardinalDirection d) {
    // Cars drive in along the negative of this: on the South road outward is -z, so an inbound car
    // heads towards +z.
    switch (d) {
        case CardinalDirection::CD_North: return {0, 0, 1};
        case CardinalDirection::CD_East: return {1, 0, 0};
        case CardinalDirection::CD_South: return {0, 0, -1};
        case CardinalDirection::CD_West: return {-1, 0, 0};
    }
    return {};
}

// Height is ignored, since the camera looks straight down, and a point exactly on the border
// counts as in view.
bool inView(const Vec3& p) { return std::fabs(p.x) <= kViewHalfWidth && std::fabs(p.z) <= kViewHalfHeight; }

void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Looks from above, ignoring height, and tries each triangle in turn. The point is inside when the
// three cross products do not have mixed signs, so either winding works, and the 1e-4 slack lets a
// point on a shared edge count. Take the triangle (0,0), (2,0), (0,2) in x and z: the point
// (0.5,0.5) gives 1, 2 and 1 and is inside, while (2,2) gives 4 and -4 for the first two and is
// outside.
bool onSurface(const CrossroadGeometry::TriangleList& list, const Vec3& p) {
    const auto cross2 = [](const Vec3& a, const Vec3& b, const Vec3& c) {
        return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    };
    for (size_t i = 0; i + 2 < list.positions.size(); i += 3) {
        const Vec3 &a = list.positions[i], &b = list.positions[i + 1], &c = list.positions[i + 2];
        const float d1 = cross2(a, b, p), d2 = cross2(b, c, p), d3 = cross2(c, a, p);
        const bool hasNeg = d1 < -1e-4f || d2 < -1e-4f || d3 < -1e-4f;
        const bool hasPos = d1 > 1e-4f || d2 > 1e-4f || d3 > 1e-4f;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

class CrossroadTest : public test::WorldFixture {
protected:
    CrossroadTest() : group(CrossroadBuilder::Build(*world)) { frames(1); }

    Zorvik_Road& road(CardinalDirection d) { return *group.GetRoad(d); }
    TrackLINE& track(CardinalDirection d, Lane lane) {
        Zorvik_Road& r = road(d);
        switch (lane) {
            case Lane::LhsStraight: return *r.lhs_straight;
            case Lane::LhsLeft: return *r.lhs_left;
            case Lane::RhsStraight: return *r.rhs_straight;
            case Lane::RhsRight: return *r.rhs_right;
            case Lane::CenterStraightEmergency: return *r.center_straight_emergency;
        }
        return *r.lhs_straight;
    }
    // Gives n + 1 points, both ends included, in driving order. The score check relies on that
    // order to find where a lane first enters a score circle.
    std::vector<Vec3> samples(const BezierSpline& s, int n = 300) {
        std::vector<Vec3> out;
        int index = 0;
        for (int i = 0; i <= n; ++i) out.push_back(s.GetPoint(static_cast<float>(i) / static_cast<float>(n), index));
        return out;
    }
    const RoadLogic& centre() { return *world->findFirst<RoadLogic>(); }

    CrossroadLayout layout;
    CrossroadTrackGroup& group;
};

TEST_F(CrossroadTest, RoadsAreListedNorthEastSouthWestFromTheirFirstFrame) {
    // A second crossroad in the same world, looked at before its first frame: until that has run,
    // the list is empty and lookups give null.
    auto& fresh = CrossroadBuilder::Build(*world);
    EXPECT_TRUE(fresh.roads.empty());
    EXPECT_EQ(fresh.GetRoad(CardinalDirection::CD_North), nullptr);
    frames(1);
    const char* names[] = {"NorthRoad", "EastRoad", "SouthRoad", "WestRoad"};
    ASSERT_EQ(fresh.roads.size(), 4u);
    for (CardinalDirection d : kRoads) {
        Zorvik_Road* r = fresh.GetRoad(d);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->direction, d);
        EXPECT_EQ(r->object().name(), names[static_cast<int>(d)]);
        EXPECT_TRUE(r->is_blocking_traffic);
        EXPECT_TRUE(r->cars_on_road.empty());
        EXPECT_EQ(r->target_road.get(), fresh.GetOppositeRoadFromDirection(d));
    }
}

TEST_F(CrossroadTest, LeftOppositeAndRightRoadsFollowTheCompass) {
    using C = CardinalDirection;
    struct Row {
        C d, left, opposite, right;
    };
    // Driving in from the South (northwards), left is West and right is East.
    const Row rows[] = {
        {C::CD_North, C::CD_East, C::CD_South, C::CD_West},
        {C::CD_East, C::CD_South, C::CD_West, C::CD_North},
        {C::CD_South, C::CD_West, C::CD_North, C::CD_East},
        {C::CD_West, C::CD_North, C::CD_East, C::CD_South},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(group.GetLeftRoadFromDirection(r.d), &road(r.left)) << ToString(r.d);
        EXPECT_EQ(group.GetOppositeRoadFromDirection(r.d), &road(r.opposite)) << ToString(r.d);
        EXPECT_EQ(group.GetRightRoadFromDirection(r.d), &road(r.right)) << ToString(r.d);
    }
    // Offsets wrap both ways over the values 0 to 3: West 3 + 1 becomes 0, North 0 - 1 becomes 3,
    // and South 2 + 6 = 8 becomes 0. GetRoad does not wrap, so a value of 4 gives null.
    EXPECT_EQ(CrossroadTrackGroup::GetDirectionWithOffset(C::CD_West, 1), C::CD_North);
    EXPECT_EQ(CrossroadTrackGroup::GetDirectionWithOffset(C::CD_North, -1), C::CD_West);
    EXPECT_EQ(CrossroadTrackGroup::GetDirectionWithOffset(C::CD_South, 6), C::CD_North);
    EXPECT_EQ(group.GetRoad(static_cast<C>(4)), nullptr);
}

TEST_F(CrossroadTest, RoadWithASideOutsideTheCompassLogsAndCountsAsNorth) {
    auto& bad = world->create("Odd").add<Zorvik_Road>();
    // The two fields disagree here, and NESW decides: its bad value becomes North on the first
    // frame. Starting from West shows that direction is overwritten, not kept.
    bad.NESW = 7;
    bad.direction = CardinalDirection::CD_West;
    frames(1);
    EXPECT_EQ(bad.direction, CardinalDirection::CD_North);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "NESW 7"));
}

TEST_F(CrossroadTest, CrossroadHangsUnderTheGameWorldRootWhenThereIsOne) {
    EXPECT_EQ(group.object().name(), "Crossroad");
    EXPECT_EQ(group.object().parent(), nullptr);
    auto& worldRoot = world->create("World");
    auto& game = world->create("Managers").add<Game>();
    // Build finds the root through the Game component, so both must be in place before the call.
    // The fixture's own crossroad was built with no Game in the world and so has no parent.
    game._rootTransform = worldRoot;
    auto& underRoot = CrossroadBuilder::Build(*world);
    EXPECT_EQ(underRoot.object().parent(), &worldRoot);
}

TEST_F(CrossroadTest, EveryLaneRunsFromOutOfViewOnItsRoadToPastItsTargetsScorePoints) {
    for (CardinalDirection d : kRoads) {
        for (Lane lane : kLanes) {
            const std::string what = std::string(ToString(d)) + " " + std::string(CrossroadLayout::LaneName(lane));
            TrackLINE& t = track(d, lane);
            const BezierSpline& s = *t.bezierSpline;
            EXPECT_EQ(t.object().name(), CrossroadLayout::LaneName(lane));
            ASSERT_EQ(s.CurveCount(), 3) << what;
            // Three cubic curves that share their ends have ten points, so 0, 3, 6 and 9 are the
            // lane's two ends and its two joints.
            for (int i : {0, 3, 6, 9}) EXPECT_GT(s.GetPointTimeMultiplier(i), 0.0f) << what;

            const Vec3 start = s.GetPoint(0.0f), end = s.GetPoint(1.0f);
            EXPECT_FALSE(inView(start)) << what;
            EXPECT_FALSE(inView(end)) << what;
            EXPECT_NEAR(glm::dot(start, outward(d)), layout.reach(d), 1e-4f) << what;
            expectNear(s.GetDirection(0.0f), -outward(d));

            const CardinalDirection target = CrossroadLayout::LaneTarget(d, lane);
            Zorvik_Road& goal = road(target);
            const Vec3 scores[] = {goal.score_point->transform().position(), goal.score_point_2->transform().position()};
            // The lane goes on past the whole score circle, so a car reaches its score point
            // before it runs out of lane.
            EXPECT_GT(glm::dot(end, outward(target)), layout.scoreDistance + Zorvik_Road::kScoreRadius) << what;
            expectNear(s.GetDirection(1.0f), outward(target));

            // The car scores on its way out, after it has left the centre; ordinary lanes run
            // right over a score point.
            bool reached = false;
            for (const Vec3& p : samples(s)) {
                for (const Vec3& sp : scores) {
                    // Once reached is set, later samples are skipped: what matters is the first
                    // sample inside either circle, and that one must already be clear of the
                    // centre box.
                    if (!reached && glm::length(p - sp) <= Zorvik_Road::kScoreRadius) {
                        reached = true;
                        EXPECT_FALSE(centre().IsVehicleWithinCenter(p)) << what;
                    }
                }
            }
            EXPECT_TRUE(reached) << what;
            if (lane != Lane::CenterStraightEmergency) {
                float nearest = 1e9f;
                for (const Vec3& sp : scores) {
                    Vec3 point, direction;
                    t.GetClosestEfficientPointOnSpline3(sp, point, direction);
                    nearest = std::min(nearest, glm::length(point - sp));
                }
                EXPECT_LT(nearest, 0.05f) << what;  // the search resolves 0.001 of spline time
            }
        }
    }
}

// A car searches from where it was last frame; what it finds must be what the whole lane gives.
TEST_F(CrossroadTest, LocalClosestPointSearchFindsWhatTheWholeSearchFinds) {
    struct Previous {
        const char* name;
        float shift;  // spline time from the true place to the one remembered
    };
    // The shifts go from a perfect memory to one that is 0.4 of the lane out, where a search kept
    // near the remembered place would miss the answer. With 81 places, 3 offsets and 5 shifts on
    // each of 20 lanes this makes 24300 cases. Near the ends the remembered time is clamped to 0
    // to 1.
    const Previous previous[] = {{"same place", 0.0f}, {"a frame behind", -0.004f}, {"just ahead", 0.01f},
                                 {"well behind", -0.05f}, {"far off", 0.4f}};
    const float sideways[] = {-1.5f, 0.0f, 0.9f};
    for (CardinalDirection d : kRoads) {
        for (Lane lane : kLanes) {
            const std::string what = std::string(ToString(d)) + " " + std::string(CrossroadLayout::LaneName(lane));
            const TrackLINE& t = track(d, lane);
            for (int i = 0; i <= 80; ++i) {
                const float at = static_cast<float>(i) / 80.0f;
                Vec3 on, dir;
                t.GetPointOnSpline(at, on, dir);
                const Vec3 side = engine::math::normalized(glm::cross(Vec3(0, 1, 0), dir));
                for (float off : sideways) {
                    const Vec3 q = on + side * off;
                    for (const Previous& p : previous) {
                        const float from = std::clamp(at + p.shift, 0.0f, 1.0f);
                        SCOPED_TRACE(what + " at " + std::to_string(at) + " off " + std::to_string(off) + ", " +
                                     p.name);
                        Vec3 fullPoint, fullDir, localPoint, localDir;
                        for (bool rough : {true, false}) {
                            // Without the last argument the search covers the whole lane; with it,
                            // it starts from the remembered time. The results are compared
                            // exactly, not within a tolerance, so the shortcut may not change even
                            // the last bit of where a car thinks it is.
                            const float full = t.Zrv_GetClosestEfficientPointOnSpline(q, rough, fullPoint, fullDir);
                            EXPECT_EQ(t.Zrv_GetClosestEfficientPointOnSpline(q, rough, localPoint, localDir, from),
                                      full);
                            EXPECT_EQ(localPoint, fullPoint);
                        }
                        const float full = t.GetClosestEfficientPointOnSpline3(q, fullPoint, fullDir);
                        EXPECT_EQ(t.GetClosestEfficientPointOnSpline3(q, localPoint, localDir, from), full);
                        EXPECT_EQ(localDir, fullDir);
                    }
                }
            }
        }
    }
}

TEST_F(CrossroadTest, SouthLanesReachTheFirstTutorialCar) {
    for (Lane lane : kLanes) {
        const BezierSpline& s = *track(CardinalDirection::CD_South, lane).bezierSpline;
        EXPECT_LE(s.GetPoint(0.0f).z, -29.0f) << CrossroadLayout::LaneName(lane);
    }
    // A car put at z = -29 on the left lane is found on it, not clamped to an end.
    Vec3 point, direction;
    const float t = track(CardinalDirection::CD_South, Lane::LhsStraight)
                        .GetClosestEfficientPointOnSpline3(Vec3(0.9f, 0, -29.0f), point, direction);
    EXPECT_GT(t, 0.0f);
    EXPECT_NEAR(point.z, -29.0f, 0.05f);
}

TEST_F(CrossroadTest, LanesCrossTheCentreBoxInTheirMiddleCurveAndTurnWhereTheySay) {
    for (CardinalDirection d : kRoads) {
        for (Lane lane : kLanes) {
            const BezierSpline& s = *track(d, lane).bezierSpline;
            const auto& pts = s.GetPoints();
            EXPECT_FALSE(centre().IsVehicleWithinCenter(pts[0]));
            EXPECT_TRUE(centre().IsVehicleWithinCenter(pts[3]));
            EXPECT_TRUE(centre().IsVehicleWithinCenter(pts[6]));
            EXPECT_FALSE(centre().IsVehicleWithinCenter(pts[9]));
            // The three curves share the spline time equally, so the middle one runs from 1/3 to
            // 2/3. These nine samples, from 0.367 to 0.633, lie strictly between the joints
            // checked above and catch a curve that bulges out of the box.
            for (int i = 1; i < 10; ++i) {
                int index = 0;
                EXPECT_TRUE(centre().IsVehicleWithinCenter(s.GetPoint(1.0f / 3.0f + static_cast<float>(i) / 30.0f, index)));
            }
        }
        // Straight lanes keep one heading; the turning lanes leave to the left and right roads.
        expectNear(track(d, Lane::LhsStraight).bezierSpline->GetDirection(0.5f), -outward(d));
        // Offset 1 is the left road and 3 the right one, as in the compass test: from South (2), 2
        // + 1 is West and 2 + 3 = 5 wraps to East.
        expectNear(track(d, Lane::LhsLeft).bezierSpline->GetDirection(1.0f),
                   outward(BriskoTools::OffsetDirection(d, 1)));
        expectNear(track(d, Lane::RhsRight).bezierSpline->GetDirection(1.0f),
                   outward(BriskoTools::OffsetDirection(d, 3)));
    }
}

TEST_F(CrossroadTest, EmergencyLaneRunsStraightThroughTheMiddle) {
    for (CardinalDirection d : kRoads) {
        const BezierSpline& s = *track(d, Lane::CenterStraightEmergency).bezierSpline;
        const Vec3 side = glm::cross(outward(d), Vec3(0, 1, 0));
        // A Bezier curve stays within the hull of its control points, so finding them all on the
        // road's middle line covers the whole lane, not just the points.
        for (const Vec3& p : s.GetPoints()) EXPECT_NEAR(glm::dot(p, side), 0.0f, 1e-5f) << ToString(d);
        Vec3 point, direction;
        track(d, Lane::CenterStraightEmergency).GetClosestEfficientPointOnSpline3(Vec3(0.0f), point, direction);
        EXPECT_LT(glm::length(point), 0.01f) << ToString(d);
    }
}

TEST_F(CrossroadTest, SpawnAndScorePointsSitOnTheirLanes) {
    for (CardinalDirection d : kRoads) {
        Zorvik_Road& r = road(d);
        const engine::Transform& spawn = r.spawn_point->transform();
        const engine::Transform& spawn2 = r.spawn_point_2->transform();
        // The lanes share their spawn points in pairs: both left-hand ones start at spawn_point,
        // both right-hand ones at spawn_point_2.
        for (Lane lane : {Lane::LhsStraight, Lane::LhsLeft})
            expectNear(spawn.position(), track(d, lane).bezierSpline->GetPoint(0.0f));
        for (Lane lane : {Lane::RhsStraight, Lane::RhsRight})
            expectNear(spawn2.position(), track(d, lane).bezierSpline->GetPoint(0.0f));
        expectNear(spawn.forward(), -outward(d));
        expectNear(spawn2.forward(), -outward(d));
        EXPECT_FALSE(inView(spawn.position()));
        EXPECT_FALSE(centre().IsVehicleWithinCenter(spawn.position()));

        for (const auto* marker : {&r.score_point, &r.score_point_2}) {
            const engine::Transform& tr = (*marker)->transform();
            EXPECT_NEAR(glm::dot(tr.position(), outward(d)), layout.scoreDistance, 1e-4f);
            expectNear(tr.forward(), outward(d));
            EXPECT_TRUE(inView(tr.position())) << "scoring is seen";
            EXPECT_FALSE(centre().IsVehicleWithinCenter(tr.position()));
        }
        // The two score points are a lane apart, on the outbound side.
        EXPECT_NEAR(glm::length(r.score_point->transform().position() - r.score_point_2->transform().position()),
                    layout.laneWidth, 1e-4f);
        for (const auto* marker : {&r.crossroad_point, &r.crossroad_point_2})
            EXPECT_TRUE(centre().IsVehicleWithinCenter((*marker)->transform().position()));
    }
    EXPECT_LE(road(CardinalDirection::CD_South).spawn_point->transform().position().z, -29.0f);
}

TEST_F(CrossroadTest, CentreBoxCoversTheCrossingAtAnyCarHeight) {
    const RoadLogic& c = centre();
    const float h = layout.centreHalfSize();
    EXPECT_TRUE(c.IsVehicleWithinCenter(Vec3(0.0f)));
    // The border belongs to the box, and so does a point 2.5 up. At 3.5 up even the middle is
    // outside, so the box does have a top.
    EXPECT_TRUE(c.IsVehicleWithinCenter(Vec3(h, 2.5f, -h)));
    EXPECT_FALSE(c.IsVehicleWithinCenter(Vec3(h + 0.01f, 0, 0)));
    EXPECT_FALSE(c.IsVehicleWithinCenter(Vec3(0, 0, -h - 0.01f)));
    EXPECT_FALSE(c.IsVehicleWithinCenter(Vec3(0, 3.5f, 0)));
}

// ---- geometry ----

TEST_F(CrossroadTest, GeometryListsAreWholeTrianglesFacingOutwards) {
    const CrossroadGeometry g = CrossroadGeometry::FromLayout(layout);
    for (const auto* list : {&g.surface, &g.markings, &g.kerbs}) {
        ASSERT_GT(list->triangleCount(), 0u);
        EXPECT_EQ(list->positions.size() % 3, 0u);
        EXPECT_EQ(list->normals.size(), list->positions.size());
        EXPECT_EQ(list->colours.size(), list->positions.size());
        // The cross product of two edges gives the side a triangle faces by its vertex order.
        // Comparing it with the stored normal catches a triangle wound the wrong way, which would
        // be lit from one side and face the other. Only the first vertex's normal of each triangle
        // is compared.
        for (size_t i = 0; i < list->positions.size(); i += 3) {
            const Vec3 n = glm::cross(list->positions[i + 1] - list->positions[i], list->positions[i + 2] - list->positions[i]);
            expectNear(engine::math::normalized(n), list->normals[i], 1e-4f);
        }
    }
    for (const Vec3& n : g.surface.normals) EXPECT_GT(n.y, 0.999f);
    for (const Vec3& n : g.markings.normals) EXPECT_GT(n.y, 0.999f);
    for (const Vec3& p : g.surface.positions) EXPECT_EQ(p.y, 0.0f);
    // Markings must lie strictly above the asphalt, which is at exactly 0; at equal heights the
    // two would flicker through each other.
    for (const Vec3& p : g.markings.positions) EXPECT_GT(p.y, 0.0f);
    // Kerbs: tops up, walls level (never facing down into the ground).
    for (const Vec3& n : g.kerbs.normals) EXPECT_TRUE(n.y > 0.999f || std::fabs(n.y) < 1e-4f) << n.y;
    for (const Vec3& p : g.kerbs.positions) EXPECT_LE(p.y, LaneMeshGenerator::TRIM_HEIGHT + 1e-5f);
}

TEST_F(CrossroadTest, EveryLaneAndItsCarWidthStaysOnTheAsphalt) {
    const CrossroadGeometry g = CrossroadGeometry::FromLayout(layout);
    // Half a lane less 0.1, so the points tested on both sides stay just inside the lane's edges.
    // The side vector is taken from the heading at each sample, so it turns with the lane through
    // the bends.
    const float margin = 0.5f * layout.laneWidth - 0.1f;
    for (CardinalDirection d : kRoads) {
        for (Lane lane : kLanes) {
            const BezierSpline& s = *track(d, lane).bezierSpline;
            for (int i = 0; i <= 200; ++i) {
                const float t = static_cast<float>(i) / 200.0f;
                int index = 0;
                const Vec3 p = s.GetPoint(t, index);
                const Vec3 side = engine::math::normalized(glm::cross(s.GetDirection(t), Vec3(0, 1, 0)));
                for (const Vec3& q : {p, p + side * margin, p - side * margin})
                    ASSERT_TRUE(onSurface(g.surface, q))
                        << ToString(d) << " " << CrossroadLayout::LaneName(lane) << " t " << t;
            }
        }
    }
}

TEST_F(CrossroadTest, AsphaltFillsTheCentreBoxButNotTheRoundedPavementCorners) {
    const CrossroadGeometry g = CrossroadGeometry::FromLayout(layout);
    const float h = layout.centreHalfSize(), r = layout.cornerRadius;
    for (float x = -h + 0.05f; x < h; x += 0.3f) {
        for (float z = -h + 0.05f; z < h; z += 0.3f) {
            // Taking the absolute values folds the four quadrants into one, so this is the
            // distance to the nearest corner of the box. Pavement fills the part of the box within
            // r of a corner and asphalt the rest. Points within 0.05 of the arc are left out,
            // because an arc made of triangles has straight edges and strays a little from the
            // true circle.
            const float cornerDist = glm::length(engine::Vec2(h - std::fabs(x), h - std::fabs(z)));
            const bool asphalt = onSurface(g.surface, Vec3(x, 0, z));
            if (cornerDist > r + 0.05f) {
                EXPECT_TRUE(asphalt) << x << ", " << z;
            } else if (cornerDist < r - 0.05f) {
                EXPECT_FALSE(asphalt) << x << ", " << z;
            }
        }
    }
    // Beside a road, past its kerb, is pavement.
    EXPECT_FALSE(onSurface(g.surface, Vec3(layout.halfRoadWidth() + 0.1f, 0, -10)));
}

}  // namespace
