// A car's turn indicators or police siren lights: which state they show. Drawing and blinking the lights
// is not part of this class yet; it keeps the state the spawner, the driver and the hub set and ask.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/IndicatorState.h"

namespace engine {
struct Contact;
}

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_LightIndicators : public engine::Component {
public:
    bool useSirenLights = false;
    bool enableFrontLights = true;
    float lightLength = 0.75f;
    engine::Handle<BriskoCar_Root> _root;
    IndicatorState _currentIndicatorState = IndicatorState::IS_NoIndicator;

    virtual void InitializeComponent(BriskoCar_Root& car);
    // Stores the state the lights can show: none without front lights, the siren on a police car.
    void SetState(IndicatorState state);
    IndicatorState GetState() const { return _currentIndicatorState; }
    bool IndicatorEnabled() const;
    void DisableIndicators() { SetState(IndicatorState::IS_NoIndicator); }
    virtual void UpdateFunction(float deltaTime);
    virtual void OnCarDeath(const engine::Contact*) { SetState(IndicatorState::IS_NoIndicator); }
};

}  // namespace BriskoTools
