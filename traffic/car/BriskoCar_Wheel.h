// One wheel of a car: which corner it is and whether the motor pushes through it and the steering yaws it.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/car/WheelIdentifier.h"

namespace BriskoTools {

class BriskoCar_Suspension;

class BriskoCar_Wheel : public engine::Component {
public:
    // When empty at creation: the suspension on the same object.
    engine::Handle<BriskoCar_Suspension> suspension;
    WheelIdentifier identifier = WheelIdentifier::WI_FrontLeft;
    int axleNumber = 0;
    bool is_motor = false;
    bool is_steering = false;

    void onCreated() override;
};

}  // namespace BriskoTools
