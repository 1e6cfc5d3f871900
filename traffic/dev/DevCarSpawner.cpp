/*
 * Waits until the vehicle registry and the crossroad's track group both exist, then keeps one car
 * going on each lane in lanes. Every frame it walks its slots: a slot whose car handle is empty
 * gets a new car, and a car whose driver has finished the lane goes on the registry's deletion
 * queue. A lane is therefore refilled only on a later frame, once the old car has really gone. The
 * slots are built from lanes a single time, so lanes has to be filled before the first ready
 * frame; later changes to it have no effect.
 */
#include "traffic/dev/DevCarSpawner.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_LightIndicators.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/content/CarTemplates.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"
#include "traffic/dev/DevLane_InputController.h"
#include "traffic/crossroad/TrackLINE.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/crossroad/Zorvik_Road.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::CardinalDirection;
using BriskoTools::VehicleTypeFlag;
using engine::Vec3;

namespace {

// A letter's position here is cast to CardinalDirection and back, so the order must match both the
// enum and the roads array in Track.
constexpr std::string_view kRoadLetters = "NESW";

}  // namespace

std::string DevCarSpawner::LaneRef::Name() const {
    return std::string(1, kRoadLetters[static_cast<size_t>(road)]) + std::to_string(static_cast<int>(lane));
}

std::optional<std::vector<DevCarSpawner::LaneRef>> DevCarSpawner::Parse(std::string_view text, std::string* error) {
    std::vector<LaneRef> out;
    auto fail = [&](std::string why) -> std::optional<std::vector<LaneRef>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // Without a comma the rest becomes empty and the loop ends. "S0," therefore gives one
        // lane, while "S0,,N2" fails on its empty middle item.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.size() != 2) return fail("\"" + std::string(item) + "\" is not a road letter and a lane digit");
        // Lower case is accepted as well. The cast to unsigned char is needed because toupper is
        // undefined for negative char values.
        const size_t road = kRoadLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(item[0]))));
        // Other characters fall out of range too: 'A' gives 17 and '/' gives -1, so the check
        // below needs no separate digit test.
        const int lane = item[1] - '0';
        if (road == std::string_view::npos) return fail("\"" + std::string(item) + "\": the road is N, E, S or W");
        if (lane < 0 || lane >= CrossroadLayout::kLaneCount)
            return fail("\"" + std::string(item) + "\": lanes are 0-4");
        const LaneRef ref{static_cast<CardinalDirection>(road), static_cast<CrossroadLayout::Lane>(lane)};
        // Two cars started on one lane would stand inside each other.
        for (const LaneRef& seen : out)
            if (seen.road == ref.road && seen.lane == ref.lane)
                return fail("\"" + ref.Name() + "\" is given twice; each lane takes one car");
        out.push_back(ref);
    }
    if (out.empty()) return fail("no lanes given");
    return out;
}

bool DevCarSpawner::ready() const {
    return VehicleManager::Instance() && engine::Scene::findFirst<BriskoTools::CrossroadTrackGroup>();
}

void DevCarSpawner::onFrame() {
    // The first cars are looked at from the next frame on, as this branch returns either way.
    if (!spawned_) {
        if (ready()) SpawnAll();
        return;
    }
    VehicleManager* registry = VehicleManager::Instance();
    if (!registry) return;
    for (Slot& slot : slots_) {
        BriskoCar_Root* car = slot.car.get();
        // The handle is empty when the car has been removed or when the last Spawn failed, so a
        // failed lane is tried again each frame.
        if (!car) {
            Spawn(slot);
            continue;
        }
        auto* driver = dynamic_cast<DevLane_InputController*>(car->inputController.get());
        // queued stays set until the slot's next car, which keeps a car that is still waiting for
        // removal from being queued again every frame.
        if (!slot.queued && driver && driver->LaneDone()) {
            registry->deletion_queue.emplace_back(car->object());
            slot.queued = true;
        }
    }
}

void DevCarSpawner::SpawnAll() {
    spawned_ = true;
    int kind = 1;
    for (const LaneRef& ref : lanes) {
        slots_.push_back({ref, {}, kind, false});
        // Runs through 1 to count - 1 and wraps, never giving 0. With a count of 5 the lanes get
        // 1, 2, 3, 4, 1.
        kind = kind % (BriskoTools::kVehicleTypeFlagCount - 1) + 1;
    }
    // Spawning waits until slots_ has stopped growing, so the references handed to Spawn cannot be
    // invalidated by a push_back.
    for (Slot& slot : slots_) Spawn(slot);
}

