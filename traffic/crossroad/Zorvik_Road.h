// One approach road of the crossroad: its side, its five lanes, its spawn and score markers and the
// ordinary cars that entered on it and have not left it yet.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/crossroad/CardinalDirection.h"

namespace engine {
class SceneObject;
}
namespace BriskoTools {
class BriskoCar_Root;
}
class TrackLINE;

class Zorvik_Road : public engine::Component {
public:
    // Editor-set side; copied into direction on the first frame.
    int NESW = 0;
    BriskoTools::CardinalDirection direction = BriskoTools::CardinalDirection::CD_North;

    // Left lane's spawn marker; its forward is the road's straight-ahead direction.
    engine::Handle<engine::SceneObject> spawn_point;
    // Right lane's spawn marker.
    engine::Handle<engine::SceneObject> spawn_point_2;
    // A car whose target is this road scores within kScoreRadius of either.
    engine::Handle<engine::SceneObject> score_point;
    engine::Handle<engine::SceneObject> score_point_2;
    // Editor data: where the inbound lanes meet the centre, and the straight-on road.
    engine::Handle<engine::SceneObject> crossroad_point;
    engine::Handle<engine::SceneObject> crossroad_point_2;
    engine::Handle<Zorvik_Road> target_road;
    bool is_blocking_traffic = true;

    // Ordinary cars only; emergency cars are never listed.
    std::vector<engine::Handle<BriskoTools::BriskoCar_Root>> cars_on_road;

    engine::Handle<TrackLINE> lhs_straight;
    engine::Handle<TrackLINE> lhs_left;
    engine::Handle<TrackLINE> rhs_straight;
    engine::Handle<TrackLINE> rhs_right;
    engine::Handle<TrackLINE> center_straight_emergency;

    static constexpr float kScoreRadius = 2.0f;

    void onFirstFrame() override;
};
