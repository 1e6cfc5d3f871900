// Queues on the real crossroad: cars of mixed kinds fill both lanes of a road at the spawn gaps the
// difficulty curve gives and wait at the centre's edge behind each other. Held, each stands square
// on its lane line, and none has touched another on the way in.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "tests/support/RoundFixture.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/crossroad/CrossroadLayout.h"

using BriskoTools::CardinalDirection;
using BriskoTools::VehicleTypeFlag;
using engine::Vec3;
using Patience = SettingsMenu::PatienceSetting;

namespace {

// Every touch of two queued cars, by object id.
std::set<std::pair<int32_t, int32_t>>* g_touches = nullptr;

struct TouchWatch : engine::Component {
    void onContactBegin(const engine::Contact& c) override {
        const auto* other = BriskoTools::BriskoCar_Reference::Resolve(c.otherObject.get());
        if (!g_touches || !other || &other->object() == &object()) return;
        const int32_t a = object().id(), b = other->object().id();
        g_touches->insert({std::min(a, b), std::max(a, b)});
    }
};

struct QueueCase {
    const char* name;
    std::vector<VehicleTypeFlag> left, right;  // front first
};

// Long behind short, short behind long, wide beside wide, light beside heavy.
const QueueCase kQueues[] = {
    {"chicken bus lorry | lorry car monster",
     {VehicleTypeFlag::VTF_Chicken, VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Lorry},
     {VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_RedCar, VehicleTypeFlag::VTF_Monster}},
    {"buses and a reindeer | chicken lorry bus",
     {VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Reindeer},
     {VehicleTypeFlag::VTF_Chicken, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_Bus}},
    {"monster time machine taxi | ghost truck lorry",
     {VehicleTypeFlag::VTF_Monster, VehicleTypeFlag::VTF_TimeMachine, VehicleTypeFlag::VTF_Taxi},
     {VehicleTypeFlag::VTF_Ghost, VehicleTypeFlag::VTF_Truck, VehicleTypeFlag::VTF_Lorry}},
};

struct Nudge {
    float aside, yaw;
};
const Nudge kNudges[] = {{0.3f, 4.0f}, {0.15f, 0.0f}, {0.1f, 1.5f}};

// The spawn gaps of the difficulty curve: its densest, a middle one and its easiest.
const float kGaps[] = {0.25f, 1.0f, 2.75f};

// Side by side the widest kinds leave a tenth of a unit between them on lanes 1.8 apart: a held
// car stands within a few hundredths of its lane line and nearly square on it.
constexpr float kLargestOffLine = 0.06f;
constexpr float kLargestYawDegrees = 0.75f;

class Queues : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
        mode().StopEventLoop();
        // Nobody drives off before the whole queue stands.
        settings->_patienceSetting = Patience::PS_NONE;
        g_touches = &touches;
    }
    void TearDown() override { g_touches = nullptr; }

    // Like the spawner: a lane's next car at the lane's start once the gap has passed and the one
    // before it has cleared the start.
    void FillSouth(const QueueCase& q, float gap) {
        const std::vector<VehicleTypeFlag>* kinds[2] = {&q.left, &q.right};
        size_t next[2] = {0, 0};
        Car* last[2] = {nullptr, nullptr};
        float since[2] = {gap, gap};
        for (int i = 0; i < 64 * 30 && (next[0] < kinds[0]->size() || next[1] < kinds[1]->size()); ++i) {
            for (int lane = 0; lane < 2; ++lane) {
                since[lane] += 1.0f / 64.0f;
                if (next[lane] >= kinds[lane]->size() || since[lane] < gap) continue;
                const Vec3 start = road(CardinalDirection::CD_South).spawn_point->transform().position();
                if (last[lane] && glm::length(last[lane]->transform().position() - start) <
                                      SpawnManager::kSpawnClearance)
                    continue;
                Car* car = SpawnCar(CardinalDirection::CD_South, lane == 0, 0.0f, (*kinds[lane])[next[lane]]);
                // Nudged off its line, away from the lane beside it, as a car brushed by the traffic is.
                const Nudge& n = kNudges[next[lane]++ % std::size(kNudges)];
                const float away = lane == 0 ? -1.0f : 1.0f;
                car->transform().setPose(car->transform().position() + Vec3(away * n.aside, 0.0f, 0.0f),
                                         engine::math::euler(Vec3(0.0f, away * n.yaw, 0.0f)));
                last[lane] = car;
                last[lane]->object().add<TouchWatch>();
                queue.push_back(last[lane]);
                since[lane] = 0.0f;
            }
            frames(1);
        }
    }
    bool AllHeld() const {
        for (Car* car : queue)
            if (glm::length(car->rigidbody->velocity()) > 0.02f) return false;
        return true;
    }

    std::vector<Car*> queue;
    std::set<std::pair<int32_t, int32_t>> touches;
};

