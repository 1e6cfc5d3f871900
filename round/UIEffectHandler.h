// Colour effects on the in-round score text. The effects are not part of this class yet: the text
// keeps its colour.
#pragma once
#include "engine/math/Math.h"

class UIEffectHandler {
  public:
    static void TriggerPulse(const engine::Color& colour) { (void)colour; }
    static void ResetColour(bool instantly, bool gameOverVersion) {
        (void)instantly;
        (void)gameOverVersion;
    }
};
