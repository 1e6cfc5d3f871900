// Turning cars on the real crossroad: released from the centre's edge, each route's car keeps to its
// turning lane through the bend and out along the road it turns into, and never leaves the asphalt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/Body.h"
#include "tests/support/DriverTestAccess.h"
#include "tests/support/RoundFixture.h"
#include "traffic/crossroad/CrossroadLayout.h"

using BriskoTools::CardinalDirection;
using BriskoTools::VehicleTypeFlag;
using engine::Vec3;

namespace {

struct Route {
    CardinalDirection road;
    bool leftTurn;
    VehicleTypeFlag kind;
};

// Both turns from every road, with short, long, light and odd vehicles.
const Route kRoutes[] = {
    {CardinalDirection::CD_South, true, VehicleTypeFlag::VTF_RedCar},
    {CardinalDirection::CD_South, false, VehicleTypeFlag::VTF_Taxi},
    {CardinalDirection::CD_North, true, VehicleTypeFlag::VTF_Chicken},
    {CardinalDirection::CD_North, false, VehicleTypeFlag::VTF_Lorry},
    {CardinalDirection::CD_East, true, VehicleTypeFlag::VTF_Ghost},
    {CardinalDirection::CD_East, false, VehicleTypeFlag::VTF_Bus},
    {CardinalDirection::CD_West, true, VehicleTypeFlag::VTF_Reindeer},
    {CardinalDirection::CD_West, false, VehicleTypeFlag::VTF_Monster},
};

// A turning lane ends on one of the two outbound lanes of its road, with a lane and a half (2.7) of
// that road's own half on the side a car swings out to: under this, a car that swings wide still
// runs on its own side of the road, clear of the oncoming lanes and the kerb.
constexpr float kLargestOffLane = 2.5f;

class TurningCars : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
        // No emergency or rush hour comes through while the routes are driven one after another.
        mode().StopEventLoop();
    }

    // A car set up as the spawner does on a road's turning lane, left to wait at the centre's edge.
    Car* WaitingTurningCar(const Route& route) {
        Zorvik_Road& r = road(route.road);
        TrackLINE* lane = (route.leftTurn ? r.lhs_left : r.rhs_right).get();
        const engine::SceneObject* spawn = (route.leftTurn ? r.spawn_point : r.spawn_point_2).get();
        Vec3 at = lane->bezierSpline->GetPoint(0.15f);
        at.y = spawn->transform().position().y;
        Car* car = registry().SpawnVehicleAtPosition(at, spawn->transform().rotation(),
                                                     CarTemplates::Find(*world, route.kind));
        Zorvik_InputController* d = driver(*car);
        d->my_road = r;
        d->SetupTrackLine(route.leftTurn, lane, true);
        d->AddCarToCurrentRoad(*car);
        d->target_road = route.leftTurn ? crossroad().GetLeftRoadFromDirection(route.road)
                                        : crossroad().GetRightRoadFromDirection(route.road);
        EXPECT_TRUE(RunUntil([&] { return !d->IsApproachingCrossroad(); }, 30.0));
        frames(32);
        return car;
    }

    // The lane's centre line, densely sampled, running on straight past its end as the cars do
    // until they are removed.
    static std::vector<Vec3> Path(const TrackLINE& lane) {
        const BezierSpline& s = *lane.bezierSpline;
        std::vector<Vec3> points;
        for (int i = 0; i <= 2000; ++i) {
            const Vec3 p = s.ConvertPointToWorldSpace(s.GetLocalSpacePoint(static_cast<float>(i) / 2000.0f));
            points.emplace_back(p.x, 0.0f, p.z);
        }
        const Vec3 end = points.back();
        points.push_back(end + engine::math::normalized(end - points[points.size() - 2]) * 30.0f);
        return points;
    }
    static float DistanceFrom(const std::vector<Vec3>& path, const Vec3& at) {
        const Vec3 q(at.x, 0.0f, at.z);
        float best = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Vec3 ab = path[i + 1] - path[i];
            const float t = std::clamp(glm::dot(q - path[i], ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
            best = std::min(best, glm::length(q - (path[i] + ab * t)));
        }
        return best;
    }
    // The asphalt: both roads' strips, to their ends and beyond, and the centre box.
    static bool OnRoad(const Vec3& p) {
        const CrossroadLayout layout;
        const float half = layout.halfRoadWidth(), box = layout.centreHalfSize();
        return std::fabs(p.x) <= half || std::fabs(p.z) <= half || (std::fabs(p.x) <= box && std::fabs(p.z) <= box);
    }
};

