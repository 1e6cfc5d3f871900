// A development scene, "Queue": the game scene in play with the South road's two lanes queued as full
// as the spawner lets them of mixed vehicles, each started at its lane's start and left to creep up
// behind the one ahead; the drivers run from angry at the front to calm at the back, so the bubbles
// show their faces. To look at queues and bubbles from the player's point of view.
#pragma once
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "traffic/VehicleTypeFlag.h"

namespace BriskoTools {
class BriskoCar_Root;
}
class Zorvik_Road;

class QueueCheckScene : public engine::Component {
  public:
    static constexpr const char* kName = "Queue";
    static void Build(engine::World& world);
    static void Register();

    void onFrame() override;

  private:
    BriskoTools::BriskoCar_Root* SpawnAtLaneStart(Zorvik_Road& road, bool left, BriskoTools::VehicleTypeFlag kind);
    void StartPlay();
    void SetTempers();

    std::array<size_t, 2> _next{0, 0};
    std::vector<engine::Handle<BriskoTools::BriskoCar_Root>> _cars;
    bool _playing = false;
    bool _tempersSet = false;
    float _sinceLast = 0.0f;
};
