// The toolkit's base of a car's indicator bubble: it remembers its car, starts hidden, and owns the
// pooled picture it holds. The game's own bubble derives from it; this base does nothing each frame.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/car/VisibleState.h"

class IndicatorImage;

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_IndicatorUI : public engine::Component {
public:
    engine::Handle<BriskoCar_Root> myCar;
    engine::Handle<IndicatorImage> instanceOfIndicator;
    VisibleState visibleState = VisibleState::VS_None;

    virtual void InitializeComponent(BriskoCar_Root& car);
    virtual void UpdateFunction(float) {}
    // The held picture is hidden, reset for its next car and given up.
    void ReturnIndicatorToPool();
    // Turns the held picture upright for the device's orientation.
    void OnUpdateDeviceRotation(int orientation);
    // A car destroyed while holding a picture frees it without resetting it; its next user resets it.
    void onDestroyed() override;
};

}  // namespace BriskoTools
