// Development traffic (the --spawn flag): puts one car at the start of each named lane, of each kind in
// turn, driven by the lane-following development driver; a car that reaches its lane's end is queued
// for removal and a car of the next kind starts over on that lane. Lives across the scene load and
// waits for the crossroad and the vehicle registry.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/crossroad/CardinalDirection.h"
#include "traffic/crossroad/CrossroadLayout.h"
#include "traffic/car/IndicatorState.h"
#include "traffic/VehicleTypeFlag.h"

namespace BriskoTools {
class BriskoCar_Root;
}
class TrackLINE;

class DevCarSpawner : public engine::Component {
public:
    struct LaneRef {
        BriskoTools::CardinalDirection road = BriskoTools::CardinalDirection::CD_South;
        CrossroadLayout::Lane lane = CrossroadLayout::Lane::LhsStraight;
        // "S0", as on the command line.
        std::string Name() const;
    };

    // "S0,N2,E1": a road letter (N, E, S, W) and a lane index 0-4 per entry, each lane at most once (so at
    // most every lane that exists); nullopt and a reason on error.
    static std::optional<std::vector<LaneRef>> Parse(std::string_view text, std::string* error = nullptr);

    std::vector<LaneRef> lanes;
    float throttle = 0.5f;

    void onFrame() override;
    // One dev log line per live car: its kind, lane and where the main camera shows it.
    void LogScreenPositions() const;
    // The turn lanes show their side's indicator, the others none.
    static BriskoTools::IndicatorState LaneIndicator(CrossroadLayout::Lane lane);

private:
    struct Slot {
        LaneRef ref;
        engine::Handle<BriskoTools::BriskoCar_Root> car;
        int nextKind = 1;
        bool queued = false;
    };
    bool ready() const;
    void SpawnAll();
    void Spawn(Slot& slot);
    TrackLINE* Track(const LaneRef& ref) const;

    std::vector<Slot> slots_;
    bool spawned_ = false;
};
