// Makes an animal pause now and then while it crosses the centre: every few seconds inside the centre
// it stops, and a moment later it walks on. Nothing happens while the round is timed out.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace BriskoTools {
class BriskoCar_Reference;
class BriskoCar_Root;
}  // namespace BriskoTools
class Zorvik_InputController;

class AnimalHopStopper : public engine::Component {
  public:
    engine::Handle<BriskoTools::BriskoCar_Reference> reference;
    engine::Handle<Zorvik_InputController> inputController;
    bool enableStopsMovementAfterSeconds = false;
    float stopsMovementAfterSeconds = 1.0f;
    float stopsMovementForSeconds = 0.5f;
    float timer = 1.0f;
    // Declared for the editor, read by nothing.
    bool changesLane = false;
    int changeLaneAfterXHops = 3;
    int _hopCount = 0;
    bool stopsMovement = false;
    int stopMovementAfterXHops = 3;

    void onFirstFrame() override;
    void onFrame() override;
    // Called by the hoppers on a landing; it does nothing.
    void OnHopLand() {}

    static bool RoundTimedOut();
    BriskoTools::BriskoCar_Root* Car() const;

  private:
    engine::Routine ReleaseLater(float seconds);
};
