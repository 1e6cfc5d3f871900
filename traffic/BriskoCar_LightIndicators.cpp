/*
 * Decides which light state a car shows: set-up, death and outside requests pass through SetState,
 * which may replace the state before storing it.
 */
#include "traffic/BriskoCar_LightIndicators.h"

#include "traffic/BriskoCar_Root.h"

namespace BriskoTools {

void BriskoCar_LightIndicators::InitializeComponent(BriskoCar_Root& car) {
    _root = car;
    SetState(IndicatorState::IS_NoIndicator);
}

void BriskoCar_LightIndicators::SetState(IndicatorState state) {
    // The order matters: disabled front lights beat the siren, and the siren beats requests, even
    // one for no indicator.
    if (!enableFrontLights)
        state = IndicatorState::IS_NoIndicator;
    else if (useSirenLights)
        state = IndicatorState::IS_PoliceIndicator;
    _currentIndicatorState = state;
}

bool BriskoCar_LightIndicators::IndicatorEnabled() const {
    return _currentIndicatorState == IndicatorState::IS_RightIndicator ||
           _currentIndicatorState == IndicatorState::IS_LeftIndicator;
}

void BriskoCar_LightIndicators::UpdateFunction(float) {}

}  // namespace BriskoTools
