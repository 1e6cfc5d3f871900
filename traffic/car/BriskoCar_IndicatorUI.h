// The toolkit's base of a car's indicator bubble: it remembers its car and starts hidden. The game's own
// bubble derives from it; this base does nothing each frame.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/car/VisibleState.h"

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_IndicatorUI : public engine::Component {
public:
    engine::Handle<BriskoCar_Root> myCar;
    VisibleState visibleState = VisibleState::VS_None;

    virtual void InitializeComponent(BriskoCar_Root& car);
    virtual void UpdateFunction(float) {}
    // Gives the held bubble image back; this base never holds one.
    virtual void ReturnIndicatorToPool() {}
    // Turns the held bubble image with the device; this base never holds one.
    virtual void OnUpdateDeviceRotation(int) {}
};

}  // namespace BriskoTools