TEST_F(Queues, HeldCarsStandSquareOnTheirLaneLineWithoutTouching) {
    for (const QueueCase& q : kQueues)
        for (const float gap : kGaps) {
            SCOPED_TRACE(testing::Message() << q.name << ", gap " << gap);
            FillSouth(q, gap);
            ASSERT_EQ(queue.size(), q.left.size() + q.right.size());
            frames(64);
            EXPECT_TRUE(RunUntil([&] { return AllHeld(); }, 40.0)) << "the queue never came to rest";
            frames(64);
            for (Car* car : queue) {
                const Zorvik_InputController* d = driver(*car);
                const Vec3 p = car->transform().position(), f = car->transform().forward();
                const float line = d->_myTrack->bezierSpline->GetPoint(0.0f).x;
                EXPECT_LT(std::fabs(p.x - line), kLargestOffLine) << car->object().name() << " at z " << p.z;
                EXPECT_LT(engine::math::angleDeg(f, Vec3(0.0f, 0.0f, 1.0f)), kLargestYawDegrees)
                    << car->object().name() << " at z " << p.z;
                EXPECT_TRUE(d->IsApproaching() && !d->IsReleased()) << car->object().name() << " still waits";
            }
            EXPECT_TRUE(touches.empty()) << touches.size() << " pairs of queued cars touched";
            for (Car* car : queue) registry().RemoveCarImmediately(car);
            road(CardinalDirection::CD_South).cars_on_road.clear();
            queue.clear();
            touches.clear();
            frames(2);
        }
}

// An emergency clears its road of the cars the player cannot see. The third car of a full queue
// stands at the screen's edge: with its middle just out of view but its nose in, it stays.
TEST_F(Queues, AClearedRoadKeepsAQueuedCarWhoseNoseIsInView) {
    const QueueCase q{"taxi truck monster | car lorry monster",
                      {VehicleTypeFlag::VTF_Taxi, VehicleTypeFlag::VTF_Truck, VehicleTypeFlag::VTF_Monster},
                      {VehicleTypeFlag::VTF_RedCar, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_Monster}};
    FillSouth(q, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return AllHeld(); }, 40.0));
    const engine::Camera& cam = *engine::Camera::main();
    auto inView = [&](const Vec3& p) {
        const Vec3 v = cam.worldToViewport(p);
        return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
    };
    Car* edge = queue[4];  // the left lane's monster
    ASSERT_FALSE(inView(edge->transform().position())) << "its middle is out of view";
    ASSERT_TRUE(inView(driver(*edge)->frontLocator->transform().position())) << "its nose shows";
    Car* hidden = queue[5];  // the right lane's monster, behind the long lorry
    ASSERT_FALSE(inView(driver(*hidden)->frontLocator->transform().position()));
    const engine::Handle<Car> edgeH(edge), hiddenH(hidden);
    mode().Events().DeleteCarsOnRoad(road(CardinalDirection::CD_South));
    frames(1);
    EXPECT_TRUE(edgeH) << "a car partly in view stays";
    EXPECT_FALSE(hiddenH) << "a car wholly out of view is taken off the road";
    EXPECT_EQ(road(CardinalDirection::CD_South).cars_on_road.size(), 5u);
}

