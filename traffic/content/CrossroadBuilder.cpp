/*
 * Turns the layout's numbers into a scene tree: a root, four roads with their markers and lanes,
 * and a box collider at the centre. Build calls buildRoad for each direction, and buildRoad calls
 * marker and lane for the road's children. The direction's value, 0 to 3, is the shared index for
 * names, roads and group fields. Order matters: the links between roads need all four to exist,
 * and the root is switched on last.
 */
#include "traffic/content/CrossroadBuilder.h"

#include <array>
#include <string>

#include "core/Game.h"
#include "traffic/crossroad/BezierSpline.h"
#include "traffic/crossroad/RoadLogic.h"
#include "traffic/crossroad/TrackLINE.h"
#include "traffic/crossroad/Zorvik_Road.h"

using BriskoTools::CardinalDirection;
using engine::SceneObject;
using engine::Vec3;
using Lane = CrossroadLayout::Lane;

namespace {

// Indexed by the direction's value, so the order must stay that of CardinalDirection; Build also
// relies on 0 being north and 3 west.
constexpr std::array<const char*, 4> kRoadNames = {"NorthRoad", "EastRoad", "SouthRoad", "WestRoad"};

engine::Handle<SceneObject> marker(engine::World& world, SceneObject& road, const char* name, const Vec3& pos,
                                   const engine::Quat& rot) {
    SceneObject& obj = world.create(name, &road);
    obj.transform().setLocalPose(pos, rot);
    return obj;
}

engine::Handle<TrackLINE> lane(engine::World& world, SceneObject& road, const CrossroadLayout& layout,
                               CardinalDirection d, Lane which) {
    SceneObject& obj = world.create(std::string(CrossroadLayout::LaneName(which)), &road);
    // The spline is added first because the track is then pointed at it.
    auto& spline = obj.add<BezierSpline>(layout.LanePoints(d, which), CrossroadLayout::LaneModes(), false);
    auto& track = obj.add<TrackLINE>();
    track.bezierSpline = spline;
    track.TrackWidth = layout.trackWidth();
    track.TrackMat = "Road";
    track.TrimMat = "Kerb";
    track.TrackPhysMat = "Asphalt";
    return track;
}

Zorvik_Road& buildRoad(engine::World& world, SceneObject& root, const CrossroadLayout& layout, CardinalDirection d) {
    SceneObject& obj = world.create(kRoadNames[static_cast<size_t>(d)], &root);
    auto& road = obj.add<Zorvik_Road>();
    road.NESW = static_cast<int>(d);
    const engine::Quat in = CrossroadLayout::InboundRotation(d);
    const engine::Quat out = CrossroadLayout::OutboundRotation(d);
    // Spawn and crossroad markers take the inbound rotation, score markers the outbound one. The
    // flag picks the second point of each pair.
    road.spawn_point = marker(world, obj, "spawn_point", layout.SpawnPosition(d, false), in);
    road.spawn_point_2 = marker(world, obj, "spawn_point_2", layout.SpawnPosition(d, true), in);
    road.score_point = marker(world, obj, "score_point", layout.ScorePosition(d, false), out);
    road.score_point_2 = marker(world, obj, "score_point_2", layout.ScorePosition(d, true), out);
    road.crossroad_point = marker(world, obj, "crossroad_point", layout.CrossroadPosition(d, false), in);
    road.crossroad_point_2 = marker(world, obj, "crossroad_point_2", layout.CrossroadPosition(d, true), in);
    road.lhs_straight = lane(world, obj, layout, d, Lane::LhsStraight);
    road.lhs_left = lane(world, obj, layout, d, Lane::LhsLeft);
    road.rhs_straight = lane(world, obj, layout, d, Lane::RhsStraight);
    road.rhs_right = lane(world, obj, layout, d, Lane::RhsRight);
    road.center_straight_emergency = lane(world, obj, layout, d, Lane::CenterStraightEmergency);
    return road;
}

}  // namespace

BriskoTools::CrossroadTrackGroup& CrossroadBuilder::Build(engine::World& world, const CrossroadLayout& layout) {
    engine::Transform* gameRoot = Game::rootTransform();
    SceneObject& root = world.create("Crossroad", gameRoot ? &gameRoot->object() : nullptr);
    // Held inactive so every component sees its final data in its first lifecycle pass.
    root.setActive(false);

    auto& group = root.add<BriskoTools::CrossroadTrackGroup>();
    std::array<Zorvik_Road*, 4> roads{};
    for (int i = 0; i < 4; ++i)
        roads[static_cast<size_t>(i)] = &buildRoad(world, root, layout, static_cast<CardinalDirection>(i));
    // A second pass, since a road can point at its opposite only once both exist. Two steps round
    // the compass is the far side: 0 goes to 2, and 3 goes to (3 + 2) % 4 = 1.
    for (int i = 0; i < 4; ++i)
        roads[static_cast<size_t>(i)]->target_road = roads[static_cast<size_t>((i + 2) % 4)];
    group.NorthRoad = roads[0];
    group.EastRoad = roads[1];
    group.SouthRoad = roads[2];
    group.WestRoad = roads[3];

    SceneObject& centre = world.create("Centre", &root);
    auto& logic = centre.add<RoadLogic>();
    // The layout gives half the width and the collider takes the full one. Lifting the centre by
    // half the height puts the underside at centreBoxBottom: a bottom of -1 and a height of 4 give
    // a centre at 1.
    const float side = 2.0f * layout.centreHalfSize();
    logic.collider.center = Vec3(0.0f, layout.centreBoxBottom + 0.5f * layout.centreBoxHeight, 0.0f);
    logic.collider.size = Vec3(side, layout.centreBoxHeight, side);

    root.setActive(true);
    return group;
}
