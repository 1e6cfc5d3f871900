// A car's two front lamps: the turn indicator of the side the car will turn to, growing from a third of
// its size to full once a period, or the police siren, swapping red and blue once a period.
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/car/IndicatorState.h"

namespace engine {
class Mesh;
class MeshVisual;
struct Contact;
}  // namespace engine

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_LightIndicators : public engine::Component {
  public:
    static constexpr float kSmallestBlink = 0.33f;

    // A police car: whatever it is given, it shows the siren.
    bool useSirenLights = false;
    // Without front lights the lamps never show.
    bool enableFrontLights = true;
    // Each renderer carries its own mesh, swapped between the two below.
    engine::Handle<engine::MeshVisual> rightRenderer;
    engine::Handle<engine::MeshVisual> leftRenderer;
    std::shared_ptr<engine::Mesh> _quadMesh;
    std::shared_ptr<engine::Mesh> _sphereMesh;
    // Lamp colours go on through property blocks, so the lamps' shared material stays as it is.
    engine::Color turnColour{1.0f, 0.6f, 0.05f, 1.0f};
    engine::Color policeBlue{0.1f, 0.35f, 1.0f, 1.0f};
    engine::Color policeRed{1.0f, 0.08f, 0.08f, 1.0f};
    // The blink period, seconds.
    float lightLength = 0.75f;

    engine::Handle<BriskoCar_Root> _root;
    IndicatorState _currentIndicatorState = IndicatorState::IS_NoIndicator;
    float _timer = 0.0f;
    bool _ping = true;
    engine::Vec3 _originalLightScale{1.0f};

    virtual void InitializeComponent(BriskoCar_Root& car);
    void SetState(IndicatorState state);
    IndicatorState GetState() const { return _currentIndicatorState; }
    bool IndicatorEnabled() const;
    void DisableIndicators() { SetState(IndicatorState::IS_NoIndicator); }
    // Blinking; stops for good once the car is dead, leaving a siren lit where it was.
    virtual void UpdateFunction(float deltaTime);
    virtual void OnCarDeath(const engine::Contact*) { SetState(IndicatorState::IS_NoIndicator); }

  private:
    // The turn lamp that blinks in the current state; nullptr for none and the siren.
    engine::MeshVisual* ActiveTurnLight() const;
    void RefreshLights();
};

}  // namespace BriskoTools
