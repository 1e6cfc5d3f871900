/*
 * Looks after the pooled picture a car holds for its indicator bubble. The methods that touch the
 * picture look it up through the handle first, so a car holding none passes through them unharmed,
 * and both ways of giving it up end by emptying the handle.
 */
#include "traffic/car/BriskoCar_IndicatorUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/IndicatorImage.h"

namespace BriskoTools {

void BriskoCar_IndicatorUI::InitializeComponent(BriskoCar_Root& car) {
    myCar = car;
    visibleState = VisibleState::VS_None;
}

void BriskoCar_IndicatorUI::ReturnIndicatorToPool() {
    IndicatorImage* image = instanceOfIndicator.get();
    if (!image) return;
    image->object().setActive(false);
    image->Reset();
    instanceOfIndicator.reset();
}

void BriskoCar_IndicatorUI::OnUpdateDeviceRotation(int orientation) {
    IndicatorImage* image = instanceOfIndicator.get();
    if (!image) return;
    float roll = 0.0f;
    switch (orientation) {
        case 2: roll = -180.0f; break;  // portrait upside down
        case 3: roll = -90.0f; break;   // landscape left
        case 4: roll = -270.0f; break;  // landscape right
        // Values outside 2 to 4 keep the roll at 0, so the picture is turned back to upright
        // instead of staying at its last angle.
        default: break;
    }
    // The gameplay canvas is not turned, so the local roll is the roll on screen.
    if (engine::ui::UiRect* rect = image->rectTransform.get()) rect->setRotationZ(roll);
}

void BriskoCar_IndicatorUI::onDestroyed() {
    if (IndicatorImage* image = instanceOfIndicator.get()) image->object().setActive(false);
    instanceOfIndicator.reset();
}

}  // namespace BriskoTools
