/*
 * Turns the layout's sizes into lane, kerb and marker positions. Each path is laid out in road
 * space by chaining straights and quarter arcs in a PointList, whose take then turns the points
 * into crossroad space. Related roads come from OffsetDirection, where 1 is the left road, 2 the
 * opposite and 3 the right. Lanes and markers share laneOffset, so spawn and score points stay on
 * the lanes when the width changes.
 */
#include "traffic/crossroad/CrossroadLayout.h"

using BriskoTools::CardinalDirection;
using engine::Vec3;

namespace {

// Holds 3k + 1 points for k curves: the start, then two handles and an end for each curve, which
// begins at the end of the one before.
class PointList {
public:
    explicit PointList(Vec3 start) { pts_.push_back(start); }
    void straightTo(Vec3 end) {
        const Vec3 a = pts_.back();
        pts_.insert(pts_.end(), {a + (end - a) / 3.0f, a + (end - a) * (2.0f / 3.0f), end});
    }
    // A quarter circle from the last point, leaving along dirIn and arriving along dirOut.
    void quarterArcTo(Vec3 end, Vec3 dirIn, Vec3 dirOut, float radius) {
        const Vec3 a = pts_.back();
        // The radius is not checked against the end points, so the caller must pass one that fits
        // both. A radius of 2.1 gives a handle of about 1.16.
        const float h = CrossroadLayout::kQuarterArcHandle * radius;
        pts_.insert(pts_.end(), {a + dirIn * h, end - dirOut * h, end});
    }
    // Needs an rvalue because it turns the points in place and moves them out, leaving the list
    // spent.
    std::vector<Vec3> take(CardinalDirection road) && {
        for (Vec3& p : pts_) p = CrossroadLayout::ToWorld(road, p);
        return std::move(pts_);
    }

private:
    std::vector<Vec3> pts_;
};

using engine::math::kForward;
using engine::math::kRight;
const Vec3 kLeft = -kRight;

}  // namespace

float CrossroadLayout::reach(CardinalDirection road) const {
    return road == CardinalDirection::CD_North || road == CardinalDirection::CD_South ? verticalReach
                                                                                      : horizontalReach;
}

// The defaults give 0.9 for the inner lanes and 2.7 for the outer ones.
float CrossroadLayout::laneOffset(Lane lane) const {
    switch (lane) {
        case Lane::LhsStraight:
        case Lane::LhsLeft: return 0.5f * laneWidth;
        case Lane::RhsStraight:
        case Lane::RhsRight: return 1.5f * laneWidth;
        case Lane::CenterStraightEmergency: return 0.0f;
    }
    return 0.0f;
}

namespace {
// Quarter turns from road space: South 0, West 1, North 2, East 3.
int quarterTurns(CardinalDirection road) { return (static_cast<int>(road) + 2) % 4; }
}  // namespace

// Swapping and negating coordinates avoids trigonometric rounding. On the West road (0.9, 0, -20)
// becomes (-20, 0, -0.9).
Vec3 CrossroadLayout::ToWorld(CardinalDirection road, const Vec3& p) {
    switch (quarterTurns(road)) {
        case 1: return {p.z, p.y, -p.x};
        case 2: return {-p.x, p.y, -p.z};
        case 3: return {-p.z, p.y, p.x};
        default: return p;
    }
}

float CrossroadLayout::InboundYawDegrees(CardinalDirection road) {
    return 90.0f * static_cast<float>(quarterTurns(road));
}

engine::Quat CrossroadLayout::InboundRotation(CardinalDirection road) {
    return engine::math::euler(Vec3(0.0f, InboundYawDegrees(road), 0.0f));
}

engine::Quat CrossroadLayout::OutboundRotation(CardinalDirection road) {
    return engine::math::euler(Vec3(0.0f, InboundYawDegrees(road) + 180.0f, 0.0f));
}

