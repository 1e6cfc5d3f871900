// Makes a car stutter across the centre: it stops and starts again every one to two seconds. Its
// template carries it disabled; it switches itself on a moment after the car appears. Nothing happens
// while the round is timed out.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace BriskoTools {
class BriskoCar_Reference;
class BriskoCar_Root;
}  // namespace BriskoTools
class Zorvik_InputController;

class StartStopper : public engine::Component {
  public:
    engine::Handle<BriskoTools::BriskoCar_Reference> CarReference;
    engine::Handle<Zorvik_InputController> inputController;
    float timer = 0.0f;
    float targetTimer = 0.0f;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    BriskoTools::BriskoCar_Root* Car() const;

  private:
    engine::Routine EnableAfter(float seconds);
};
