// Every number of the crossroad's layout, and the lane, marker and kerb positions made from them.
// Crossroad space: centre at the origin, +x right and +z up the screen (seen from above), y up.
// Traffic keeps to the right: a road's two inbound lanes lie on its drivers' right, the left one
// next to the centre line. Road space (one per road): that road's cars come in from -z driving +z,
// with +x on their right; ToWorld turns it into crossroad space.
#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "traffic/crossroad/BezierControlPointMode.h"
#include "traffic/crossroad/CardinalDirection.h"

class CrossroadLayout {
public:
    enum class Lane { LhsStraight = 0, LhsLeft, RhsStraight, RhsRight, CenterStraightEmergency };
    static constexpr int kLaneCount = 5;

    // Roads: four lanes of this width (two in, two out) around the centre line.
    float laneWidth = 1.8f;
    // Kerb corners are quarter circles; the centre box reaches to where they begin. Keep it above
    // the kerb width (0.75), or the kerb top folds over itself round the corner.
    float cornerRadius = 1.2f;
    // North and South lanes start and end this far from the centre (the view reaches 16 up and
    // down, and the first tutorial car waits at 29 on the South road).
    float verticalReach = 32.0f;
    // East and West (the view reaches 9 to each side on a portrait screen, more on wider ones).
    float horizontalReach = 20.0f;
    // Score points sit on the outbound lanes this far from the centre.
    float scoreDistance = 7.5f;
    float spawnHeight = 0.0f;
    // The centre box spans this height from centreBoxBottom, so cars of any height are inside it.
    float centreBoxBottom = -1.0f;
    float centreBoxHeight = 4.0f;

    // Markings, a little above the asphalt.
    float markingLift = 0.01f;
    float centreLineWidth = 0.16f;
    float laneLineWidth = 0.12f;
    float dashLength = 1.2f;
    float dashGap = 1.2f;
    float stopLineDepth = 0.4f;
    int cornerSegments = 8;

    engine::Color asphaltColour{0.23f, 0.24f, 0.27f, 1.0f};
    engine::Color laneLineColour{0.92f, 0.92f, 0.88f, 1.0f};
    engine::Color centreLineColour{0.97f, 0.78f, 0.22f, 1.0f};
    engine::Color stopLineColour{0.95f, 0.95f, 0.92f, 1.0f};
    engine::Color kerbColour{0.74f, 0.74f, 0.71f, 1.0f};

    float halfRoadWidth() const { return 2.0f * laneWidth; }
    // Half the side of the square centre box.
    float centreHalfSize() const { return halfRoadWidth() + cornerRadius; }
    // Half the generated lane mesh's width.
    float trackWidth() const { return 0.5f * laneWidth; }
    float reach(BriskoTools::CardinalDirection road) const;
    // Sideways offset of an inbound lane from the centre line, in road space.
    float laneOffset(Lane lane) const;

    // Exact quarter turns from road space to crossroad space.
    static engine::Vec3 ToWorld(BriskoTools::CardinalDirection road, const engine::Vec3& roadSpace);
    // Yaw of the road's inbound driving direction (+yaw turns +z towards +x).
    static float InboundYawDegrees(BriskoTools::CardinalDirection road);
    static engine::Quat InboundRotation(BriskoTools::CardinalDirection road);
    static engine::Quat OutboundRotation(BriskoTools::CardinalDirection road);

    // The road a lane's cars leave on.
    static BriskoTools::CardinalDirection LaneTarget(BriskoTools::CardinalDirection road, Lane lane);
    static std::string_view LaneName(Lane lane);

    // Control points in crossroad space: approach to the box edge, through the box, out to the
    // target road's reach (three curves).
    std::vector<engine::Vec3> LanePoints(BriskoTools::CardinalDirection road, Lane lane) const;
    // Free at both ends, Aligned where the curves meet.
    static std::vector<BezierControlPointMode> LaneModes();

    engine::Vec3 SpawnPosition(BriskoTools::CardinalDirection road, bool rightLane) const;
    engine::Vec3 ScorePosition(BriskoTools::CardinalDirection road, bool outerLane) const;
    engine::Vec3 CrossroadPosition(BriskoTools::CardinalDirection road, bool rightLane) const;

    // Kerb line of the corner on the road's right: along its edge, round the corner, out along
    // the right road's edge; asphalt on its left, pavement on its right.
    std::vector<engine::Vec3> KerbPoints(BriskoTools::CardinalDirection road) const;

    // Cubic handle length of a quarter circle of radius 1.
    static constexpr float kQuarterArcHandle = 0.5522847f;
};
