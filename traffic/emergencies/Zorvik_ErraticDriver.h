// A swerving driver: every few seconds, while its car is inside the crossroad's centre, it jumps to the
// other straight lane of its road with skid marks and, now and then, a honk.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

class Zorvik_InputController;

class Zorvik_ErraticDriver : public engine::Component {
  public:
    float min = 1.0f;
    float max = 2.0f;
    bool beepOnLaneChange = true;
    float beepChance = 0.5f;
    engine::Handle<Zorvik_InputController> _inputController;

    void onFirstFrame() override;
    // One attempt: a lane change when the car is alive and inside the centre.
    void TrySwerve();

  private:
    engine::Routine Swerving();
};
