// The player's taps in the round: a ray from the main camera into the cars and the ground (a car is
// sent on or stopped, the conductor points) and into the pick-ups (collected).
#pragma once
#include "engine/math/Math.h"

namespace BriskoTools {
class BriskoCar_Root;
}
class GameMode_Zorvik;

class TapInput {
  public:
    using Car = BriskoTools::BriskoCar_Root;

    // The first touch just began: true and its position, else false and zero.
    static bool BeganInput(engine::Vec2& pos);
    void TouchPointing(GameMode_Zorvik& mode);
    void ScreenRayFeedback(GameMode_Zorvik& mode, const engine::Vec2& screenPoint, bool freshTap);
    bool CheckCollectableFeedback(const GameMode_Zorvik& mode, const engine::Vec2& screenPoint);

    // The point is over an interface button.
    static bool OverButton(const engine::Vec2& screenPoint);

  private:
    void TapOnCar(GameMode_Zorvik& mode, Car& car, bool freshTap);
};