// A long vehicle turning off its road passes the car waiting at the centre's edge on the lane beside
// it, and keeps to the asphalt. Turning about its middle as soon as that was inside the centre, a
// lorry or a bus swung its tail, still beside the waiting car, into it: to the right on a left turn,
// to the left on the tight right turn. With nobody tapping, the car beside may run out of patience
// a moment before or after the turning one and set off too: driving in past the turning car's tail,
// which swings across its lane, it was struck by it.
TEST_F(Queues, ALongVehicleTurningMissesTheCarWaitingOnTheLaneBeside) {
    struct Turn {
        CardinalDirection road;
        bool leftTurn;
        VehicleTypeFlag kind, waiting;
        // Both give up waiting, the car beside this many seconds after the turning one (before it
        // when negative); without, the turning car is tapped and the other waits for good.
        std::optional<float> besideGivesUpAfter;
        bool besideTurns = false;  // off its road the other way
    };
    std::vector<Turn> turns = {
        {CardinalDirection::CD_East, true, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_Ghost},
        {CardinalDirection::CD_South, true, VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Ghost},
        {CardinalDirection::CD_West, true, VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Ghost},
        {CardinalDirection::CD_North, true, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_Ghost},
        {CardinalDirection::CD_South, false, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_RedCar},
        {CardinalDirection::CD_East, false, VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Taxi},
        {CardinalDirection::CD_North, false, VehicleTypeFlag::VTF_Monster, VehicleTypeFlag::VTF_Bus},
        {CardinalDirection::CD_West, false, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_Monster},
        {CardinalDirection::CD_North, false, VehicleTypeFlag::VTF_Bus, VehicleTypeFlag::VTF_Lorry},
    };
    const Turn bothGiveUp[] = {
        {CardinalDirection::CD_East, false, VehicleTypeFlag::VTF_Truck, VehicleTypeFlag::VTF_Bus},
        {CardinalDirection::CD_South, false, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_Bus},
        {CardinalDirection::CD_West, true, VehicleTypeFlag::VTF_Monster, VehicleTypeFlag::VTF_Lorry},
        {CardinalDirection::CD_North, false, VehicleTypeFlag::VTF_Lorry, VehicleTypeFlag::VTF_Monster, {}, true},
    };
    for (const Turn& t : bothGiveUp)
        for (const float after : {-0.5f, -0.25f, -0.1f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f}) {
            turns.push_back(t);
            turns.back().besideGivesUpAfter = after;
        }
    const CrossroadLayout layout;
    auto onRoad = [&](const Vec3& p) {
        const float half = layout.halfRoadWidth(), box = layout.centreHalfSize();
        return std::fabs(p.x) <= half || std::fabs(p.z) <= half ||
               (std::fabs(p.x) <= box && std::fabs(p.z) <= box);
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(testing::Message()
                     << "road " << static_cast<int>(t.road) << (t.leftTurn ? " left" : " right")
                     << " turn, kind " << static_cast<int>(t.kind) << " past kind "
                     << static_cast<int>(t.waiting) << (t.besideTurns ? " turning" : "")
                     << ", which gives up after " << t.besideGivesUpAfter.value_or(INFINITY));
        Zorvik_Road& r = road(t.road);
        Car* waiting = SpawnCar(t.road, !t.leftTurn, 0.15f, t.waiting);
        if (t.besideTurns) {
            driver(*waiting)->SetupTrackLine(!t.leftTurn, (t.leftTurn ? r.rhs_right : r.lhs_left).get(),
                                             true);
            driver(*waiting)->target_road = t.leftTurn ? crossroad().GetRightRoadFromDirection(t.road)
                                                       : crossroad().GetLeftRoadFromDirection(t.road);
        }
        TrackLINE* lane = (t.leftTurn ? r.lhs_left : r.rhs_right).get();
        Car* turning = SpawnCar(t.road, t.leftTurn, 0.15f, t.kind);
        Zorvik_InputController* d = driver(*turning);
        d->SetupTrackLine(t.leftTurn, lane, true);
        d->target_road = t.leftTurn ? crossroad().GetLeftRoadFromDirection(t.road)
                                    : crossroad().GetRightRoadFromDirection(t.road);
        for (Car* car : {waiting, turning}) {
            car->object().add<TouchWatch>();
            queue.push_back(car);
        }
        ASSERT_TRUE(RunUntil([&] { return !d->IsApproachingCrossroad() && AllHeld(); }, 30.0));
        const Vec3 held = waiting->transform().position();
        const engine::Handle<Car> turner(turning), beside(waiting);
        // Each gives up at its moment: frame 0 is the turning car's.
        const float after = t.besideGivesUpAfter.value_or(0.0f);
        const int first = std::min(0, static_cast<int>(after * 64.0f));
        bool offRoad = false, scored = false;
        for (int i = first; i < 64 * 12 && turner; ++i) {
            if (i == 0 && !t.besideGivesUpAfter) d->DoSomething(true);
            if (i == 0 && t.besideGivesUpAfter) d->SetCurrentPatience(0.0f);
            if (t.besideGivesUpAfter && i == static_cast<int>(after * 64.0f) && beside)
                driver(*waiting)->SetCurrentPatience(0.0f);
            frames(1);
            if (!turner) break;
            offRoad = offRoad || !onRoad(turning->transform().position());
            scored = scored || d->HasScored();
        }
        EXPECT_TRUE(touches.empty()) << "the turning car touched the one beside";
        EXPECT_FALSE(offRoad);
        EXPECT_TRUE(scored) << "it reached the road it turned into";
        if (!t.besideGivesUpAfter) {
            EXPECT_LT(glm::length(waiting->transform().position() - held), 0.02f)
                << "the waiting car was not moved";
            EXPECT_TRUE(driver(*waiting)->IsApproaching() && !driver(*waiting)->IsReleased());
        }
        if (beside) registry().RemoveCarImmediately(waiting);
        if (turner) registry().RemoveCarImmediately(turning);
        r.cars_on_road.clear();
        queue.clear();
        touches.clear();
        frames(2);
    }
}

}  // namespace
