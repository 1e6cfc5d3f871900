// The shared motion of the hopping emergency actors: once a short start delay has passed, while its car
// moves or still approaches, the component's own object (a visual child of the car) rises and falls
// on a sine; a landing is where the height changes sign. Landing sounds and hooks belong to an
// emergency in play; at rest the object sinks back to its height.
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace BriskoTools {
class BriskoCar_Reference;
class BriskoCar_Root;
}  // namespace BriskoTools
namespace QvLib {
class SFXGroup;
}
class Zorvik_InputController;

class HopperBase : public engine::Component {
  public:
    engine::Handle<BriskoTools::BriskoCar_Reference> CarReference;
    std::shared_ptr<const QvLib::SFXGroup> hopSFX;
    float hopHeight = 0.5f;
    float hopSpeed = 0.5f;
    float initialHeight = 0.0f;
    float prevHeight = 0.0f;
    float timer = 0.0f;
    bool enabled = false;
    engine::Handle<Zorvik_InputController> inputController;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    // The car's state and the round's: whether the hop runs this frame, and whether a landing counts.
    bool Active() const;
    static bool EmergencyInPlay();
    BriskoTools::BriskoCar_Root* Car() const;

  protected:
    // The wait before the hop may start.
    virtual float StartDelay() const;
    virtual float Height(float t) const { return hopHeight * std::sin(t * hopSpeed); }
    virtual engine::Vec3 RestPosition(float h) const { return engine::Vec3(0.0f, std::fabs(h) + initialHeight, 0.0f); }
    virtual void OnLanding() {}
    virtual void ActiveMotion(float h, float dt) { (void)h, (void)dt; }
    virtual void InactiveMotion(float dt) { (void)dt; }
    void PlayHop() const;

  private:
    engine::Routine EnableAfter(float seconds);
};