CardinalDirection CrossroadLayout::LaneTarget(CardinalDirection road, Lane lane) {
    switch (lane) {
        case Lane::LhsLeft: return BriskoTools::OffsetDirection(road, 1);
        case Lane::RhsRight: return BriskoTools::OffsetDirection(road, 3);
        default: return BriskoTools::OffsetDirection(road, 2);
    }
}

std::string_view CrossroadLayout::LaneName(Lane lane) {
    switch (lane) {
        case Lane::LhsStraight: return "lhs_straight";
        case Lane::LhsLeft: return "lhs_left";
        case Lane::RhsStraight: return "rhs_straight";
        case Lane::RhsRight: return "rhs_right";
        case Lane::CenterStraightEmergency: return "center_straight_emergency";
    }
    return "lane";
}

// Each case adds two curves to the approach, so every lane has ten points and the four junctions
// that LaneModes describes.
std::vector<Vec3> CrossroadLayout::LanePoints(CardinalDirection road, Lane lane) const {
    const float h = centreHalfSize();
    const float o = laneOffset(lane);
    const float out = reach(LaneTarget(road, lane));
    PointList pts(Vec3(o, 0.0f, -reach(road)));
    pts.straightTo(Vec3(o, 0.0f, -h));
    switch (lane) {
        // With the defaults the arc turns about (-4.8, 0, -4.8) at radius 4.8 + 0.9 = 5.7, from
        // (0.9, 0, -4.8) to (-4.8, 0, 0.9).
        case Lane::LhsLeft:
            // Round the far-left corner of the box into the left road's inner outbound lane.
            pts.quarterArcTo(Vec3(-h, 0.0f, o), kForward, kLeft, h + o);
            pts.straightTo(Vec3(-out, 0.0f, o));
            break;
        // The centre is now (h, 0, -h), so the radius shrinks to 4.8 - 2.7 = 2.1.
        case Lane::RhsRight:
            // Round the near-right kerb corner into the right road's outer outbound lane.
            pts.quarterArcTo(Vec3(h, 0.0f, -o), kForward, kRight, h - o);
            pts.straightTo(Vec3(out, 0.0f, -o));
            break;
        default:
            pts.straightTo(Vec3(o, 0.0f, h));
            pts.straightTo(Vec3(o, 0.0f, out));
            break;
    }
    return std::move(pts).take(road);
}

std::vector<BezierControlPointMode> CrossroadLayout::LaneModes() {
    using M = BezierControlPointMode;
    return {M::Free, M::Aligned, M::Aligned, M::Free};
}

Vec3 CrossroadLayout::SpawnPosition(CardinalDirection road, bool rightLane) const {
    const float o = laneOffset(rightLane ? Lane::RhsStraight : Lane::LhsStraight);
    return ToWorld(road, Vec3(o, spawnHeight, -reach(road)));
}

Vec3 CrossroadLayout::ScorePosition(CardinalDirection road, bool outerLane) const {
    const float o = laneOffset(outerLane ? Lane::RhsStraight : Lane::LhsStraight);
    // The offset is negated because outbound lanes mirror the inbound ones across the centre line.
    return ToWorld(road, Vec3(-o, 0.0f, -scoreDistance));
}

Vec3 CrossroadLayout::CrossroadPosition(CardinalDirection road, bool rightLane) const {
    const float o = laneOffset(rightLane ? Lane::RhsStraight : Lane::LhsStraight);
    return ToWorld(road, Vec3(o, 0.0f, -centreHalfSize()));
}

std::vector<Vec3> CrossroadLayout::KerbPoints(CardinalDirection road) const {
    const float w = halfRoadWidth();
    const float h = centreHalfSize();
    PointList pts(Vec3(w, 0.0f, -reach(road)));
    pts.straightTo(Vec3(w, 0.0f, -h));
    // h - w equals cornerRadius, so the arc meets both straights exactly.
    pts.quarterArcTo(Vec3(h, 0.0f, -w), kForward, kRight, cornerRadius);
    pts.straightTo(Vec3(reach(BriskoTools::OffsetDirection(road, 3)), 0.0f, -w));
    return std::move(pts).take(road);
}
