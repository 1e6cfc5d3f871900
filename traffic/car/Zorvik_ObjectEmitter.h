// Drops pick-ups from a car: on a timer while the car crosses the crossroad's centre, or (tap mode) by
// chance when the player first sends the car on. Now and then the drop is the rare variant, up to a
// count; the coin skill drops more often and allows one more rare drop.
#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {
class SceneObject;
}
namespace QvLib {
class SFXGroup;
}
class Zorvik_InputController;

class Zorvik_ObjectEmitter : public engine::Component {
  public:
    engine::Handle<Zorvik_InputController> _inputController;
    std::shared_ptr<const QvLib::SFXGroup> emissionSFX;
    engine::Handle<engine::SceneObject> emmittedObject;
    engine::Handle<engine::SceneObject> emitterLocator;
    float minTimeBetween = 1.0f;
    float maxTimeBetween = 1.5f;
    bool HasRareVariant = true;
    float rareObjectChance = 0.1f;
    engine::Handle<engine::SceneObject> emmittedRareObject;
    // No limit while 0 or below.
    int maximumRareDropCount = -1;
    int _currentRareDropCount = 0;
    bool triggerOnTap = false;
    float tapChance = 0.33f;
    float forceMultiplier = 1.0f;

    void onFirstFrame() override;
    // The car was started by the player for the first time.
    void OnTap();
    // One pick-up now; nullptr when none is dropped.
    engine::SceneObject* _SpawnObject();

  private:
    engine::Routine TimedDrops();
};