TEST_F(TurningCars, KeepToTheirTurnPathAndTheRoad) {
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(testing::Message() << "road " << static_cast<int>(route.road)
                                        << (route.leftTurn ? " left" : " right") << " turn, kind "
                                        << static_cast<int>(route.kind));
        Car* car = WaitingTurningCar(route);
        Zorvik_InputController* d = driver(*car);
        const std::vector<Vec3> path = Path(*d->_myTrack);
        const engine::Handle<Car> handle(car);
        d->DoSomething(true);
        float largest = 0.0f;
        bool offRoad = false, scored = false;
        for (int i = 0; i < 64 * 15 && handle; ++i) {
            frames(1);
            if (!handle) break;
            largest = std::max(largest, DistanceFrom(path, car->transform().position()));
            offRoad = offRoad || !OnRoad(car->transform().position());
            scored = scored || d->HasScored();
        }
        EXPECT_LT(largest, kLargestOffLane);
        EXPECT_FALSE(offRoad);
        EXPECT_TRUE(scored);
        EXPECT_FALSE(handle) << "removed at the end of its lane";
        if (handle) registry().RemoveCarImmediately(car);
        road(route.road).cars_on_road.clear();
    }
}

}  // namespace

// Past the last tenth of its lane a car stops following it and is removed a second later, running
// on meanwhile. It comes there still swinging out of a bend or nudged off the lane line: it runs on
// along the lane's own direction and stays on the road.
class LaneEnd : public TurningCars {};

TEST_F(LaneEnd, ACarRunsOnAlongItsLaneUntilRemovedAndStaysOnTheRoad) {
    struct Case {
        VehicleTypeFlag kind;
        float yaw;     // degrees off the lane's direction, towards the road's edge when positive
        float offset;  // off the lane line, towards the road's edge when positive
    };
    const Case cases[] = {
        {VehicleTypeFlag::VTF_Taxi, 8.0f, 0.3f},   {VehicleTypeFlag::VTF_Ghost, 10.0f, 0.0f},
        {VehicleTypeFlag::VTF_Chicken, 6.0f, 0.5f}, {VehicleTypeFlag::VTF_Lorry, 5.0f, 0.2f},
        {VehicleTypeFlag::VTF_RedCar, -8.0f, -0.3f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(k.kind) << ", yaw " << k.yaw
                                        << ", offset " << k.offset);
        // The East road's right lane runs out along the West road's outer lane, its edge on +z.
        Car* car = SpawnCar(CardinalDirection::CD_East, false, 0.84f, k.kind);
        Zorvik_InputController* d = driver(*car);
        const std::vector<Vec3> path = Path(*d->_myTrack);
        car->transform().setPose(car->transform().position() + Vec3(0.0f, 0.0f, k.offset),
                                 engine::math::euler(Vec3(0.0f, -90.0f + k.yaw, 0.0f)));
        DriverTestAccess::_crossingState(*d) = Zorvik_InputController::CrossingState::CS_EXITING;
        DriverTestAccess::approachingCrossroad(*d) = false;
        d->ForceEngineStart(false, true);
        car->rigidbody->setVelocity(car->transform().forward() * 15.0f);
        const engine::Handle<Car> handle(car);
        float largest = 0.0f;
        bool offRoad = false;
        for (int i = 0; i < 64 * 4 && handle; ++i) {
            frames(1);
            if (!handle) break;
            largest = std::max(largest, DistanceFrom(path, car->transform().position()));
            offRoad = offRoad || !OnRoad(car->transform().position());
        }
        EXPECT_FALSE(offRoad);
        EXPECT_LT(largest, 0.8f);
        EXPECT_FALSE(handle) << "removed a second after its lane ran out";
        if (handle) registry().RemoveCarImmediately(car);
        road(CardinalDirection::CD_East).cars_on_road.clear();
    }
}