TrackLINE* DevCarSpawner::Track(const LaneRef& ref) const {
    auto* group = engine::Scene::findFirst<BriskoTools::CrossroadTrackGroup>();
    if (!group) return nullptr;
    const engine::Handle<Zorvik_Road> roads[] = {group->NorthRoad, group->EastRoad, group->SouthRoad, group->WestRoad};
    const Zorvik_Road* road = roads[static_cast<size_t>(ref.road)].get();
    if (!road) return nullptr;
    switch (ref.lane) {
        case CrossroadLayout::Lane::LhsStraight:
            return road->lhs_straight.get();
        case CrossroadLayout::Lane::LhsLeft:
            return road->lhs_left.get();
        case CrossroadLayout::Lane::RhsStraight:
            return road->rhs_straight.get();
        case CrossroadLayout::Lane::RhsRight:
            return road->rhs_right.get();
        case CrossroadLayout::Lane::CenterStraightEmergency:
            return road->center_straight_emergency.get();
    }
    return nullptr;
}

// As the spawner of the round signals: the turning lanes blink to their side.
BriskoTools::IndicatorState DevCarSpawner::LaneIndicator(CrossroadLayout::Lane lane) {
    switch (lane) {
        case CrossroadLayout::Lane::LhsLeft: return BriskoTools::IndicatorState::IS_LeftIndicator;
        case CrossroadLayout::Lane::RhsRight: return BriskoTools::IndicatorState::IS_RightIndicator;
        default: return BriskoTools::IndicatorState::IS_NoIndicator;
    }
}

void DevCarSpawner::Spawn(Slot& slot) {
    VehicleManager* registry = VehicleManager::Instance();
    TrackLINE* track = Track(slot.ref);
    if (!registry || !track) {
        engine::Log::error("[DevSpawn] Lane " + slot.ref.Name() + " is not on the crossroad; no car there.");
        slot.car.reset();
        return;
    }
    Vec3 start, dir;
    track->GetPointOnSpline(0.0f, start, dir);
    const auto kind = static_cast<VehicleTypeFlag>(slot.nextKind);
    // Advanced before the outcome is known, so a spawn that returns no car still moves the lane on
    // to the next kind. Each lane keeps its own count: one that began with kind 2 continues with
    // 3.
    slot.nextKind = slot.nextKind % (BriskoTools::kVehicleTypeFlagCount - 1) + 1;
    // The lane direction is flattened to the ground plane, so a sloping start does not pitch the
    // car.
    BriskoCar_Root* car = registry->SpawnVehicleAtPosition(start, engine::math::looking(Vec3(dir.x, 0.0f, dir.z)),
                                                           CarTemplates::Find(engine::World::current(), kind));
    slot.car = car;
    slot.queued = false;
    if (!car) return;
    // The template's own traffic driver is destroyed so that it does not steer alongside the
    // development driver added next.
    if (auto* traffic = dynamic_cast<Zorvik_InputController*>(car->inputController.get())) engine::destroy(*traffic);
    auto& driver = car->object().add<DevLane_InputController>();
    // Lane and throttle are filled in before InitializeComponent, so the driver is complete by the
    // time it is attached to the car.
    driver.lane = *track;
    driver.throttle = throttle;
    if (auto* motion = car->motion.get()) motion->UpdateIO_Controller(&driver);
    driver.InitializeComponent(*car);
    if (auto* lights = car->lightIndicators.get()) lights->SetState(LaneIndicator(slot.ref.lane));
}

void DevCarSpawner::LogScreenPositions() const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    for (const Slot& slot : slots_) {
        const BriskoCar_Root* car = slot.car.get();
        if (!car) continue;
        // A car without this part is still logged, with VTF_None as its kind.
        const auto* feedback = car->visualFeedback.get();
        const Vec3 s = cam->worldToScreen(car->transform().position());
        engine::Log::info(
            "[DevSpawn] " +
            std::string(BriskoTools::ToString(feedback ? feedback->vehicleTypeFlag : VehicleTypeFlag::VTF_None)) +
            " on " + slot.ref.Name() + " at screen (" + engine::text::floatText(s.x) + ", " +
            engine::text::floatText(s.y) + ")");
    }
}
